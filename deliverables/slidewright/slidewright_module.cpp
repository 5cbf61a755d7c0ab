// The Slidewright library: the PowerPoint Export class, its IExport type
// library and the entry points.
#include "deliverables/slidewright/slidewright_export.h"
#include "deliverables/slidewright/slidewright_info.h"
#include "framework/registration/com_module.h"
#include "framework/registration/export_class_entry.h"
#include "framework/registration/module_entry_points.h"

namespace {

using tabulyx::deliverables::SlidewrightInfo;
namespace framework = tabulyx::framework;

// Returns the PowerPoint library's single ComModule. It is built on the first call through
// function-local statics, and every later call returns that same object.
framework::ComModule& Module() {
  // Built first so the getter passed to the module can return a reference to it. It pairs the type
  // library description with the class's CLSID and IID.
  static const tabulyx::com::TypeLibrary library = framework::MakeExportTypeLibrary(
      SlidewrightInfo().type_library, SlidewrightInfo().module.clsid, SlidewrightInfo().module.iid);
  // One export class, whose factory creates a fresh CSlidewrightExport each time. The final
  // argument is this function's own address inside the library.
  static framework::ComModule module(
      SlidewrightInfo().module.module,
      {framework::ExportClassEntry(SlidewrightInfo(),
                                   [] { return std::make_unique<tabulyx::deliverables::CSlidewrightExport>(); })},
      []() -> const tabulyx::com::TypeLibrary& { return library; }, reinterpret_cast<const void*>(&Module));
  return module;
}

}  // namespace

// The library's entry points are generated with Module as the accessor of its module.
TABULYX_MODULE_ENTRY_POINTS(Module)
