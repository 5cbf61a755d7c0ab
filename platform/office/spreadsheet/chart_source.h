// A worksheet as the source of a chart's data: what SetSourceData reads of
// its cells, the values (a formula's cached value) and the number formats
// the chart caches with them.
#pragma once
#include "platform/office/drawingml/source_data.h"
#include "platform/office/spreadsheet/worksheet.h"

namespace tabulyx::office::spreadsheet {

// Both read `sheet` while the chart is filled; it must outlive that call.
drawingml::CellReader ChartValueReader(const Worksheet& sheet);
drawingml::CellFormatReader ChartFormatReader(const Worksheet& sheet);

}  // namespace tabulyx::office::spreadsheet
