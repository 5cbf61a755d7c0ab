// What the parts of the Word renderer share during one run of the entry
// macro: the document, the settings, the style lookup, the export object
// and the run's switches (the module globals of the renderer).
#pragma once
#include <string>

#include "excel/export_callbacks.h"
#include "platform/office/word/application.h"
#include "platform/office/wordprocessing/document.h"
#include "word/style_lookup.h"
#include "word/word_properties.h"
#include "word/word_version.h"
#include "word/word_words.h"

namespace tabulyx::word {

struct RenderContext {
  office::word::Application* application = nullptr;
  office::wordprocessing::Document* document = nullptr;
  const WordProperties* properties = nullptr;
  StyleLookup* styles = nullptr;
  // The export object's callbacks, or the renderer's own stand-ins when the
  // macro runs without one.
  excel::ExportCallbacks* exporter = nullptr;
  WordVersion* version = nullptr;

  int word_version = kWord2002;
  // The merged-cell probe found that cells continuing a vertical merge no
  // longer count in the rows below its first.
  bool odd_table_behaviour = false;
  // Cleared the first time a chart object cannot be made; no chart is
  // tried after that in the run.
  bool chart_can_be_created = true;
  // Folder or URL prefix of element pictures: empty, or ending in "/", "\"
  // or "=".
  std::u16string image_location;
  // The fixed words, in the report's language.
  WordWords words;
};

// A label's text without its mark-up, as the export object reads it (the
// text as it is when the export object cannot).
std::u16string PlainText(const RenderContext& context, const std::u16string& text);

// The same with its line breaks kept as line breaks, for the title page.
std::u16string PlainTextWithBreaks(const RenderContext& context, const std::u16string& text);

}  // namespace tabulyx::word
