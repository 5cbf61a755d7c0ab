// Chart test tables.
#include "tests/excel/charts/chart_fixture.h"

#include "excel/charts/chart_renderer.h"
#include "platform/com/bstr.h"
#include "tables_xml/percent_values.h"
#include "tests/support/document_words.h"

namespace tabulyx::testing {
namespace {

// A leading '!' marks an element as hidden, and a ":Type" suffix sets its Type, which is Category
// when there is none. For example, "!E1:Mean" becomes a hidden element E1 of type Mean. The
// characters of heading_ids go one per element heading, in order across all variables, until the
// string runs out.
std::string AxisXml(const char* name, const std::vector<TestVariable>& variables, const std::string& heading_ids) {
  std::string xml = std::string("<Axis Name=\"") + name + "\"><AxisHeadings>";
  for (const TestVariable& v : variables) xml += "<Heading Name=\"" + v.name + "\"/>";
  xml += "</AxisHeadings><SubAxes>";
  size_t id = 0;
  for (const TestVariable& v : variables) {
    std::string elements, headings;
    for (std::string e : v.elements) {
      const bool hidden = !e.empty() && e[0] == '!';
      if (hidden) e.erase(0, 1);
      std::string type = "Category";
      if (const size_t colon = e.find(':'); colon != std::string::npos) {
        type = e.substr(colon + 1);
        e.resize(colon);
      }
      elements += "<Element Name=\"" + e + "\" Label=\"Label " + e + "\" Type=\"" + type + "\"" +
                  (hidden ? " ShownOnTable=\"false\"" : "") + "/>";
      headings += "<Heading Name=\"" + e + "\"";
      if (id < heading_ids.size()) headings += std::string(" HeadingId=\"") + heading_ids[id++] + "\"";
      headings += "/>";
    }
    xml += "<Axis Name=\"" + v.name + "\" Label=\"Var " + v.name + "\"><Elements>" + elements +
           "</Elements><ElementHeadings>" + headings + "</ElementHeadings></Axis>";
  }
  return xml + "</SubAxes></Axis>";
}

size_t LeafCount(const std::vector<TestVariable>& variables) {
  size_t count = 0;
  for (const TestVariable& v : variables) count += v.elements.size();
  // Hidden elements are counted too. An empty list counts as 1, so a table without that axis still
  // has one row or column of values.
  return variables.empty() ? 1 : count;
}

// Renders through RenderCharts with a sink that keeps the charts.
class ChartTableContextBuilder {
 public:
  // The Load result is ignored. The builder keeps its own parsed copy of the XML, separate from
  // the document the normal render used.
  ChartTableContextBuilder(ChartedTable& out, const std::string& xml,
                           const std::vector<std::pair<std::string, std::string>>& changes)
      : out_(out), settings_(excel::ReadExcelSettings(ExcelProperties(changes))) {
    (void)doc_.Load(com::Widen(xml));
  }

  void Render() {
    excel::ChartTableContext c;
    c.table = doc_.SelectSingleNode("/Document/Tables/Table");
    c.table_index = 1;
    c.workbook = out_.render->book.get();
    // The charts go into the workbook ChartTable has already rendered, next to its "T1" table
    // sheet.
    c.table_sheet = out_.render->book->FindWorksheet("T1");
    c.settings = &settings_;
    c.exporter = &out_.render->exporter;
    c.catalog = &catalog_;
    c.side = c.table.SelectSingleNode("Axes/Axis[@Name = 'Side']");
    c.top = c.table.SelectSingleNode("Axes/Axis[@Name = 'Top']");
    c.side_depth = static_cast<int>(catalog_.TreeDepth(c.side));
    c.top_depth = static_cast<int>(catalog_.TreeDepth(c.top));
    // Any HeadingId on the top axis adds one to top_depth, the same extra header row that heading
    // ids produce.
    if (c.top && c.top.SelectSingleNode(".//Heading[@HeadingId]")) ++c.top_depth;
    // A missing side or top axis counts as one row or column, matching the single row or column
    // TablesXml writes for it.
    c.table_rows = c.side ? static_cast<int>(catalog_.LeafCount(c.side, tables_xml::ElementRule::kShown)) : 1;
    c.table_columns = c.top ? static_cast<int>(catalog_.LeafCount(c.top, tables_xml::ElementRule::kShown)) : 1;
    for (xml::Node item : c.table.SelectNodes("CellItems/CellItem"))
      items_.push_back(excel::CellItemInfo{item.AttributeOr("Type"), -1});
    c.n_items = static_cast<int>(items_.size());
    c.split_cells = settings_.split_cells;
    c.show_percent_signs = tables_xml::ShowsPercentSigns(c.table);
    c.items = &items_;
    c.words = excel::LoadDocumentWords(SourceDocumentWords("sheetwright"), 1033);
    // The sink records each placement and chart in out_.charts and returns what sheet.AddChart
    // returns, so the charts appear both in the list and on the sheet.
    excel::RenderCharts(c, [this](office::spreadsheet::Worksheet& sheet,
                                  const office::spreadsheet::ChartPlacement& placement,
                                  office::drawingml::Chart&& chart) {
      out_.charts.push_back(ChartedTable::Placed{placement, std::move(chart)});
      return sheet.AddChart(placement);
    });
  }

 private:
  ChartedTable& out_;
  excel::ExcelSettings settings_;
  xml::Document doc_;
  tables_xml::AxisCatalog catalog_{u"CRenderTable.GetElementFromHeading", tables_xml::kMacroWording};
  std::vector<excel::CellItemInfo> items_;
};

}  // namespace

std::string TablesXml(const TestTable& table) {
  // IsPopulated is always "true", so the table shows all its cell items whenever it has value
  // rows.
  std::string xml = "<Document><Tables><Table Name=\"Tab\" Description=\"Table description\" IsPopulated=\"true\">";
  if (!table.properties.empty()) xml += "<Properties>" + table.properties + "</Properties>";
  xml += "<Axes>";
  if (!table.side.empty()) xml += AxisXml("Side", table.side, "");
  if (!table.top.empty()) xml += AxisXml("Top", table.top, table.heading_ids);
  xml += "</Axes><CellItems>";
  for (const std::string& item : table.items) xml += "<CellItem Type=\"" + item + "\"/>";
  xml += "</CellItems><CellValues><Layer>";
  const size_t n_items = table.items.size();
  for (size_t r = 0; r < LeafCount(table.side); ++r) {
    xml += "<row";
    for (size_t c = 0; c < LeafCount(table.top); ++c) {
      for (size_t k = 0; k < n_items; ++k) {
        const auto key = std::tuple{static_cast<int>(r), static_cast<int>(c), static_cast<int>(k)};
        const auto found = table.values.find(key);
        const std::string value = found != table.values.end()
                                      ? found->second
                                      : std::to_string(DefaultValue(std::get<0>(key), std::get<1>(key), std::get<2>(key)));
        // Attributes are numbered per top leaf, then per cell item: index c*n_items+k+1. With 2
        // items, top leaf 1 and item 0 give "c3".
        xml += " c" + std::to_string(c * n_items + k + 1) + "=\"" + value + "\"";
      }
    }
    xml += "/>";
  }
  return xml + "</Layer></CellValues></Table></Tables></Document>";
}

std::unique_ptr<ChartedTable> ChartTable(const TestTable& table,
                                         const std::vector<std::pair<std::string, std::string>>& changes) {
  auto out = std::make_unique<ChartedTable>();
  const std::string xml = TablesXml(table);
  // DisplayCharts "0" keeps the regular render from charting, so the only charts come from the
  // builder. DisplayAnnotations "0" starts the table at row 1.
  std::vector<std::pair<std::string, std::string>> layout = changes;
  layout.emplace_back("DisplayCharts", "0");
  layout.emplace_back("DisplayAnnotations", "0");
  out->render = RenderExcel(xml, layout);
  // The builder reads its settings from the caller's changes only, without the two pairs added
  // above.
  ChartTableContextBuilder(*out, xml, changes).Render();
  return out;
}

}  // namespace tabulyx::testing
