// The native side of the Word renderer's entry macro.
#include "deliverables/docwright/word_renderer_object.h"

#include <optional>

#include "deliverables/common/document_words.h"
#include "deliverables/common/renderer_arguments.h"
#include "deliverables/docwright/docwright_info.h"
#include "excel/export_callbacks.h"
#include "platform/com/variant.h"
#include "platform/office/word/application.h"
#include "tables_xml/render_error.h"
#include "word/word_export.h"

namespace tabulyx::deliverables {
namespace {

// The source of the macro errors raised about the object or about the argument list.
constexpr char16_t kSource[] = u"MWordExport.WordExport";

com::Variant WordExport(std::vector<com::Variant*>& args) {
  // The running Word must have an active document to render into. Without one, the call fails with
  // "Invalid object" before the arguments are read.
  office::word::Application* word = office::word::Application::Current();
  if (!word || !word->ActiveDocument()) tables_xml::RaiseMacroError(kSource, u"Invalid object");
  // The Tables XML and the Properties XML are required, and the Properties XML must be text.
  if (args.size() < 2 || !args[0] || !args[1] || args[1]->type() != com::VT_BSTR)
    tables_xml::RaiseMacroError(kSource, u"Invalid arguments");
  // A Tables XML that is not text is reported under the renderer's own source rather than kSource.
  if (args[0]->type() != com::VT_BSTR) tables_xml::RaiseMacroError(u"CDocument.RenderTables", u"Tables XML is NULL");
  // The export object, or none: the macro also runs on its own.
  std::optional<excel::DispatchExportCallbacks> exporter;
  // The third argument is optional. When it is missing, is not a dispatch or holds a null
  // dispatch, the report is rendered without callbacks.
  if (args.size() > 2 && args[2] && args[2]->type() == com::VT_DISPATCH && args[2]->dispatch())
    exporter.emplace(args[2]->dispatch().get());
  // The optional lives until the function returns, so the pointer stays valid for the whole
  // render.
  word::WordExport(*word, args[0]->str(), args[1]->str(), exporter ? &*exporter : nullptr,
                   DocumentWordsOf(DocwrightInfo().module.module));
  return com::Variant();
}

}  // namespace

std::shared_ptr<const script::NativeObject> WordRendererObject() {
  // One object is made on the first call and shared by every later call.
  static const std::shared_ptr<const script::NativeObject> object = RendererObject(u"WordExport", &WordExport);
  return object;
}

}  // namespace tabulyx::deliverables
