// The native side of the PowerPoint renderer's entry macro.
#include "deliverables/slidewright/powerpoint_renderer_object.h"

#include "deliverables/common/document_words.h"
#include "deliverables/common/renderer_arguments.h"
#include "deliverables/slidewright/slidewright_info.h"
#include "excel/export_callbacks.h"
#include "platform/office/powerpoint/application.h"
#include "powerpoint/table_render.h"
#include "tables_xml/render_error.h"

namespace tabulyx::deliverables {
namespace {

// Reads the macro's arguments, then renders the Tables XML into the current PowerPoint using the
// properties XML, callbacks to the export object and the module's document words. Returns an empty
// variant.
com::Variant Export(std::vector<com::Variant*>& args) {
  office::powerpoint::Application* powerpoint = office::powerpoint::Application::Current();
  // Checked before any argument is read, so a call made with no current PowerPoint fails as
  // "Invalid object" whatever it was passed.
  if (!powerpoint) tables_xml::RaiseMacroError(u"PowerPointExport.Export", u"Invalid object");
  const RendererArguments given =
      ReadRendererArguments(args, u"PowerPointExport.Export", u"CTableRender", u"Tables XML is undefined");
  excel::DispatchExportCallbacks exporter(given.exporter);
  powerpoint::TableRender renderer(*given.properties_xml, exporter, *powerpoint,
                                  DocumentWordsOf(SlidewrightInfo().module.module));
  renderer.Render(*given.tables_xml);
  return com::Variant();
}

}  // namespace

std::shared_ptr<const script::NativeObject> PowerPointRendererObject() {
  // Created on the first call and shared: every caller gets the same object, whose Export method
  // is bound to the function above.
  static const std::shared_ptr<const script::NativeObject> object = RendererObject(u"Export", &Export);
  return object;
}

}  // namespace tabulyx::deliverables
