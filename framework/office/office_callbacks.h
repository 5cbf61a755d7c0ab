// The IExport members that the Office renderers call back while their
// entry macro runs (dispatch ids 2 to 6), with the state they keep on the
// export object: the export locale (initially the system default, 2048,
// and kept from one export to the next), the error code (reset by every
// export, 1 after an interactive export stopped by denied VBA project
// access) and the document that reads fragments as XML.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/type_library.h"
#include "platform/com/variant.h"
#include "platform/xml/dom.h"

namespace tabulyx::framework {

class OfficeCallbacks {
 public:
  // CopyHTMLToClipboard (2): see html_clipboard_copy.h.
  com::HRESULT CopyHtmlToClipboard(std::u16string_view fragment);
  // GetTextFromHTML (3): see html_plain_text.h.
  std::u16string GetTextFromHtml(std::u16string_view fragment);
  // ExportLCID (4), get and put.
  std::int32_t ExportLcid() const { return export_lcid_; }
  void SetExportLcid(std::int32_t lcid) { export_lcid_ = lcid; }
  // ConvertLocaleStringToDouble (5) in the export locale: see locale_number.h.
  com::Variant ConvertLocaleStringToDouble(std::u16string_view text) const;
  // GetErrorCode (6).
  std::int32_t ErrorCode() const { return error_code_; }

  // The error code, for the export flow: reset at the start of an export,
  // set by the denied-access report.
  std::int32_t& error_code() { return error_code_; }

  // Runs member `member` (ids 2 to 6) with the arguments TypedInvoke checked
  // and coerced; DISP_E_MEMBERNOTFOUND for any other member.
  com::HRESULT Invoke(const com::MemberInfo& member, std::vector<com::Variant>& args, com::Variant* result);

 private:
  std::int32_t export_lcid_ = static_cast<std::int32_t>(com::LOCALE_SYSTEM_DEFAULT);
  std::int32_t error_code_ = 0;
  xml::Document text_document_;
};

}  // namespace tabulyx::framework
