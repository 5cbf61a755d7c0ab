// The Sheetwright library: the Excel Export class, its IExport type
// library and the entry points.
#include "deliverables/sheetwright/sheetwright_export.h"
#include "deliverables/sheetwright/sheetwright_info.h"
#include "framework/registration/com_module.h"
#include "framework/registration/export_class_entry.h"
#include "framework/registration/module_entry_points.h"

namespace {

using tabulyx::deliverables::SheetwrightInfo;
namespace framework = tabulyx::framework;

// Returns the library's single ComModule. The function-local statics are built once, on the first
// call, and every later call returns the same object.
framework::ComModule& Module() {
  // The type library is built before the module so the getter below can hand out a reference to
  // it. It joins the type library description with the export class's CLSID and IID.
  static const tabulyx::com::TypeLibrary library = framework::MakeExportTypeLibrary(
      SheetwrightInfo().type_library, SheetwrightInfo().module.clsid, SheetwrightInfo().module.iid);
  // The module has one export class, whose factory makes a new CSheetwrightExport on each call.
  // The last argument is the address of this function inside the library.
  static framework::ComModule module(
      SheetwrightInfo().module.module,
      {framework::ExportClassEntry(SheetwrightInfo(),
                                   [] { return std::make_unique<tabulyx::deliverables::CSheetwrightExport>(); })},
      []() -> const tabulyx::com::TypeLibrary& { return library; }, reinterpret_cast<const void*>(&Module));
  return module;
}

}  // namespace

// Module is passed to the entry-point macro as the accessor of the library's one module.
TABULYX_MODULE_ENTRY_POINTS(Module)
