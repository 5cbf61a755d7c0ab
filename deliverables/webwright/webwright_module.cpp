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
namespace com = tabulyx::com;
namespace framework = tabulyx::framework;

const com::CLSID kRendererClsid = com::GuidOf("A06FE147-A318-4B74-9961-29E80FB0B662");
const com::IID kRendererIid = com::GuidOf("A4C904C5-6FFB-44B8-BECF-124F763EB9F9");
constexpr std::uint32_t kRendererScript = 106;

const com::TypeLibrary& Library() {
  static const com::TypeLibrary library = [] {
    com::TypeLibrary lib = framework::MakeExportTypeLibrary(WebwrightInfo().type_library,
                                                            WebwrightInfo().module.clsid, WebwrightInfo().module.iid);
    lib.interfaces.push_back(tabulyx::html::RendererInterface(kRendererIid));
    lib.enums = tabulyx::html::HtmlEnumerations();
    lib.classes.push_back({kRendererClsid, u"Renderer", u"Drosk Tabulyx HTML Renderer Class", kRendererIid, {}});
    return lib;
  }();
  return library;
}

// The renderer reports as its own class, with the module's strings.
const framework::MessageModule& RendererMessages() {
  static const framework::MessageModule messages = [] {
    framework::MessageModule m = WebwrightInfo().module;
    m.clsid = kRendererClsid;
    m.iid = kRendererIid;
    m.prog_id = u"Webwright.Renderer.1";
    return m;
  }();
  return messages;
}

framework::ClassEntry RendererEntry() {
  framework::ClassEntry entry;
  entry.clsid = kRendererClsid;
  entry.registry_script_id = kRendererScript;
  entry.create = [](framework::ComModule& module, const com::IID& iid, void** object) {
    return tabulyx::html::CRendererObject::Create(module, RendererMessages(), *Library().FindInterface(kRendererIid),
                                                  tabulyx::deliverables::WebwrightRendererServices(), iid, object);
  };
  return entry;
}

framework::ComModule& Module() {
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
