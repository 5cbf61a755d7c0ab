// The Docwright library: the Word Export class, its IExport type library
// and the entry points.
#include "deliverables/docwright/docwright_export.h"
#include "deliverables/docwright/docwright_info.h"
#include "framework/registration/com_module.h"
#include "framework/registration/export_class_entry.h"
#include "framework/registration/module_entry_points.h"

namespace {

using tabulyx::deliverables::DocwrightInfo;
namespace framework = tabulyx::framework;

framework::ComModule& Module() {
  // Built before the module, so the lambda below can return a reference to this static.
  static const tabulyx::com::TypeLibrary library = framework::MakeExportTypeLibrary(
      DocwrightInfo().type_library, DocwrightInfo().module.clsid, DocwrightInfo().module.iid);
  // The module holds one Export class entry, whose factory makes a CDocwrightExport. It also
  // receives the address of Module itself as a pointer.
  static framework::ComModule module(
      DocwrightInfo().module.module,
      {framework::ExportClassEntry(DocwrightInfo(),
                                   [] { return std::make_unique<tabulyx::deliverables::CDocwrightExport>(); })},
      []() -> const tabulyx::com::TypeLibrary& { return library; }, reinterpret_cast<const void*>(&Module));
  return module;
}

}  // namespace

// The library's entry points are generated around Module, so they reach the single ComModule built
// above.
TABULYX_MODULE_ENTRY_POINTS(Module)
