// The entry macro of the Word renderer (MWordExport.WordExport): reads the
// settings, sets up the application for the run and has the document
// renderer build the report in the active document.
#pragma once
#include <string_view>

#include "excel/document_words.h"
#include "excel/export_callbacks.h"
#include "platform/office/word/application.h"

namespace tabulyx::word {

// Renders `tables_xml` with `properties_xml` into the application's active
// document; `exporter` is the export object's callbacks, or null when the
// macro runs without one; `words` gives the fixed words in a report's
// language. Raises the render error (script::ScriptError) for
// a report that cannot be read; the application's view and assistant are
// put back either way.
void WordExport(office::word::Application& application, std::u16string_view tables_xml,
                std::u16string_view properties_xml, excel::ExportCallbacks* exporter,
                excel::DocumentWordLookup words);

}  // namespace tabulyx::word
