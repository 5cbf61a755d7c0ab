// The export object of a deliverable whose renderer has not been built yet:
// settings, messages and destination work; the render step fails clearly.
#pragma once
#include "framework/export/export_object.h"

namespace tabulyx::deliverables {

class PendingExport : public framework::CExport {
 public:
  using CExport::CExport;

 protected:
  // Fails with E_NOTIMPL and a description naming the missing export.
  com::HRESULT Render(const com::Variant& tables_xml, com::Variant* result) override;
};

}  // namespace tabulyx::deliverables
