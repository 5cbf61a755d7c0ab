// Writing a chart's data table.
#include "excel/charts/chart_data_table.h"

#include <algorithm>

#include "excel/charts/chart_labels.h"
#include "excel/element_facts.h"
#include "platform/com/bstr.h"
#include "tables_xml/percent_values.h"
#include "tables_xml/render_error.h"

namespace tabulyx::excel {
namespace {

// These limits bound every write through Fits.
constexpr int kMaxDataColumn = 256;
constexpr int kMaxDataRow = 65000;
constexpr int kMaxSeriesRows = 255;

}  // namespace

// The series limit is counted from the table's first row: with first_row_ 10, rows up to 265 pass.
bool ChartDataTable::Fits(int row, int column) const {
  return column >= 1 && column <= kMaxDataColumn && row >= 1 && row <= kMaxDataRow &&
         row - first_row_ <= kMaxSeriesRows;
}

// A failed sheet call becomes a macro error under "CRenderTable.RenderCharts", carrying the status
// message.
void ChartDataTable::Check(const office::Status& status) const {
  if (!status.ok()) tables_xml::RaiseMacroError(u"CRenderTable.RenderCharts", com::Widen(status.message()));
}

// Writes nothing and returns false outside Fits; 32767 is counted in UTF-16 units before
// narrowing.
bool ChartDataTable::Text(int row, int column, const std::u16string& text) {
  if (!Fits(row, column)) return false;
  // Texts are cut to what a cell holds rather than refused.
  Check(run_.sheet->SetText(row, column, com::Narrow(text.substr(0, 32767))));
  return true;
}

// The formula is stored together with the value the referenced cell gives now; an absent cell or a
// position outside Fits writes nothing.
bool ChartDataTable::Reference(int row, int column, const std::optional<TableCell>& cell) {
  if (!cell || !Fits(row, column)) return false;
  Check(run_.sheet->SetFormula(row, column, "=" + run_.cells.Reference(*cell), run_.cells.ValueAt(*cell)));
  return true;
}

// A number is written when the exporter's locale conversion yields a double; when it yields a
// string, that string is written; otherwise the original text is written.
bool ChartDataTable::Literal(int row, int column, const std::u16string& text) {
  if (!Fits(row, column)) return false;
  // A percentage of a table without percent signs is charted as the whole
  // number the table shows, as the table sheet holds it.
  const com::Variant value = run_.context.exporter->ConvertLocaleStringToDouble(
      std::u16string(tables_xml::ValueToEnter(text, run_.context.show_percent_signs)));
  if (value.type() == com::VT_R8) {
    Check(run_.sheet->SetNumber(row, column, value.r8()));
    return true;
  }
  return Text(row, column, value.type() == com::VT_BSTR ? value.str() : text);
}

// Every category, "Frequency" included, takes a column and counts in the returned total; an
// out-of-bounds column or a label cell that cannot be found ends the run.
int ChartDataTable::CategoryLabels(int row, int first_column, const std::vector<ChartMember>& categories) {
  // Embedded charts have no table sheet to refer to: their labels are texts.
  const bool as_text = (run_.settings.chart_col_prop_results && run_.items.col_prop) || run_.embedded();
  xml::Node first_element;
  int placed = 0;
  for (const ChartMember& category : categories) {
    const int column = first_column + placed;
    if (category.frequency()) {
      if (!Fits(row, column)) break;
    } else if (as_text) {
      if (!Text(row, column, run_.Plain(run_.ElementLabel(category.element)) + ColPropHeading(run_, category))) break;
    } else {
      // Every label cell is looked up through the first referenced category's element, with each
      // category's own index.
      if (!first_element) first_element = category.element;
      if (!Reference(row, column, run_.cells.CategoryLabelCell(first_element, category.index))) break;
    }
    ++placed;
  }
  return placed;
}

// Write results are not checked: a label out of bounds is simply left out.
void ChartDataTable::SeriesLabel(int row, int column, const ChartMember& series, const std::u16string& base) {
  if (series.frequency()) {
    Text(row, column, run_.Plain(run_.context.words.frequency + base));
    return;
  }
  const std::u16string heading = ColPropHeading(run_, series);
  // A label with added text, or any label on an embedded data sheet, cannot be a plain reference,
  // so it is written as text.
  if (!heading.empty() || !base.empty() || run_.embedded()) {
    Text(row, column, run_.Plain(run_.ElementLabel(series.element) + heading + base));
    return;
  }
  Reference(row, column, run_.cells.SeriesLabelCell(series.element, series.index));
}

void ChartDataTable::Values(int row, int first_column, const ChartMember& series,
                            const std::vector<ChartMember>& categories, int count) {
  const int item = run_.SeriesCellItem(series);
  // Embedded values are texts from the Tables XML: an invalid one leaves a gap and the loop goes
  // on.
  if (run_.embedded()) {
    for (int k = 0; k < count && k < static_cast<int>(categories.size()); ++k) {
      if (!Fits(row, first_column + k)) break;
      const std::u16string text = run_.ValueText(series.index, categories[static_cast<size_t>(k)].index, item);
      if (IsValidChartValue(text)) Literal(row, first_column + k, text);
    }
    return;
  }
  // On the table sheet the first missing value cell or out-of-bounds column stops the row; invalid
  // values leave a gap.
  for (int k = 0; k < count && k < static_cast<int>(categories.size()); ++k) {
    const std::optional<TableCell> cell = run_.cells.ValueCell(series.index, categories[static_cast<size_t>(k)].index, item);
    if (!cell || !Fits(row, first_column + k)) break;
    if (IsValidChartValue(run_.cells.TextAt(*cell))) Reference(row, first_column + k, cell);
  }
}

// Percentage types always get a format, with "%" only when the table shows signs; other types get
// one only for decimals of 0 or more.
void ChartDataTable::FormatValues(const office::spreadsheet::CellRange& cells, const std::u16string& type,
                                  std::int32_t decimals) {
  std::string format;
  if (IsPercentageItemType(type)) {
    format = DecimalFormat(decimals) + (run_.context.show_percent_signs ? "%" : "");
  } else if (decimals >= 0) {
    format = DecimalFormat(decimals);
  } else {
    return;
  }
  office::spreadsheet::FormatChange change;
  change.number_format = format;
  // A format the sheet refuses leaves the cells as they were.
  (void)run_.sheet->Format(cells, change);
}

}  // namespace tabulyx::excel
