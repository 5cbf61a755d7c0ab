#include "platform/office/presentation/ole_object.h"

#include "platform/com/bstr.h"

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

}  // namespace tabulyx::office::presentation
