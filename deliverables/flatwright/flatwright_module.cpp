// The Flatwright library: its object map, type library and entry points.
#include "deliverables/flatwright/flatwright_export.h"
#include "deliverables/flatwright/flatwright_info.h"
#include "framework/registration/export_class_entry.h"
#include "framework/registration/module_entry_points.h"

namespace {

using tabulyx::deliverables::FlatwrightInfo;

// Built once on first use from the type library description and the class and interface ids in
// FlatwrightInfo, so all three come from one source.
const tabulyx::com::TypeLibrary& Library() {
  static const tabulyx::com::TypeLibrary library = tabulyx::framework::MakeExportTypeLibrary(
      FlatwrightInfo().type_library, FlatwrightInfo().module.clsid, FlatwrightInfo().module.iid);
  return library;
}

// The library's single module, created on the first call: one class entry whose factory makes a
// new CFlatwrightExport for each instance, plus the type library getter and this function's own
// address.
tabulyx::framework::ComModule& Module() {
  static tabulyx::framework::ComModule module(
      "flatwright",
      {tabulyx::framework::ExportClassEntry(
          FlatwrightInfo(), [] { return std::make_unique<tabulyx::deliverables::CFlatwrightExport>(); })},
      &Library, reinterpret_cast<const void*>(&Module));
  return module;
}

}  // namespace

// The library's entry points, built on Module.
TABULYX_MODULE_ENTRY_POINTS(Module)
