// Calling the export object back by late binding.
#include "excel/export_callbacks.h"

#include "platform/com/error_info.h"
#include "platform/com/hresult.h"
#include "tables_xml/render_error.h"

namespace tabulyx::excel {
namespace {

// Dispatch ids of the export object's callback members.
constexpr com::DISPID kCopyHtmlToClipboard = 2;
// These ids must match the export object's dispatch members; the member names passed to Call only
// label the errors.
constexpr com::DISPID kGetTextFromHtml = 3;
constexpr com::DISPID kExportLcid = 4;
constexpr com::DISPID kConvertLocaleStringToDouble = 5;

}  // namespace

com::Variant DispatchExportCallbacks::Call(com::DISPID id, std::uint16_t flags, std::vector<com::Variant> args,
                                           const char16_t* member) {
  // The pointers refer to args, which lives until Call returns, past Invoke.
  com::DispParams params;
  // Arguments travel last first, as IDispatch wants them.
  for (auto it = args.rbegin(); it != args.rend(); ++it) params.args.push_back(&*it);
  // A property put needs the named argument DISPID_PROPERTYPUT, or IDispatch rejects the call.
  if (flags == com::DISPATCH_PROPERTYPUT) params.named_args = {com::DISPID_PROPERTYPUT};
  com::Variant result;
  com::ExcepInfo excep;
  // Without an export object the call fails with E_POINTER and takes the same error path.
  const com::HRESULT hr = exporter_ ? exporter_->Invoke(id, 0, flags, params, &result, &excep) : com::E_POINTER;
  if (com::Failed(hr)) {
    std::u16string reason = excep.description;
    // When the callee gives no description, the system's text for the HRESULT is used.
    if (reason.empty() && com::SystemMessageText(hr)) reason = com::SystemMessageText(hr);
    // For example, a failing ExportLCID raises under "CRenderTable.ExportLCID".
    tables_xml::RaiseMacroError(u"CRenderTable." + std::u16string(member), u"The export object failed: " + reason);
  }
  return result;
}

void DispatchExportCallbacks::SetExportLcid(std::int32_t lcid) {
  Call(kExportLcid, com::DISPATCH_PROPERTYPUT, {com::Variant::I4(lcid)}, u"ExportLCID");
}

com::Variant DispatchExportCallbacks::ConvertLocaleStringToDouble(const std::u16string& text) {
  return Call(kConvertLocaleStringToDouble, com::DISPATCH_METHOD, {com::Variant::Str(text)},
              u"ConvertLocaleStringToDouble");
}

void DispatchExportCallbacks::CopyHtmlToClipboard(const std::u16string& html) {
  Call(kCopyHtmlToClipboard, com::DISPATCH_METHOD, {com::Variant::Str(html)}, u"CopyHTMLToClipboard");
}

std::u16string DispatchExportCallbacks::GetTextFromHtml(const std::u16string& html) {
  const com::Variant text = Call(kGetTextFromHtml, com::DISPATCH_METHOD, {com::Variant::Str(html)}, u"GetTextFromHTML");
  // A result that is not a string gives empty text.
  return text.type() == com::VT_BSTR ? text.str() : std::u16string();
}

}  // namespace tabulyx::excel
