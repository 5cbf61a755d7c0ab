// The export object as the Excel renderer calls it back: the export
// locale, locale-aware number reading, the HTML clipboard and plain text of
// mark-up.
#pragma once
#include <cstdint>
#include <string>

#include "platform/com/dispatch.h"
#include "platform/com/variant.h"

namespace tabulyx::excel {

class ExportCallbacks {
 public:
  virtual ~ExportCallbacks() = default;
  virtual void SetExportLcid(std::int32_t lcid) = 0;
  // A number (VT_R8) when the text reads as one in the export locale,
  // otherwise the text (VT_BSTR).
  virtual com::Variant ConvertLocaleStringToDouble(const std::u16string& text) = 0;
  virtual void CopyHtmlToClipboard(const std::u16string& html) = 0;
  virtual std::u16string GetTextFromHtml(const std::u16string& html) = 0;
};

// The callbacks through the export object's IDispatch (dispatch ids 2 to
// 5). A failing call raises the render error with the callee's reason.
class DispatchExportCallbacks final : public ExportCallbacks {
 public:
  explicit DispatchExportCallbacks(com::IDispatch* exporter) : exporter_(exporter) {}
  void SetExportLcid(std::int32_t lcid) override;
  com::Variant ConvertLocaleStringToDouble(const std::u16string& text) override;
  void CopyHtmlToClipboard(const std::u16string& html) override;
  std::u16string GetTextFromHtml(const std::u16string& html) override;

 private:
  com::Variant Call(com::DISPID id, std::uint16_t flags, std::vector<com::Variant> args, const char16_t* member);
  com::IDispatch* exporter_;
};

}  // namespace tabulyx::excel
