// How the laid-out cells look: styles, border lines, annotations, column
// widths and page setup.
#include <regex>

#include "excel/table_renderer.h"
#include "platform/com/bstr.h"

namespace tabulyx::excel {
namespace {

using office::spreadsheet::BorderLine;
using office::spreadsheet::CellRange;
using office::spreadsheet::FormatChange;

}  // namespace

void TableRenderer::FormatCell(const CellRange& range, CellStyle style) {
  if (style == CellStyle::kNone) return;
  // A named style missing from the workbook leaves the range unformatted; without Excel styles,
  // the format is set directly and wrap follows WrapLabelText.
  if (settings_.use_excel_styles && env_.workbook) {
    if (const auto index = env_.workbook->FindStyle(StyleName(style))) (void)sheet_->ApplyStyle(range, *index);
  } else {
    (void)sheet_->Format(range, StyleChange(style, settings_.wrap_label_text));
  }
  // Columns of rotated side labels keep their width when columns are fitted.
  if (style == CellStyle::kVariableTextSide && range.first_column < static_cast<int>(side_variable_columns_.size()))
    side_variable_columns_[static_cast<size_t>(range.first_column)] = true;
}

void TableRenderer::DrawEdge(const CellRange& range, char edge) {
  // Thin continuous lines on one edge of the range.
  FormatChange line;
  CellRange cells = range;
  // 'l', 't' and 'b' pick the left, top and bottom edges, and any other character picks the right;
  // the range is narrowed to that single row or column.
  switch (edge) {
    case 'l': line.left = BorderLine::Thin; cells.last_column = cells.first_column; break;
    case 't': line.top = BorderLine::Thin; cells.last_row = cells.first_row; break;
    case 'b': line.bottom = BorderLine::Thin; cells.first_row = cells.last_row; break;
    default: line.right = BorderLine::Thin; cells.first_column = cells.last_column; break;
  }
  // Only a valid range is formatted.
  if (cells.IsValid()) (void)sheet_->Format(cells, line);
}

void TableRenderer::AddAnnotation(const std::u16string& text, CellStyle style) {
  // Empty text adds no row, and y_ stays as it is.
  if (text.empty()) return;
  // x_ and y_ are 0-based, so the annotation starts in the cell after them.
  const int row = y_ + 1, column = x_ + 1;
  if (settings_.use_formatted_annotations) {
    std::u16string html = text;
    if (!settings_.use_excel_styles)
      html = u"<FONT FACE = \"Arial\"SIZE = 3>" + html + u"</FONT>";
    exporter_.CopyHtmlToClipboard(html);
    // Without a paste function, or when nothing is pasted, the annotation is dropped and y_ stays.
    const std::optional<CellRange> pasted = env_.paste_html ? env_.paste_html(*sheet_, row, column) : std::nullopt;
    if (!pasted) return;
    if (settings_.use_excel_styles) FormatCell(*pasted, style);
    if (env_.auto_fit_rows) env_.auto_fit_rows(*sheet_, pasted->first_row, pasted->last_row);
    // The annotation takes as many rows as the paste filled.
    y_ += pasted->rows();
    return;
  }
  // Plain: each line break starts the next cell down; other mark-up stays.
  static const std::wregex kBreak(L"<BR */*>", std::regex::icase);
  const std::wstring wide(text.begin(), text.end());
  FormatChange as_text;
  // "@" makes Excel keep each line as text instead of reading it as a number.
  as_text.number_format = "@";
  (void)sheet_->Format(CellRange::Cell(y_ + 1, column), as_text);
  size_t start = 0;
  // Each break writes the text before it, styles that cell and moves down a row: "A<br>B" puts A
  // and B in two rows, and two breaks in a row leave a blank styled cell.
  for (auto it = std::wsregex_iterator(wide.begin(), wide.end(), kBreak); it != std::wsregex_iterator(); ++it) {
    const size_t at = static_cast<size_t>(it->position());
    if (at > start) (void)sheet_->SetText(y_ + 1, column, com::Narrow(text.substr(start, at - start)));
    FormatCell(CellRange::Cell(y_ + 1, column), style);
    ++y_;
    (void)sheet_->Format(CellRange::Cell(y_ + 1, column), as_text);
    start = at + static_cast<size_t>(it->length());
  }
  // The text after the last break takes one more row; a text ending in a break ends with its last
  // row already counted.
  if (start < text.size()) {
    (void)sheet_->SetText(y_ + 1, column, com::Narrow(text.substr(start)));
    ++y_;
    FormatCell(CellRange::Cell(y_, column), style);
  }
}

void TableRenderer::AutoFitColumns() {
  if (!env_.auto_fit_column) return;
  // Columns are fitted from the sheet's first column through the table's last, never beyond
  // kMaxTableColumns.
  const int last = std::min(x_ + side_depth_ + table_columns_, kMaxTableColumns);
  for (int column = 1; column <= last; ++column) {
    // Columns marked by FormatCell for rotated side labels are skipped, so they keep their width.
    if (!side_variable_columns_[static_cast<size_t>(column)]) env_.auto_fit_column(*sheet_, column);
  }
}

void TableRenderer::ApplyPageSetup() {
  office::spreadsheet::PageSetup& page = sheet_->page_setup();
  // Every table sheet prints landscape, whatever the printing option.
  page.landscape = true;
  // The option is compared ignoring case; "None" or any other text leaves only the landscape
  // setting.
  if (com::EqualsIgnoreCase(settings_.printing_option, u"Fit to page")) {
    page.fit_to_page = true;
  } else if (com::EqualsIgnoreCase(settings_.printing_option, u"Repeat Axes")) {
    // The side label columns and the top heading rows repeat on every printed page, each only when
    // it exists.
    if (side_depth_ != 0) page.title_columns = std::make_pair(table_x_ + 1, table_x_ + side_depth_);
    if (top_depth_ != 0) page.title_rows = std::make_pair(table_y_ + 1, table_y_ + top_depth_);
  }
}

}  // namespace tabulyx::excel
