// What Excel stores when a text is entered into a cell (Range.Value set to
// a string): a cell formatted as text ("@") keeps the text; otherwise a text
// that reads as a number becomes that number, and anything else stays text.
#pragma once
#include <cstdint>
#include <string_view>

#include "platform/office/office_status.h"
#include "platform/office/spreadsheet/worksheet.h"

namespace tabulyx::office::excel {

// Enters `text` into the cell as Excel would with the number symbols of
// locale `lcid`: blanks around, signs, group separators and one decimal
// separator; a trailing "%" divides by 100 and gives a cell still formatted
// "General" the format "0%" (or "0.00%" when the text has decimals).
// Unlike Excel, dates and times are never recognised: a label such as
// "10-15" stays text.
Status EnterText(spreadsheet::Worksheet& sheet, int row, int column, std::u16string_view text, std::uint32_t lcid);

}  // namespace tabulyx::office::excel
