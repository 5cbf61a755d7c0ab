/*
 * Builds an embedded object of either kind and records which cells a worksheet object shows. The
 * constructor sets exactly one of workbook_ and chart_, and Object() follows whichever is set.
 * Close stores the shown range as the workbook's OLE size, which ShownRange then returns in
 * preference to recomputing it.
 */
#include "platform/office/presentation/ole_object.h"

#include "platform/com/bstr.h"
#include "platform/office/cellpicture/cell_picture.h"

namespace tabulyx::office::presentation {
namespace {

// "Excel.Sheet", "Excel.Sheet.8", "Excel.Sheet.12" for the stem "Excel.Sheet".
bool IsClassOf(std::u16string_view class_name, std::u16string_view stem) {
  if (!com::EqualsIgnoreCase(class_name.substr(0, stem.size()), stem)) return false;
  const std::u16string_view version = class_name.substr(stem.size());
  // Only the bare stem or the suffixes .8 and .12 pass: "excel.sheet.12" matches, but
  // "Excel.Sheet.5" and "Excel.Sheets" do not.
  return version.empty() || com::EqualsIgnoreCase(version, u".8") || com::EqualsIgnoreCase(version, u".12");
}

}  // namespace

OleObject::OleObject(Kind kind) : kind_(kind) {
  if (kind == Kind::Chart) {
    prog_id_ = kChartProgId;
    chart_ = std::make_unique<drawingml::EmbeddedChart>();
  } else {
    prog_id_ = kWorksheetProgId;
    workbook_ = std::make_unique<spreadsheet::Workbook>();
    (void)workbook_->AddWorksheet("Sheet1");
  }
}

bool OleObject::IsWorksheetClass(std::u16string_view class_name) { return IsClassOf(class_name, u"Excel.Sheet"); }

bool OleObject::IsChartClass(std::u16string_view class_name) { return IsClassOf(class_name, u"Excel.Chart"); }

spreadsheet::CellRange OleObject::ShownRange() const {
  const spreadsheet::Workbook& book = Object();
  // A recorded size wins even if cells are later filled beyond it.
  if (const std::optional<spreadsheet::CellRange>& shown = book.ole_size()) return *shown;
  return cellpicture::ShownRange(book.worksheet(book.active_sheet()));
}

void OleObject::Close() {
  // A chart shows itself; only a worksheet object shows a range of cells.
  if (workbook_) workbook_->SetOleSize(cellpicture::ShownRange(workbook_->worksheet(workbook_->active_sheet())));
  closed_ = true;
}

}  // namespace tabulyx::office::presentation
