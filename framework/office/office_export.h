// The export object of the three Office deliverables: the shared export
// flow plus the callbacks their renderers call (IExport members 2 to 6),
// the error code reset by every export, and the report of denied VBA
// project access.
#pragma once
#include <functional>

#include "framework/export/export_object.h"
#include "framework/office/office_callbacks.h"
#include "framework/office/vba_access_denied.h"

namespace tabulyx::framework {

class COfficeExport : public CExport {
 public:
  using CExport::CExport;

  com::HRESULT InvokeCallback(const com::MemberInfo& member, std::vector<com::Variant>& args,
                              com::Variant* result) override {
    return callbacks_.Invoke(member, args, result);
  }

  OfficeCallbacks& callbacks() { return callbacks_; }

 protected:
  void BeginExport() override { callbacks_.error_code() = 0; }

  // ReportVbaAccessDenied for this object and its error code.
  com::HRESULT ReportVbaAccessDenied(const VbaAccessMessages& messages, bool office_2007,
                                     const std::function<void()>& quit_application) {
    return framework::ReportVbaAccessDenied(*this, messages, office_2007, callbacks_.error_code(),
                                            quit_application);
  }

 private:
  OfficeCallbacks callbacks_;
};

}  // namespace tabulyx::framework
