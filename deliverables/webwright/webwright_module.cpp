// The Webwright library: the Export and Renderer classes, the type library
// with IExport, IRenderer and the HTML enumerations, and the entry points.
#include "deliverables/webwright/webwright_export.h"
#include "deliverables/webwright/webwright_info.h"
#include "framework/messages/dm_format.h"
#include "framework/registration/export_class_entry.h"
#include "framework/registration/module_entry_points.h"
#include "html/renderer_object.h"
#include "html/renderer_type_info.h"

namespace {

using tabulyx::deliverables::WebwrightInfo;
using tabulyx::deliverables::WebwrightRendererMessages;
namespace com = tabulyx::com;
namespace framework = tabulyx::framework;

// The registry script of the Renderer class; the Export class takes its script id from
// WebwrightInfo instead.
constexpr std::uint32_t kRendererScript = 106;

const com::TypeLibrary& Library() {
  // Built once: the Export type library made from the description, then extended with IRenderer
  // under the Renderer's interface id, the HTML enumerations and the Renderer class exposing that
  // interface.
  static const com::TypeLibrary library = [] {
    com::TypeLibrary lib = framework::MakeExportTypeLibrary(WebwrightInfo().type_library,
                                                            WebwrightInfo().module.clsid, WebwrightInfo().module.iid);
    lib.interfaces.push_back(tabulyx::html::RendererInterface(WebwrightRendererMessages().iid));
    lib.enums = tabulyx::html::HtmlEnumerations();
    lib.classes.push_back({WebwrightRendererMessages().clsid, u"Renderer", u"Drosk Tabulyx HTML Renderer Class",
                           WebwrightRendererMessages().iid, {}});
    return lib;
  }();
  return library;
}

framework::ClassEntry RendererEntry() {
  framework::ClassEntry entry;
  entry.clsid = WebwrightRendererMessages().clsid;
  entry.registry_script_id = kRendererScript;
  // Each creation looks up IRenderer in Library() by the Renderer's iid and dereferences the
  // result directly. It therefore relies on Library having added that interface.
  entry.create = [](framework::ComModule& module, const com::IID& iid, void** object) {
    return tabulyx::html::CRendererObject::Create(module, WebwrightRendererMessages(),
                                                  *Library().FindInterface(WebwrightRendererMessages().iid),
                                                  tabulyx::deliverables::WebwrightRendererServices(), iid, object);
  };
  return entry;
}

framework::ComModule& Module() {
  // Built on the first call and shared afterwards. It holds the Export class first and the
  // Renderer class second. Library is handed over as a function, so the type library is built only
  // when the module asks for it.
  static framework::ComModule module(
      "webwright",
      {framework::ExportClassEntry(WebwrightInfo(),
                                   [] { return std::make_unique<tabulyx::deliverables::CWebwrightExport>(); }),
       RendererEntry()},
      &Library, reinterpret_cast<const void*>(&Module));
  return module;
}

}  // namespace

TABULYX_MODULE_ENTRY_POINTS(Module)
