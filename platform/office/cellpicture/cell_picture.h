// A picture of a worksheet range as Excel shows it without gridlines or
// headings: each cell at its column's width and row's height, with its
// fill, borders, merged areas, and its value in its font, colour, number
// format and alignment (wrapped, indented, turned, running over empty
// neighbours, "#" where a number does not fit). The picture of an
// embedded worksheet object, which every viewer of the document shows.
#pragma once
#include <string>

#include "platform/office/office_status.h"
#include "platform/office/spreadsheet/cell_address.h"
#include "platform/office/spreadsheet/worksheet.h"

namespace tabulyx::office::cellpicture {

struct CellPictureOptions {
  // The picture's size in points: the frame it fills.
  double width = 0;
  double height = 0;
  // Resolution: 2 pixels a point keeps text sharp on a projected slide.
  double pixels_per_point = 2;
  // Excel's light grey gridlines between cells.
  bool gridlines = false;
};

// Draws `range` from the picture's top-left corner at the cells' own size,
// scaled down evenly when the range is larger than the picture; the rest
// of the picture is transparent. PNG bytes; the same sheet always gives
// the same bytes. Refused: an empty picture size, a range outside the grid.
Status DrawCellPicture(const spreadsheet::Worksheet& sheet, const spreadsheet::CellRange& range,
                       const CellPictureOptions& options, std::string& png);

// The range a worksheet object shows: from A1 to the last used row and
// column (A1 alone for an empty sheet).
spreadsheet::CellRange ShownRange(const spreadsheet::Worksheet& sheet);

}  // namespace tabulyx::office::cellpicture
