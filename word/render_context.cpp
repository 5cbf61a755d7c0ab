/*
 * Removes a label's mark-up through the export object. With no exporter, empty text, or a script
 * error raised, the text is returned unchanged.
 */
#include "word/render_context.h"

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

}  // namespace tabulyx::word
