// IExport by late binding: the members by dispatch id, as both the export
// object's COM face and the stand-in face below answer them.
#pragma once
#include <vector>

#include "platform/com/dispatch.h"
#include "platform/com/type_library.h"
#include "platform/com/typed_dispatch.h"
#include "platform/com/variant.h"

namespace tabulyx::framework {

class CExport;

// PropertiesXml (0), Export (1) and the Office callbacks (2 to 6) of
// `exporter`, the arguments already checked and coerced.
com::HRESULT InvokeExportMember(CExport& exporter, const com::MemberInfo& member, std::vector<com::Variant>& args,
                                com::Variant* result);

// The IDispatch of an export object made directly in C++, without a COM
// object around it: what its renderer macros call back, answering as the COM
// face would. Not reference counted: the export object that holds it
// outlives every use.
class ExportDispatch final : public com::IDispatch, private com::DispatchTarget {
 public:
  explicit ExportDispatch(CExport& exporter);

  com::HRESULT QueryInterface(const com::IID& iid, void** object) override;
  std::uint32_t AddRef() override { return 1; }
  std::uint32_t Release() override { return 1; }
  com::HRESULT GetIDsOfNames(const std::u16string& name, com::LCID lcid, com::DISPID* id) override;
  com::HRESULT Invoke(com::DISPID id, com::LCID lcid, std::uint16_t flags, com::DispParams& params,
                      com::Variant* result, com::ExcepInfo* excep) override;

 private:
  com::HRESULT InvokeMember(const com::MemberInfo& member, std::vector<com::Variant>& args,
                            com::Variant* result) override;

  CExport& exporter_;
  com::InterfaceInfo interface_;
};

}  // namespace tabulyx::framework
