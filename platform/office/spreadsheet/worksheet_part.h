// A worksheet part (xl/worksheets/sheetN.xml), written into a sink in one
// pass and in the schema's element order: sheet properties, dimension,
// view, format defaults, columns, the cells row by row, merged cells, page
// margins and setup, ignored errors, the drawing.
#pragma once
#include <string>
#include <string_view>

#include "platform/com/hresult.h"
#include "platform/office/spreadsheet/shared_string_table.h"
#include "platform/office/spreadsheet/worksheet.h"
#include "platform/xml/xml_writer.h"

namespace tabulyx::office::spreadsheet {

inline constexpr std::string_view kWorksheetContentType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml";

struct WorksheetPartOptions {
  bool selected = false;           // the active sheet's tab
  std::string drawing_relationship;  // "rId1" when the sheet has charts
};

// Returns the sink's first failure. Text cells take their index from
// `strings`.
com::HRESULT WriteWorksheetPart(const Worksheet& sheet, const WorksheetPartOptions& options, const SharedStringTable& strings,
                                xml::XmlSink& sink);

}  // namespace tabulyx::office::spreadsheet
