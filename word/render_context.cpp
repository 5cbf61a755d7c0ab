#include "word/render_context.h"

#include "excel/text_with_breaks.h"
#include "platform/script/script_error.h"

namespace tabulyx::word {

std::u16string PlainText(const RenderContext& context, const std::u16string& text) {
  if (!context.exporter || text.empty()) return text;
  try {
    return context.exporter->GetTextFromHtml(text);
  } catch (const script::ScriptError&) {
    return text;
  }
}

std::u16string PlainTextWithBreaks(const RenderContext& context, const std::u16string& text) {
  if (!context.exporter || text.empty()) return text;
  try {
    return excel::TextWithBreaks(text, *context.exporter);
  } catch (const script::ScriptError&) {
    return text;
  }
}

}  // namespace tabulyx::word
