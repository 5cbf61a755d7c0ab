// IExport calls routed to the export object.
#include "framework/export/export_com_object.h"

#include "framework/export/export_dispatch.h"
#include "framework/messages/dm_format.h"
#include "framework/properties/settings_catalogue.h"
#include "platform/resources/resource_table.h"

namespace tabulyx::framework {

// The out pointer is cleared first, so a failure leaves it null; the new object is handed over as
// IDispatch with the requested IID.
com::HRESULT CExportComObject::Create(ComModule& module, std::unique_ptr<CExport> exporter, const com::IID& iid,
                                      void** object) {
  if (!object) return com::E_POINTER;
  *object = nullptr;
  return HandOver(static_cast<com::IDispatch*>(new CExportComObject(module, std::move(exporter))), iid, object);
}

// interface_ may be null when the type library lacks the deliverable's IID; GetIDsOfNames and
// Invoke then return E_UNEXPECTED. SetDispatch gives the export object its dispatch owner.
CExportComObject::CExportComObject(ComModule& module, std::unique_ptr<CExport> exporter)
    : lock_(module), exporter_(std::move(exporter)),
      interface_(module.type_library().FindInterface(exporter_->info().module.iid)) {
  exporter_->SetDispatch(this);
}

CExportComObject::~CExportComObject() = default;

com::HRESULT CExportComObject::QueryInterface(const com::IID& iid, void** object) {
  if (!object) return com::E_POINTER;
  // The deliverable's own IID gets the same IDispatch pointer as IUnknown and IDispatch.
  if (iid == com::IID_IUnknown || iid == com::IID_IDispatch || iid == exporter_->info().module.iid) {
    *object = static_cast<com::IDispatch*>(this);
  } else if (iid == com::IID_ISupportErrorInfo) {
    *object = static_cast<com::ISupportErrorInfo*>(this);
  } else if (iid == IID_IExportHost) {
    *object = static_cast<IExportHost*>(this);
  } else {
    *object = nullptr;
    return com::E_NOINTERFACE;
  }
  // A reference is added only when an interface is returned.
  AddRef();
  return com::S_OK;
}

std::uint32_t CExportComObject::AddRef() { return refs_.Increment(); }

// The count is kept in a local, so it can be returned after the object has been deleted.
std::uint32_t CExportComObject::Release() {
  std::uint32_t count = refs_.Decrement();
  if (count == 0) delete this;
  return count;
}

com::HRESULT CExportComObject::GetIDsOfNames(const std::u16string& name, com::LCID, com::DISPID* id) {
  if (!interface_) return com::E_UNEXPECTED;
  return com::TypedGetIDsOfNames(*interface_, name, id);
}

com::HRESULT CExportComObject::Invoke(com::DISPID id, com::LCID, std::uint16_t flags, com::DispParams& params,
                                      com::Variant* result, com::ExcepInfo* excep) {
  if (!interface_) return com::E_UNEXPECTED;
  // Errors raised through dispatch name the deliverable's ProgID.
  return com::TypedInvoke(*interface_, *this, id, flags, params, result, excep,
                          com::ErrorSource{true, exporter_->info().module.prog_id});
}

com::HRESULT CExportComObject::InterfaceSupportsErrorInfo(const com::IID& iid) {
  // Rich error information is promised only for the deliverable's own interface.
  return iid == exporter_->info().module.iid ? com::S_OK : com::S_FALSE;
}

com::HRESULT CExportComObject::SetMessageBoxes(ui::MessageBoxService* boxes) {
  exporter_->SetMessageBoxes(boxes);
  return com::S_OK;
}

com::HRESULT CExportComObject::CreatePage(pages::PageServices* services, pages::PropertyPage** page) {
  if (!page) return com::E_POINTER;
  *page = exporter_->CreatePage(services);
  // An export object without a page reports E_NOTIMPL.
  return *page ? com::S_OK : com::E_NOTIMPL;
}

com::HRESULT CExportComObject::DestroyPage() {
  exporter_->DestroyPage();
  return com::S_OK;
}

com::HRESULT CExportComObject::DescribeSettings(std::u16string* catalogue) {
  if (!catalogue) return com::E_POINTER;
  // The catalogue is the module's SETTINGS text resource; without one the call reports E_NOTIMPL.
  auto text = res::LoadTextResource(exporter_->info().module.module, "SETTINGS", kSettingsCatalogueId);
  if (!text) return com::E_NOTIMPL;
  *catalogue = std::move(*text);
  return com::S_OK;
}

com::HRESULT CExportComObject::InvokeMember(const com::MemberInfo& member, std::vector<com::Variant>& args,
                                            com::Variant* result) {
  // Typed members are run against the export object itself.
  return InvokeExportMember(*exporter_, member, args, result);
}

}  // namespace tabulyx::framework
