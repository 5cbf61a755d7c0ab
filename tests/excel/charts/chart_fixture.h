// Small tables for the chart tests: Tables XML built from variables and
// cell items, and the charts of a table made over its laid-out worksheet
// with every chart object kept for inspection.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "excel/charts/chart_context.h"
#include "platform/office/drawingml/chart.h"
#include "platform/xml/dom.h"
#include "tests/excel/excel_render_fixture.h"

namespace tabulyx::testing {

// A variable of an axis; elements are "Name" or "Name:Type" (default
// "Category"), labelled "Label <Name>"; "!Name" is a hidden element.
struct TestVariable {
  std::string name;
  std::vector<std::string> elements;
};

struct TestTable {
  std::vector<TestVariable> side, top;  // empty: no such axis
  std::vector<std::string> items = {"Count"};
  // Cell values by (side leaf, top leaf, cell item); others are
  // 100 * (side leaf + 1) + 10 * (top leaf + 1) + cell item.
  std::map<std::tuple<int, int, int>, std::string> values;
  std::string properties;  // the table's own <property> elements
  std::string heading_ids;  // letters given as HeadingId to the top elements, in order
};

std::string TablesXml(const TestTable& table);

// The usual two-by-two table: side variable A, top variable G.
inline const TestVariable kSideA{"A", {"E1", "E2"}};
inline const TestVariable kTopG{"G", {"M1", "M2"}};

// The default value of a cell, as TestTable fills it.
inline int DefaultValue(int side, int top, int item) { return 100 * (side + 1) + 10 * (top + 1) + item; }

struct ChartedTable {
  struct Placed {
    office::spreadsheet::ChartPlacement placement;
    office::drawingml::Chart chart;
  };
  std::unique_ptr<ExcelRender> render;  // the table laid out on "T1" at the top left
  std::vector<Placed> charts;
  const office::spreadsheet::Worksheet& chart_sheet() const { return *render->book->FindWorksheet("T1_Ch"); }
};

// Lays the table out without annotations and charts, then makes its charts
// with the settings `changes`.
std::unique_ptr<ChartedTable> ChartTable(const TestTable& table,
                                         const std::vector<std::pair<std::string, std::string>>& changes = {});

}  // namespace tabulyx::testing
