// Renders Tables XML with the Excel renderer into an in-memory workbook,
// with an export object that reads numbers in a locale and keeps what is
// put on the clipboard.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "excel/export_callbacks.h"
#include "excel/table_renderer.h"
#include "platform/office/spreadsheet/workbook.h"
#include "platform/xml/dom.h"

namespace tabulyx::testing {

class FakeExportCallbacks final : public excel::ExportCallbacks {
 public:
  void SetExportLcid(std::int32_t lcid) override { lcid_ = lcid; }
  com::Variant ConvertLocaleStringToDouble(const std::u16string& text) override;
  void CopyHtmlToClipboard(const std::u16string& html) override { clipboard_.push_back(html); }
  std::u16string GetTextFromHtml(const std::u16string& html) override;

  std::int32_t lcid() const { return lcid_; }
  const std::vector<std::u16string>& clipboard() const { return clipboard_; }

 private:
  std::int32_t lcid_ = 2048;
  std::vector<std::u16string> clipboard_;
  xml::Document text_document_;
};

// The whole settings document with the renderer's defaults, overridden by
// `changes` ("Name", "value").
std::u16string ExcelProperties(const std::vector<std::pair<std::string, std::string>>& changes = {});

struct ExcelRender {
  std::unique_ptr<office::spreadsheet::Workbook> book;
  FakeExportCallbacks exporter;
};

// Renders into a workbook made with one worksheet "Sheet1"; rendering
// errors propagate.
std::unique_ptr<ExcelRender> RenderExcel(const std::string& tables_xml,
                                         const std::vector<std::pair<std::string, std::string>>& changes = {});

// What a cell shows as text ("10", "0.5", "Element E", "" when empty).
std::string Shown(const office::spreadsheet::Worksheet& sheet, int row, int column);

}  // namespace tabulyx::testing
