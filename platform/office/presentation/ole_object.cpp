#include "platform/office/presentation/ole_object.h"

#include "platform/com/bstr.h"
#include "platform/office/cellpicture/cell_picture.h"

namespace tabulyx::office::presentation {

OleObject::OleObject() : prog_id_(kWorksheetProgId), workbook_(std::make_unique<spreadsheet::Workbook>()) {
  (void)workbook_->AddWorksheet("Sheet1");
}

bool OleObject::IsWorksheetClass(std::u16string_view class_name) {
  for (std::u16string_view known : {u"Excel.Sheet", u"Excel.Sheet.8", u"Excel.Sheet.12"}) {
    if (com::EqualsIgnoreCase(class_name, known)) return true;
  }
  return false;
}

spreadsheet::CellRange OleObject::ShownRange() const {
  if (const std::optional<spreadsheet::CellRange>& shown = workbook_->ole_size()) return *shown;
  return cellpicture::ShownRange(workbook_->worksheet(workbook_->active_sheet()));
}

void OleObject::Close() {
  workbook_->SetOleSize(cellpicture::ShownRange(workbook_->worksheet(workbook_->active_sheet())));
  closed_ = true;
}

}  // namespace tabulyx::office::presentation
