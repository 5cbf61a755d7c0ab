// The export object's services for a run of the entry macro without one:
// the same conversions done here, annotations put on the clipboard by the
// renderer's own writer.
#pragma once
#include <cstdint>
#include <string>

#include "excel/export_callbacks.h"
#include "platform/xml/dom.h"

namespace tabulyx::word {

class LocalCallbacks final : public excel::ExportCallbacks {
 public:
  void SetExportLcid(std::int32_t lcid) override { lcid_ = lcid; }
  com::Variant ConvertLocaleStringToDouble(const std::u16string& text) override;
  void CopyHtmlToClipboard(const std::u16string& html) override;
  std::u16string GetTextFromHtml(const std::u16string& html) override;

 private:
  std::int32_t lcid_ = static_cast<std::int32_t>(com::LOCALE_SYSTEM_DEFAULT);
  xml::Document text_document_;
};

}  // namespace tabulyx::word
