// The value block of a table: every cell item of every side and top leaf,
// with the number formats of rows and cells, and the cell writer.
#include "excel/table_renderer.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "excel/element_facts.h"
#include "platform/com/bstr.h"
#include "platform/office/excel/cell_entry.h"
#include "tables_xml/percent_values.h"
#include "tables_xml/render_error.h"
#include "tables_xml/xml_walk.h"

namespace tabulyx::excel {
namespace {

using office::spreadsheet::CellRange;
using office::spreadsheet::FormatChange;
using office::spreadsheet::HorizontalAlignment;
using tables_xml::FirstChildElement;
using tables_xml::NextSiblingElement;

// Used only for the plain-text fallback in AddCell.
std::string Utf8(std::u16string_view text) { return com::Narrow(text); }

}  // namespace

void TableRenderer::PopulateCellValues() {
  // Rows and columns are 1-based worksheet positions. With y_ 2 and a top depth of 3, the values
  // start in row 6.
  const int first_row = y_ + top_depth_ + 1;
  const int last_row = y_ + top_depth_ + table_rows_ * n_table_items_;
  const int first_column = x_ + side_depth_ + 1;
  const int last_column = x_ + side_depth_ + table_columns_;
  // The value style is applied to the whole block first, so the row and cell formats written later
  // override it.
  FormatCell(CellRange{first_row, first_column, last_row, last_column}, CellStyle::kValue);

  // Every row of every CellValues/Layer, flattened in document order; a leaf's data_index indexes
  // this list.
  std::vector<xml::Node> rows;
  for (xml::Node values = FirstChildElement(table_, "CellValues"); values;
       values = NextSiblingElement(values, "CellValues")) {
    for (xml::Node layer = FirstChildElement(values, "Layer"); layer; layer = NextSiblingElement(layer, "Layer")) {
      for (xml::Node row = FirstChildElement(layer, "row"); row; row = NextSiblingElement(row, "row"))
        rows.push_back(row);
    }
  }

  for (int i = 0; i < table_rows_; ++i) {
    // A side position past the recorded leaves gets a default record: data index 0 and no element.
    const LeafRecord side = static_cast<size_t>(i) < side_leaves_.size() ? side_leaves_[i] : LeafRecord{};
    const std::int32_t side_decimals = DecimalsOf(side.element);
    // Each side leaf owns n_table_items_ consecutive rows, starting here.
    const int block_top = first_row + i * n_table_items_;
    // A base row is bold across all of its item rows.
    if (IsBaseElement(side.element)) {
      FormatChange bold;
      bold.bold = true;
      (void)sheet_->Format(CellRange{block_top, first_column, block_top + n_table_items_ - 1, last_column}, bold);
    }
    // A negative or out-of-range index gives a null row, whose cells are written empty.
    const xml::Node data_row = side.data_index >= 0 && static_cast<size_t>(side.data_index) < rows.size()
                                   ? rows[static_cast<size_t>(side.data_index)]
                                   : xml::Node();
    // The row's values by number ("c1" is 1), read once: a wide table would
    // otherwise search the row's attributes for every cell.
    std::vector<std::string> values;
    // Only names of the form "c" followed by digits are kept, numbered from 1 to 2^24. On a
    // duplicate number the first value stays; "c12" lands in values[12].
    tables_xml::ForEachAttribute(data_row, [&](std::string_view name, std::string_view value) {
      if (name.size() < 2 || name[0] != 'c') return;
      size_t number = 0;
      const auto [end, error] = std::from_chars(name.data() + 1, name.data() + name.size(), number);
      if (error != std::errc() || end != name.data() + name.size() || number == 0 || number > (1u << 24)) return;
      if (values.size() <= number) values.resize(number + 1);
      if (values[number].empty()) values[number] = std::string(value);
    });
    // Number 0, a negative number or an absent number gives empty text.
    const auto value_at = [&](std::int64_t number) {
      return number > 0 && static_cast<size_t>(number) < values.size() ? com::Widen(values[static_cast<size_t>(number)])
                                                                      : std::u16string();
    };
    for (int j = 0; j < table_columns_; ++j) {
      const LeafRecord top = static_cast<size_t>(j) < top_leaves_.size() ? top_leaves_[j] : LeafRecord{};
      const std::int32_t top_decimals = DecimalsOf(top.element);
      // A base column is bolded once, on the first side row, down the whole block.
      if (i == 0 && IsBaseElement(top.element)) {
        FormatChange bold;
        bold.bold = true;
        (void)sheet_->Format(CellRange{first_row, first_column + j, last_row, first_column + j}, bold);
      }
      for (int t = 0; t < n_table_items_; ++t) {
        // In split mode the item is the current one; otherwise it is t, stepped over the merged
        // item. With 3 items and item 1 merged, t 0 gives item 0 and t 1 gives item 2.
        int k = settings_.split_cells ? current_item_ : t;
        if (!settings_.split_cells && merged_item_ && t >= *merged_item_) k = t + 1;
        // A leaf with no values (-1) leaves its cell untouched, not even blank-formatted.
        if (side.data_index == -1 || top.data_index == -1) continue;
        // Clamped to the last item, so a k past the list reuses the last item's type and decimals.
        const CellItemInfo& item = items_[static_cast<size_t>(std::min<int>(k, static_cast<int>(items_.size()) - 1))];
        const int row = block_top + t;
        if (j == 0) {
          // The row's look, once per value row, before its first value.
          const std::u16string type = side.single_value ? u"" : item.type;
          FormatChange look;
          std::int32_t decimals = -1;
          if (IsPercentageItemType(type)) {
            look.italic = true;
            decimals = side_decimals >= 0 ? side_decimals : item.decimals;
            if (decimals >= 0) look.number_format = DecimalFormat(decimals) + (show_percent_signs_ ? "%" : "");
          } else if (type == u"ProfileResult") {
            look.horizontal = HorizontalAlignment::Left;
          } else {
            // A single-value side row gets its decimals only on its first item row.
            if (side.single_value) decimals = t == 0 ? side_decimals : -1;
            else decimals = side_decimals >= 0 ? side_decimals : item.decimals;
            if (decimals >= 0) look.number_format = DecimalFormat(decimals);
          }
          (void)sheet_->Format(CellRange{row, first_column, row, last_column}, look);
        }
        std::u16string type = item.type;
        std::int32_t cell_decimals = -1;
        // A top leaf with decimals overrides the row format cell by cell, using the larger of the
        // two decimal counts.
        if (top_decimals > 0) {
          if (side.single_value || top.single_value) {
            type.clear();
            cell_decimals = t == 0 ? std::max(top_decimals, side_decimals) : -1;
          } else {
            cell_decimals = std::max(top_decimals, side_decimals);
          }
        }
        std::u16string value;
        if (data_row) {
          // A top leaf's values are n_items_ consecutive attributes. With data_index 2, 3 items
          // and k 1, the cell reads c8.
          const std::int64_t index = top.data_index * n_items_ + k + 1;
          value = value_at(index);
          // The merged item's text is appended to the first item's value of the same top leaf.
          if (merged_item_ && t == 0) {
            const std::int64_t merged = top.data_index * n_items_ + *merged_item_ + 1;
            value += value_at(merged);
          }
        }
        // The coordinates are relative to x_ and y_, past the side and top headings.
        const CellRange cell = AddCell(side_depth_ + j, top_depth_ + i * n_table_items_ + t, 1, 1,
                                       std::u16string(tables_xml::ValueToEnter(value, show_percent_signs_)),
                                       CellStyle::kNone, true, cell_decimals > 0);
        if (top_decimals > 0) {
          FormatChange format;
          format.number_format = cell_decimals > 0 ? DecimalFormat(cell_decimals) : "General";
          if (IsPercentageItemType(type) && show_percent_signs_) *format.number_format += "%";
          (void)sheet_->Format(cell, format);
        }
      }
    }
  }
}

CellRange TableRenderer::AddCell(int x, int y, int width, int height, const std::u16string& text, CellStyle style,
                                 bool is_value, bool is_decimal) {
  // Negative positions and sizes below 1 raise.
  if (x < 0 || y < 0 || width < 1 || height < 1)
    tables_xml::RaiseMacroError(Source(u"AddCell"), u"Invalid argument");
  // With x_ 1 and y_ 2, a 2-by-1 cell at (0, 0) covers row 3, columns 2 to 3.
  const CellRange target{y_ + y + 1, x_ + x + 1, y_ + y + height, x_ + x + width};
  if (!target.IsValid())
    tables_xml::RaiseMacroError(Source(u"AddCell"), u"Invalid argument: the cell lies beyond the worksheet");
  const int row = target.first_row, column = target.first_column;
  // Only blocks larger than one cell are merged, and a refused merge raises.
  if (width > 1 || height > 1) Check(sheet_->Merge(target), u"AddCell");
  // From here on, Excel refusing a detail does not stop the cell.
  const std::string& format = sheet_->FormatAt(row, column).number_format;
  // For a format such as "0.0%" and text without a trailing '%', the '%' is dropped and "0.0" is
  // applied.
  if (show_percent_signs_ && !format.empty() && format.back() == '%' && (text.empty() || text.back() != u'%')) {
    // A count in a percentage row shows as 457, not as 45700%.
    FormatChange plain;
    plain.number_format = format.substr(0, format.size() - 1);
    (void)sheet_->Format(target, plain);
  }
  if (!text.empty()) {
    office::Status stored;
    // A value becomes a number when it is flagged decimal or the cell's format has a decimal
    // point. Text the exporter cannot parse as a double is entered as text instead.
    const bool convert = is_value && (is_decimal || sheet_->FormatAt(row, column).number_format.find('.') !=
                                                        std::string::npos);
    if (convert) {
      const com::Variant number = exporter_.ConvertLocaleStringToDouble(text);
      stored = number.type() == com::VT_R8 ? sheet_->SetNumber(row, column, number.r8())
                                           : office::excel::EnterText(*sheet_, row, column, text, value_lcid_);
    } else {
      // Values are entered with the report's locale, and labels with Excel's.
      stored = office::excel::EnterText(*sheet_, row, column, text, is_value ? value_lcid_ : env_.excel_lcid);
    }
    // A text Excel cannot take as it stands is kept as plain text.
    if (!stored.ok()) (void)sheet_->SetText(row, column, Utf8(text).substr(0, 32767));
  }
  // The style is applied after the text, over the whole merged block.
  if (style != CellStyle::kNone) FormatCell(target, style);
  return target;
}

}  // namespace tabulyx::excel
