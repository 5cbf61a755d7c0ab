// The library module of a deliverable whose renderer is not built yet: one
// Export class (a PendingExport) with the deliverable's IExport type library.
#pragma once
#include <memory>

#include "deliverables/common/pending_export.h"
#include "framework/registration/com_module.h"
#include "framework/registration/export_class_entry.h"

namespace tabulyx::deliverables {

// The module of the deliverable `Info` describes; one per library (the
// statics live in each library's own instantiation).
template <const framework::DeliverableInfo& (*Info)()>
framework::ComModule& PendingModule() {
  static const com::TypeLibrary library =
      framework::MakeExportTypeLibrary(Info().type_library, Info().module.clsid, Info().module.iid);
  static framework::ComModule module(
      Info().module.module,
      {framework::ExportClassEntry(Info(), [] { return std::make_unique<PendingExport>(Info()); })},
      []() -> const com::TypeLibrary& { return library; }, reinterpret_cast<const void*>(&PendingModule<Info>));
  return module;
}

}  // namespace tabulyx::deliverables
