// What the Excel renderer works in: the workbook the host made, Excel's
// paste of the clipboard and its sizing of columns and rows.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "excel/document_words.h"
#include "platform/office/spreadsheet/workbook.h"

namespace tabulyx::excel {

struct ExcelEnvironment {
  // The active workbook, made with one worksheet.
  office::spreadsheet::Workbook* workbook = nullptr;
  // PasteSpecial of the clipboard's "HTML Format" into the sheet at the
  // cell: the range it filled (Excel's selection afterwards), or nullopt
  // when nothing was pasted.
  std::function<std::optional<office::spreadsheet::CellRange>(office::spreadsheet::Worksheet&, int row, int column)>
      paste_html;
  // Column.AutoFit and Rows.AutoFit; empty: sizes stay as they are.
  std::function<void(office::spreadsheet::Worksheet&, int column)> auto_fit_column;
  std::function<void(office::spreadsheet::Worksheet&, int first_row, int last_row)> auto_fit_rows;
  // Excel's own locale, for the texts it reads as numbers when no report
  // locale is known.
  std::uint32_t excel_lcid = 1033;
  // The fixed words (document_words.h) in a report's language; empty: the
  // words are empty.
  DocumentWordLookup document_word;
};

}  // namespace tabulyx::excel
