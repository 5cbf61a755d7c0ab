/*
 * Implements the IExport callback members on top of the clipboard, HTML-text and locale-number
 * helpers, and routes dispatch ids through Invoke. The export locale and the XML document stay on
 * the object between calls.
 */
#include "framework/office/office_callbacks.h"

#include "framework/office/html_clipboard_copy.h"
#include "framework/office/html_plain_text.h"
#include "framework/office/locale_number.h"

namespace tabulyx::framework {

com::HRESULT OfficeCallbacks::CopyHtmlToClipboard(std::u16string_view fragment) {
  return framework::CopyHtmlToClipboard(fragment);
}

std::u16string OfficeCallbacks::GetTextFromHtml(std::u16string_view fragment) {
  return TextFromHtml(fragment, text_document_);
}

com::Variant OfficeCallbacks::ConvertLocaleStringToDouble(std::u16string_view text) const {
  return framework::ConvertLocaleStringToDouble(text, static_cast<com::LCID>(export_lcid_));
}

com::HRESULT OfficeCallbacks::Invoke(const com::MemberInfo& member, std::vector<com::Variant>& args,
                                     com::Variant* result) {
  switch (member.id) {
    case 2:
      // Relies on TypedInvoke having already checked the argument and coerced it to a string.
      return CopyHtmlToClipboard(args[0].str());
    case 3:
      // With a null result the value is dropped, and S_OK is still returned.
      if (result) *result = com::Variant::Str(GetTextFromHtml(args[0].str()));
      return com::S_OK;
    case 4:
      // Id 4 is a property: a put stores the locale, and a get returns it.
      if (member.kind == com::MemberKind::PropertyPut) {
        SetExportLcid(args[0].i4());
      } else if (result) {
        *result = com::Variant::I4(ExportLcid());
      }
      return com::S_OK;
    case 5:
      if (result) *result = ConvertLocaleStringToDouble(args[0].str());
      return com::S_OK;
    case 6:
      if (result) *result = com::Variant::I4(ErrorCode());
      return com::S_OK;
    default:
      return com::DISP_E_MEMBERNOTFOUND;
  }
}

}  // namespace tabulyx::framework
