// The small parts of a workbook package: the workbook part (sheets, defined
// names with each sheet's print titles) and the shared strings (the theme
// and the document properties are drawingml/theme_part.h and
// package/document_properties.h).
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/office/spreadsheet/shared_string_table.h"
#include "platform/office/spreadsheet/workbook.h"

namespace tabulyx::office::spreadsheet {

inline constexpr std::string_view kWorkbookContentType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml";
inline constexpr std::string_view kSharedStringsContentType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml";

// The defined names the file holds: the workbook's own, then one
// "_xlnm.Print_Titles" per sheet whose page setup repeats rows or columns
// ("'T1'!$A:$B,'T1'!$4:$5").
std::vector<DefinedName> FileDefinedNames(const Workbook& workbook);

// `sheet_relationships[i]` is the relationship id of sheet i.
std::string WorkbookPartXml(const Workbook& workbook, const std::vector<std::string>& sheet_relationships);
// After the sheets: writing them settles how rich texts show.
std::string SharedStringsPartXml(const SharedStringTable& strings);

}  // namespace tabulyx::office::spreadsheet
