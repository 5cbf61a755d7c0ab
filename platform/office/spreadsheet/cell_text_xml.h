// Cell texts in SpreadsheetML: XML escaping plus Excel's "_xHHHH_" escapes
// (ST_Xstring) for the characters XML cannot carry or would normalise away
// (control characters, carriage returns, U+FFFE/U+FFFF), with a literal
// "_xHHHH_" protected as "_x005F_xHHHH_". The cell writer appends straight
// into its buffer: it writes every cell of large reports.
#pragma once
#include <string>
#include <string_view>

namespace tabulyx::office::spreadsheet {

// Appends valid UTF-8 `text` escaped for element content.
void AppendCellTextXml(std::string& out, std::string_view text);
// Appends valid UTF-8 `text` escaped for an attribute value in quotation
// marks; characters XML cannot carry are left out.
void AppendAttributeXml(std::string& out, std::string_view text);
// True when `text` needs xml:space="preserve" (blanks or line breaks at
// either end).
bool NeedsSpacePreserved(std::string_view text);
// Undoes the "_xHHHH_" escapes of a text read from a file.
std::string DecodeCellText(std::string_view text);

}  // namespace tabulyx::office::spreadsheet
