// Small reports for chart tests, rendered through the chart component with
// its journal read back: what was drawn, not how it looks.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "html/html_error.h"
#include "html/render_settings.h"
#include "tests/support/temp_dir.h"

namespace tabulyx::testing {

// ---- building Tables XML ----

struct ElementDef {
  std::string name;
  std::string type = "Category";
  std::string extra;  // more attributes of the element, e.g. R"(ShownOnTable="false")"
  bool single_value = false;
};

// A variable, optionally with one variable nested under each of its elements.
struct VariableDef {
  std::string name;
  std::vector<ElementDef> elements;
  std::vector<VariableDef> nested;  // nested under every element, in order
};

struct TableDef {
  std::string name = "T1";
  std::string description = "Table one";
  std::vector<VariableDef> side;  // concatenated root variables
  std::vector<VariableDef> top;
  std::vector<std::string> cell_items = {"Count", "ColPercent"};
  std::string properties;  // <Property .../> elements
  // The value of side position r, top position t and cell item j; by
  // default "r t j" packed as r*100 + t*10 + j.
  std::string (*value)(int r, int t, int j) = nullptr;
};

// Category "c1".."cN".
std::vector<ElementDef> Categories(const std::string& prefix, int n);

// The Tables XML of the tables with locale `locale_id`.
std::string TablesXml(const std::vector<TableDef>& tables, int locale_id = 1033);

// ---- what the chart component drew ----

struct DrawnSeries {
  std::string name;
  std::vector<std::string> categories;
  std::vector<std::optional<double>> values;
};

struct DrawnChart {
  std::string file;  // file name only
  int width = 0, height = 0, type = 0;
  std::string title, category_axis_title, value_axis_title, number_format;
  std::optional<double> minimum, maximum;
  bool legend_shown = false;
  int legend_position = 0;
  std::vector<DrawnSeries> series;
};

// Renders reports with the HTML renderer to "report.htm" in a temporary
// folder, with the chart journal on.
class ChartRender {
 public:
  ChartRender();
  ~ChartRender();

  html::RenderSettings& settings() { return settings_; }
  // Renders; the page text is kept. Fails the test on a parse problem.
  html::HtmlStatus Render(const std::string& tables_xml);
  // The charts drawn since the last Render began, in order.
  std::vector<DrawnChart> Charts() const;
  const std::u16string& page() const { return page_; }
  const TempDir& dir() const { return dir_; }

 private:
  TempDir dir_;
  std::string journal_;
  html::RenderSettings settings_;
  std::u16string page_;
};

// The texts of the strings charts use, in tests: 104 "no category chart",
// 105 "no special chart", 106 "variable '%s' chart %s: none", 107 "Frequency".
std::u16string ChartTestString(std::uint32_t id);

}  // namespace tabulyx::testing
