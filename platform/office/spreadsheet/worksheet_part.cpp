/*
 * Serialises one Worksheet as SpreadsheetML into an XmlSink, building the markup in an Out buffer
 * that reaches the sink in pieces of about 256 KiB. WriteWorksheetPart writes the elements in
 * schema order and calls the column, sheet-data, page-setup and ignored-error writers in turn, all
 * appending to the same Out; only WriteSheetData flushes midway, once per row. Text cells are
 * written as the indexes the SharedStringTable gives for the text together with the cell format's
 * font.
 */
#include "platform/office/spreadsheet/worksheet_part.h"

#include <charconv>
#include <cstdio>

#include "platform/office/package/package_xml.h"
#include "platform/office/spreadsheet/cell_text_xml.h"
#include "platform/office/spreadsheet/column_width.h"
#include "platform/office/spreadsheet/workbook.h"

namespace tabulyx::office::spreadsheet {
namespace {

// The cells go straight into a buffer handed to the sink in large pieces:
// a general XML writer would check every name and text of every cell, and
// here names are fixed and values are numbers or pre-validated text.
class Out {
 public:
  explicit Out(xml::XmlSink& sink) : sink_(sink) { buffer_.reserve(kFlushAt + 4096); }
  std::string& text() { return buffer_; }
  Out& operator<<(std::string_view s) {
    buffer_ += s;
    return *this;
  }
  Out& operator<<(int n) {
    char digits[16];
    buffer_.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
    return *this;
  }
  Out& operator<<(double v) {
    // The shortest text that reads back as the same double.
    char digits[32];
    buffer_.append(digits, std::to_chars(digits, digits + sizeof digits, v).ptr);
    return *this;
  }
  void MaybeFlush() {
    if (buffer_.size() >= kFlushAt) Flush();
  }
  // A failed Write sticks: later flushes discard the buffer without writing it, so the final Flush
  // reports the first failure rather than a later one.
  com::HRESULT Flush() {
    if (com::Succeeded(status_) && !buffer_.empty()) status_ = sink_.Write(buffer_);
    buffer_.clear();
    return status_;
  }

 private:
  static constexpr size_t kFlushAt = 256 * 1024;
  xml::XmlSink& sink_;
  std::string buffer_;
  com::HRESULT status_ = com::S_OK;
};

// Writes <col> elements for the columns up to the last one given a width, merging neighbours of
// equal pixel width into one min/max run; runs at the default width are skipped unless the sheet
// has a base format, whose style every column then needs. Example, default 64 pixels, widths 100,
// 100, 64: column 2 ends a run and gives min 1, max 2, customWidth; column 3 ends a run at the
// default and is skipped.
void WriteColumns(const Worksheet& sheet, Out& out) {
  const int custom = sheet.max_column_with_width();
  const bool styled = sheet.base_format() != 0;
  if (custom == 0 && !styled) return;
  out << "<cols>";
  auto write = [&](int first, int last, int pixels, bool custom_width) {
    out << "<col min=\"" << first << "\" max=\"" << last << "\" width=\"" << FileWidthFromPixels(pixels) << "\"";
    if (styled) out << " style=\"" << static_cast<int>(sheet.base_format()) << "\"";
    if (custom_width) out << " customWidth=\"1\"";
    out << "/>";
  };
  // Runs of equal widths; with whole-sheet formatting, every column.
  int first = 1;
  for (int column = 1; column <= custom; ++column) {
    // The last column always ends its run, and the short-circuit keeps ColumnPixels from being
    // asked about the column beyond it.
    const bool ends = column == custom || sheet.ColumnPixels(column + 1) != sheet.ColumnPixels(column);
    if (!ends) continue;
    const bool is_custom = sheet.ColumnPixels(column) != sheet.default_column_pixels();
    if (is_custom || styled) write(first, column, sheet.ColumnPixels(column), is_custom);
    first = column + 1;
  }
  // With a base format, the columns past the last set width get one element reaching kMaxColumns,
  // so the style covers them too.
  if (styled && custom < kMaxColumns) write(custom + 1, kMaxColumns, sheet.default_column_pixels(), false);
  out << "</cols>";
}

// Empty cells are still written, self-closed, so their format survives; format 0 needs no s
// attribute. A formula whose cached value is text gets t="str" so the cached <v> reads as text,
// and one with an empty cache gets no <v>.
void WriteCell(const Worksheet& sheet, int row, const Worksheet::Cell& cell, const SharedStringTable& strings, Out& out) {
  std::string& text = out.text();
  text += "<c r=\"";
  AppendCellAddress(text, row, cell.column);
  text += '"';
  if (cell.format != 0) out << " s=\"" << static_cast<int>(cell.format) << "\"";
  switch (cell.kind) {
    case CellKind::Empty:
      text += "/>";
      return;
    case CellKind::Number:
      out << "><v>" << cell.number << "</v></c>";
      return;
    case CellKind::Text:
      out << " t=\"s\"><v>"
          << static_cast<int>(strings.IndexOf(cell.text, sheet.workbook().formats()[cell.format].font)) << "</v></c>";
      return;
    case CellKind::Formula: {
      const Worksheet::Formula& formula = sheet.formulas()[cell.formula];
      if (formula.cached.kind == CellValue::Kind::Text) text += " t=\"str\"";
      text += "><f>";
      AppendCellTextXml(text, formula.text);
      text += "</f>";
      if (formula.cached.kind == CellValue::Kind::Number) out << "<v>" << formula.cached.number << "</v>";
      if (formula.cached.kind == CellValue::Kind::Text) {
        text += "<v>";
        AppendCellTextXml(text, formula.cached.text);
        text += "</v>";
      }
      text += "</c>";
      return;
    }
  }
}

void WriteSheetData(const Worksheet& sheet, const SharedStringTable& strings, Out& out) {
  out << "<sheetData>";
  const auto& rows = sheet.rows();
  for (size_t r = 0; r < rows.size(); ++r) {
    const Worksheet::Row& row = rows[r];
    // Rows with neither cells nor a set height are left out; a row with only a height is written
    // self-closed so the height is kept.
    if (row.cells.empty() && row.height == 0) continue;
    const int number = static_cast<int>(r + 1);
    out << "<row r=\"" << number << "\"";
    if (row.height != 0) out << " ht=\"" << sheet.RowHeight(number) << "\" customHeight=\"1\"";
    if (row.cells.empty()) {
      out << "/>";
      continue;
    }
    out << ">";
    for (const Worksheet::Cell& cell : row.cells) WriteCell(sheet, number, cell, strings, out);
    out << "</row>";
    out.MaybeFlush();
  }
  out << "</sheetData>";
}

// Margins are always written; pageSetup only when landscape or fit-to-page is on, since the
// defaults need no element.
void WritePageSetup(const Worksheet& sheet, Out& out) {
  // Excel's default margins (inches).
  out << "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/>";
  const PageSetup& setup = sheet.page_setup();
  if (!setup.landscape && !setup.fit_to_page) return;
  out << "<pageSetup";
  if (setup.fit_to_page) out << " fitToWidth=\"1\" fitToHeight=\"1\"";
  if (setup.landscape) out << " orientation=\"landscape\"";
  out << "/>";
}

// Every cell with the indicator off, in row then column order, goes into one ignoredError as
// single-cell addresses joined by spaces, e.g. "A1 B3 C3"; when no cell has it, no element is
// written.
void WriteIgnoredErrors(const Worksheet& sheet, Out& out) {
  std::string cells;
  const auto& rows = sheet.rows();
  for (size_t r = 0; r < rows.size(); ++r) {
    for (const Worksheet::Cell& cell : rows[r].cells) {
      if (!cell.number_as_text_ignored) continue;
      if (!cells.empty()) cells += ' ';
      AppendCellAddress(cells, static_cast<int>(r + 1), cell.column);
    }
  }
  if (cells.empty()) return;
  out << "<ignoredErrors><ignoredError sqref=\"" << cells << "\" numberStoredAsText=\"1\"/></ignoredErrors>";
}

}  // namespace

com::HRESULT WriteWorksheetPart(const Worksheet& sheet, const WorksheetPartOptions& options, const SharedStringTable& strings,
                                xml::XmlSink& sink) {
  Out out(sink);
  out << package::kXmlDeclaration
      << "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">";
  // Fit to page takes both this sheetPr flag and pageSetup's fitToWidth and fitToHeight, which
  // WritePageSetup writes later.
  if (sheet.page_setup().fit_to_page) out << "<sheetPr><pageSetUpPr fitToPage=\"1\"/></sheetPr>";
  const std::optional<CellRange> used = sheet.UsedRange();
  out << "<dimension ref=\"" << (used ? RangeAddress(*used) : std::string("A1")) << "\"/>";
  out << "<sheetViews><sheetView" << (options.selected ? " tabSelected=\"1\"" : "") << " workbookViewId=\"0\"/></sheetViews>";
  out << "<sheetFormatPr";
  // defaultColWidth is written only when the default differs in pixels from the standard width, so
  // a default equal to it leaves the attribute out.
  if (sheet.default_column_pixels() != PixelsFromCharacters(kStandardColumnWidth)) {
    out << " defaultColWidth=\"" << FileWidthFromPixels(sheet.default_column_pixels()) << "\"";
  }
  out << " defaultRowHeight=\"" << sheet.default_row_height() << "\"";
  if (sheet.default_row_height_set()) out << " customHeight=\"1\"";
  out << "/>";
  WriteColumns(sheet, out);
  WriteSheetData(sheet, strings, out);
  if (!sheet.merges().empty()) {
    out << "<mergeCells count=\"" << static_cast<int>(sheet.merges().size()) << "\">";
    for (const CellRange& range : sheet.merges()) out << "<mergeCell ref=\"" << RangeAddress(range) << "\"/>";
    out << "</mergeCells>";
  }
  WritePageSetup(sheet, out);
  WriteIgnoredErrors(sheet, out);
  if (!options.drawing_relationship.empty()) out << "<drawing r:id=\"" << options.drawing_relationship << "\"/>";
  out << "</worksheet>";
  return out.Flush();
}

}  // namespace tabulyx::office::spreadsheet
