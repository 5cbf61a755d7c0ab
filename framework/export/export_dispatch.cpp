/*
 * Routes late-bound IExport calls. InvokeExportMember maps dispatch id 0 to the PropertiesXml get
 * or put, id 1 to Export, and any other id to the exporter's InvokeCallback. ExportDispatch gives
 * an exporter made without a COM object an IDispatch: it builds the interface description from the
 * deliverable's info, and TypedGetIDsOfNames and TypedInvoke check the arguments against it before
 * InvokeMember forwards them to that function.
 */
#include "framework/export/export_dispatch.h"

#include "framework/export/export_object.h"
#include "framework/registration/export_type_library.h"

namespace tabulyx::framework {

com::HRESULT InvokeExportMember(CExport& exporter, const com::MemberInfo& member, std::vector<com::Variant>& args,
                                com::Variant* result) {
  switch (member.id) {
    case 0:
      // A put takes its value from the first argument; any other kind of member 0 falls through to
      // the get below.
      if (member.kind == com::MemberKind::PropertyPut) return exporter.PutPropertiesXml(args[0].str());
      {
        std::u16string xml;
        com::HRESULT hr = exporter.GetPropertiesXml(&xml);
        // The result is written only on success, so a failed get leaves the caller's variant as it
        // was.
        if (com::Succeeded(hr)) *result = com::Variant::Str(std::move(xml));
        return hr;
      }
    case 1:
      return exporter.Export(args[0], result);  // shares the caller's text: the report is not copied
    default:
      return exporter.InvokeCallback(member, args, result);
  }
}

// The description is built once from the module's interface id and the type library settings, and
// both GetIDsOfNames and Invoke read it.
ExportDispatch::ExportDispatch(CExport& exporter)
    : exporter_(exporter),
      interface_(ExportInterface(exporter.info().module.iid, exporter.info().type_library.interface_help,
                                 exporter.info().type_library.office_callbacks)) {}

com::HRESULT ExportDispatch::QueryInterface(const com::IID& iid, void** object) {
  if (!object) return com::E_POINTER;
  // All three ids get the same IDispatch pointer, and no reference is taken because AddRef is a
  // no-op.
  if (iid == com::IID_IUnknown || iid == com::IID_IDispatch || iid == exporter_.info().module.iid) {
    *object = static_cast<com::IDispatch*>(this);
    return com::S_OK;
  }
  *object = nullptr;
  return com::E_NOINTERFACE;
}

com::HRESULT ExportDispatch::GetIDsOfNames(const std::u16string& name, com::LCID, com::DISPID* id) {
  return com::TypedGetIDsOfNames(interface_, name, id);
}

com::HRESULT ExportDispatch::Invoke(com::DISPID id, com::LCID, std::uint16_t flags, com::DispParams& params,
                                    com::Variant* result, com::ExcepInfo* excep) {
  // The error source carries the module's ProgID, and *this is the target whose InvokeMember
  // receives the checked and coerced arguments.
  return com::TypedInvoke(interface_, *this, id, flags, params, result, excep,
                          com::ErrorSource{true, exporter_.info().module.prog_id});
}

com::HRESULT ExportDispatch::InvokeMember(const com::MemberInfo& member, std::vector<com::Variant>& args,
                                          com::Variant* result) {
  return InvokeExportMember(exporter_, member, args, result);
}

}  // namespace tabulyx::framework
