// The export object as a COM object: IExport through late binding (the
// type library's description), ISupportErrorInfo answering for IExport
// only, and IExportHost for hosts in this process. The OLE control
// interfaces of a Windows control have no container here and answer
// E_NOINTERFACE.
#pragma once
#include <memory>

#include "framework/export/export_host.h"
#include "framework/export/export_object.h"
#include "framework/registration/module_object.h"
#include "platform/com/support_error_info.h"
#include "platform/com/typed_dispatch.h"

namespace tabulyx::framework {

class CExportComObject final : public com::IDispatch,
                               public com::ISupportErrorInfo,
                               public IExportHost,
                               private com::DispatchTarget {
 public:
  // Creates an object around `exporter` and asks it for `iid`; the object
  // keeps `module` loaded while it lives.
  static com::HRESULT Create(ComModule& module, std::unique_ptr<CExport> exporter, const com::IID& iid,
                             void** object);

  com::HRESULT QueryInterface(const com::IID& iid, void** object) override;
  std::uint32_t AddRef() override;
  std::uint32_t Release() override;

  com::HRESULT GetIDsOfNames(const std::u16string& name, com::LCID lcid, com::DISPID* id) override;
  com::HRESULT Invoke(com::DISPID id, com::LCID lcid, std::uint16_t flags, com::DispParams& params,
                      com::Variant* result, com::ExcepInfo* excep) override;

  com::HRESULT InterfaceSupportsErrorInfo(const com::IID& iid) override;

  com::HRESULT SetMessageBoxes(ui::MessageBoxService* boxes) override;
  com::HRESULT CreatePage(pages::PageServices* services, pages::PropertyPage** page) override;
  com::HRESULT DestroyPage() override;
  com::HRESULT DescribeSettings(std::u16string* catalogue) override;

 private:
  CExportComObject(ComModule& module, std::unique_ptr<CExport> exporter);
  ~CExportComObject() override;

  com::HRESULT InvokeMember(const com::MemberInfo& member, std::vector<com::Variant>& args,
                            com::Variant* result) override;

  ModuleLock lock_;
  std::unique_ptr<CExport> exporter_;
  const com::InterfaceInfo* interface_ = nullptr;
  com::RefCount refs_;
};

}  // namespace tabulyx::framework
