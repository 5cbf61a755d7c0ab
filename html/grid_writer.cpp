// Grid writing: walks the laid-out axes once, writing header rows, label cells and value rows through the page writer.
#include "html/grid_writer.h"

#include <optional>
#include <string>

#include "html/grid_paths.h"
#include "html/heading_texts.h"
#include "html/picture_cell.h"

namespace tabulyx::html {
namespace {

using document::CellItem;
using document::Element;
using document::ElementType;
using document::NameOf;

constexpr unsigned kHeadingCell = kCellId | kCellSpaceWhenEmpty;

// Writes one table's grid through a single call to Write. It holds references to the document,
// table, layout and page writer, so it must not outlive any of them. It reuses the class_ and id_
// buffers across cells.
class GridWriter {
 public:
  GridWriter(const document::Document& document, const document::Table& table, const GridLayout& layout,
             PageWriter& writer)
      : document_(document),
        table_(table),
        layout_(layout),
        side_(layout.side),
        top_(layout.top),
        w_(writer),
        settings_(writer.settings()),
        items_(table.DisplayCellItems()),
        with_values_(layout.has_values && settings_.include_categories && settings_.include_cell_values),
        label_columns_(side_.depth + (top_.root ? top_.total_span : 1)) {
    // Paths are built only when ids are written. The cell methods test the optional or this
    // setting before reading a path.
    if (settings_.include_element_ids) {
      side_paths_.emplace(side_);
      top_paths_.emplace(top_);
    }
  }

  HtmlStatus Write() {
    w_.StartElement("table");
    w_.Attribute("cellpadding", std::u16string_view(u"0"));
    w_.Attribute("cellspacing", std::u16string_view(u"0"));
    // The horizontal spacer row follows the header rows only when some body row comes after it.
    if (top_.root) {
      WriteHeaderRows();
      if (side_.root || with_values_) {
        w_.StartElement("tr");
        w_.Cell(kCellNoContent, 1, 1, u"HorizontalSpacer", {}, {});
        w_.EndElement("tr");
      }
    }
    if (side_.root) {
      if (HtmlStatus failed = WriteBodyRows()) return failed;
    } else if (top_.root && with_values_) {
      w_.StartElement("tr");
      WriteValueRows(0, -1);
    }
    w_.EndElement("table");
    // Any failure inside the Cell, Attribute or Text calls shows up only through this status.
    return w_.status();
  }

 private:
  // Some written top leaf has a column identifier: they get a row of their own.
  bool HasColumnIds() const {
    for (std::uint32_t index : top_.leaves) {
      const GridHeading& leaf = top_.headings[index];
      if (leaf.written() && leaf.element_heading && !leaf.element_heading->heading_id.empty()) return true;
    }
    return false;
  }

  void WriteHeaderRows() {
    const std::int32_t rows = top_.depth;
    const bool column_ids = HasColumnIds();
    const std::int32_t header_rows = rows + (column_ids ? 1 : 0);
    // The listed headings grouped by level (stable), so that each row is one
    // pass over its own headings.
    std::vector<std::uint32_t> starts(rows + 1, 0);
    // This is a counting sort. starts[l+1] counts level l, the prefix sums turn starts[l] into the
    // first slot of level l, and next fills the slots in pre-order. For example, listed levels
    // 0,1,1,0,1 with two rows give counts [0,2,3], then starts [0,2,5]. Headings at a level of
    // rows or deeper are left out.
    for (const GridHeading& heading : top_.headings) {
      if (heading.listed && heading.level < rows) ++starts[heading.level + 1];
    }
    for (std::int32_t i = 0; i < rows; ++i) starts[i + 1] += starts[i];
    std::vector<std::uint32_t> by_level(starts.back());
    std::vector<std::uint32_t> next(starts.begin(), starts.end() - 1);
    for (std::uint32_t i = 0; i < top_.headings.size(); ++i) {
      const GridHeading& heading = top_.headings[i];
      if (heading.listed && heading.level < rows) by_level[next[heading.level]++] = i;
    }

    for (std::int32_t row = 0; row < rows; ++row) {
      w_.StartElement("tr");
      if (row == 0 && side_.root) {
        // The corner cell spans every side label column and every header row, including the
        // column-id row.
        w_.Cell(kCellSpaceWhenEmpty, side_.depth, header_rows, u"None", {}, {});
        if (!settings_.horizontal_side_axis) {
          // The rowspan counts the side rows, the header rows, and one more for the horizontal
          // spacer row.
          w_.Cell(kCellNoContent, 1, side_.total_span + header_rows + 1, u"VerticalSpacer", {}, {});
        }
      }
      for (std::uint32_t k = starts[row]; k < starts[row + 1]; ++k) {
        if (top_.headings[by_level[k]].written()) WriteTopCell(static_cast<std::int32_t>(by_level[k]));
      }
      w_.EndElement("tr");
    }
    if (column_ids) {
      w_.StartElement("tr");
      // The ids go in leaf order, skipping unwritten leaves, so they line up with the value
      // columns below.
      for (std::uint32_t index : top_.leaves) {
        const GridHeading& leaf = top_.headings[index];
        if (!leaf.written()) continue;
        w_.StartElement("td");
        w_.Attribute("class", std::u16string_view(u"Axis AxisColumnHeading"));
        w_.Text(leaf.element_heading ? leaf.element_heading->heading_id : std::u16string_view(),
                TextMode::kPlainOrSpace);
        w_.EndElement("td");
      }
      w_.EndElement("tr");
    }
  }

  HtmlStatus WriteBodyRows() {
    const size_t row_count = table_.cell_values.RowCount();
    size_t cursor = 0;
    bool new_row = true;
    for (std::uint32_t i = 0; i < side_.headings.size(); ++i) {
      const GridHeading& heading = side_.headings[i];
      if (!heading.listed) continue;
      // Each listed side heading needs a value row still unused. Otherwise this returns
      // E_UNEXPECTED with message id 0, in the middle of a row and with the table element still
      // open.
      if (layout_.has_values && cursor >= row_count) return HtmlError{com::E_UNEXPECTED, 0, {}};
      const bool written = heading.written();
      if (written) {
        // A written parent sets new_row to false, so its first child's cell lands in the same tr
        // as the parent's rowspan cell.
        if (new_row) w_.StartElement("tr");
        WriteSideCell(static_cast<std::int32_t>(i));
      }
      if (heading.leaf) {
        if (with_values_) {
          // A hidden leaf still owns its value row.
          if (written) WriteValueRows(cursor, static_cast<std::int32_t>(i));
          // The cursor advances for every listed leaf, written or hidden, which keeps the value
          // rows aligned with the leaves.
          ++cursor;
        } else if (written) {
          // Without values, the written leaf's row ends here.
          w_.EndElement("tr");
        }
        // Every written leaf has closed its rows, so the next cell opens one.
        if (written) new_row = true;
      } else if (written) {
        // Only a written non-leaf changes new_row. A hidden one leaves it as it was.
        new_row = false;
      }
    }
    return std::nullopt;
  }

  // One row per cell item for value row `row` beside side leaf `side_index`
  // (-1: none); the first continues the row already open. Ends every row.
  void WriteValueRows(size_t row, std::int32_t side_index) {
    const size_t items = items_.size();
    // The side element only adds a class to each value cell.
    const Element* side_element = side_index >= 0 ? side_.headings[side_index].element() : nullptr;
    for (size_t item = 0; item < items; ++item) {
      if (item > 0) w_.StartElement("tr");
      SetValueClassPrefix(item);
      if (top_.root) {
        // One cell per shown column: a row that is short gets empty cells,
        // values beyond the last column have no heading and are not shown.
        for (size_t column = 0; column < top_.leaves.size(); ++column) {
          const GridHeading& leaf = top_.headings[top_.leaves[column]];
          if (!leaf.written()) continue;
          // Cell items are interleaved per column. With 2 items, item 1 of column 3 reads value 7.
          // Columns are counted over all leaves, so a hidden column still uses its value slots.
          WriteValueCell(row, item + column * items, item, static_cast<std::int32_t>(top_.leaves[column]),
                         leaf.element(), side_index, side_element);
        }
      } else {
        const size_t count = table_.cell_values.ValueCount(row);
        // With 2 items and 5 values, item 0 reads values 0, 2 and 4, and item 1 reads values 1 and
        // 3.
        for (size_t value = item; value < count; value += items) {
          WriteValueCell(row, value, item, -1, nullptr, side_index, side_element);
        }
      }
      w_.EndElement("tr");
    }
  }

  // class_ = the part of the value cell class shared by a cell item's row.
  void SetValueClassPrefix(size_t item) {
    const size_t items = items_.size();
    // With 3 items, the rows get CellTop, CellMiddle and CellBottom. A single item gets
    // CellTopBottom.
    if (items == 1) {
      class_ = u"Cell CellTopBottom CellItem";
    } else if (item == 0) {
      class_ = u"Cell CellTop CellItem";
    } else if (item + 1 == items) {
      class_ = u"Cell CellBottom CellItem";
    } else {
      class_ = u"Cell CellMiddle CellItem";
    }
    class_.append(NameOf(items_[item].type));
    // Each WriteValueCell trims class_ back to this length before adding element types.
    prefix_length_ = class_.size();
  }

  void WriteValueCell(size_t row, size_t value, size_t item, std::int32_t top_index, const Element* top_element,
                      std::int32_t side_index, const Element* side_element) {
    class_.resize(prefix_length_);
    if (top_element) {
      class_ += u" CellElement";
      class_.append(NameOf(top_element->type));
    }
    // The side type is added only when it differs from the top type, so the same type is never
    // listed twice.
    if (side_element && (!top_element || top_element->type != side_element->type)) {
      class_ += u" CellElement";
      class_.append(NameOf(side_element->type));
    }
    id_.clear();
    // The id is the top path, "*", the side path, "*", then the item type. An index of -1 gives an
    // empty path, so with no side axis the id looks like "path**Type".
    if (settings_.include_element_ids) {
      id_.append(top_paths_->Path(top_index));
      id_ += u'*';
      id_.append(side_paths_->Path(side_index));
      id_ += u'*';
      id_.append(NameOf(items_[item].type));
    }
    w_.CellUtf8(kCellId | kCellMarkup | kCellSpaceWhenEmpty, 1, 1, class_, id_, table_.cell_values.Value(row, value));
  }

  void WriteTopCell(std::int32_t index) {
    const GridHeading& heading = top_.headings[index];
    const std::u16string_view path = top_paths_ ? top_paths_->Path(index) : std::u16string_view();
    if (heading.axis_heading) {
      w_.Cell(kHeadingCell, heading.span, 1, u"Axis AxisLabelTop", path, VariableText(heading));
      return;
    }
    SetElementClass(heading, u"Top");
    // A leaf reaches down to the last header row: with depth 3 and level 1 its rowspan is 2. A
    // non-leaf takes a single row.
    const std::int32_t rowspan = heading.leaf ? top_.depth - heading.level : 1;
    WriteElementCell(heading, heading.span, rowspan, path);
  }

  void WriteSideCell(std::int32_t index) {
    const GridHeading& heading = side_.headings[index];
    id_.clear();
    if (side_paths_) {
      // Side ids begin with '*', unlike top ids.
      id_ += u'*';
      id_.append(side_paths_->Path(index));
    }
    if (heading.axis_heading) {
      // In vertical mode, the label spans all its heading's rows in one column.
      if (!settings_.horizontal_side_axis) {
        w_.Cell(kHeadingCell, 1, heading.span, u"Axis AxisLabelSide", id_, VariableText(heading));
      } else if (settings_.include_categories) {
        // The label takes a row of its own across the grid; an indent cell
        // then stands to the left of everything under it.
        w_.Cell(kHeadingCell, label_columns_ - heading.level, 1, u"Axis AxisLabelHorizontalSide", id_,
                VariableText(heading));
        // The label spans the grid minus its level: with 7 columns at level 1 it covers 6. The row
        // is then closed, and the indent cell in the new row spans the heading's rows.
        w_.EndElement("tr");
        w_.StartElement("tr");
        w_.Cell(kCellSpaceWhenEmpty, 1, heading.span, u"Axis AxisLabelIndentSide", {}, {});
      } else {
        // Without categories, the label is a single cell.
        w_.Cell(kHeadingCell, 1, 1, u"Axis AxisLabelHorizontalSide", id_, VariableText(heading));
      }
      return;
    }
    SetElementClass(heading, u"Side");
    // The same arithmetic as the top rowspan: a leaf fills the label columns to the last one.
    const std::int32_t colspan = heading.leaf ? side_.depth - heading.level : 1;
    WriteElementCell(heading, colspan, heading.span, id_);
  }

  // class_ = the class of an element heading cell on side "Top" or "Side".
  void SetElementClass(const GridHeading& heading, std::u16string_view side) {
    if (heading.sub_level == 0) {
      class_ = u"Axis AxisElement";
    } else {
      class_ = u"Axis AxisSubElementLevel";
      // The digits are widened one by one. With sub_level 2 on "Top" the class becomes "Axis
      // AxisSubElementLevel2Top AxisElement" followed by the type name.
      for (char c : std::to_string(heading.sub_level)) class_ += static_cast<char16_t>(c);
    }
    class_.append(side);
    class_ += u" AxisElement";
    class_.append(NameOf(heading.element()->type));
    if (heading.element_heading->is_sorted_on) class_ += u" AxisElementSortedOn";
  }

  void WriteElementCell(const GridHeading& heading, std::int32_t colspan, std::int32_t rowspan,
                        std::u16string_view id) {
    const Element& element = *heading.element();
    const std::u16string_view text = ElementText(heading);
    // Picture cells are built by hand. Spans are written only when above 1, the id only when
    // element ids are on and it is non-empty, and the text mode follows UseFormattedLabels.
    if (!HasPicture(settings_, element)) {
      w_.Cell(kHeadingCell, colspan, rowspan, class_, id, text);
      return;
    }
    w_.StartElement("td");
    if (colspan > 1) w_.Attribute("colspan", std::int64_t{colspan});
    if (rowspan > 1) w_.Attribute("rowspan", std::int64_t{rowspan});
    w_.Attribute("class", std::u16string_view(class_));
    if (settings_.include_element_ids && !id.empty()) w_.Attribute("id", id);
    WriteTextWithPicture(w_, *element.style, document_.image_location, text,
                         settings_.use_formatted_labels ? TextMode::kMarkupOrSpace : TextMode::kPlainOrSpace);
    w_.EndElement("td");
  }

  std::u16string_view VariableText(const GridHeading& heading) const { return html::VariableText(heading, settings_); }
  std::u16string_view ElementText(const GridHeading& heading) const { return html::ElementText(heading, settings_); }

  const document::Document& document_;
  const document::Table& table_;
  const GridLayout& layout_;
  const AxisLayout& side_;
  const AxisLayout& top_;
  PageWriter& w_;
  const RenderSettings& settings_;
  std::span<const CellItem> items_;
  const bool with_values_;           // value cells are written
  const std::int32_t label_columns_;  // columns of the whole grid: label columns + value columns
  std::optional<GridPaths> side_paths_;  // only with element ids
  std::optional<GridPaths> top_paths_;
  // Reused for every cell, so that writing allocates only while they grow.
  std::u16string class_;
  std::u16string id_;
  size_t prefix_length_ = 0;
};

}  // namespace

HtmlStatus WriteGrid(const document::Document& document, const document::Table& table, const GridLayout& layout,
                     PageWriter& writer) {
  // The writer is a temporary. The layout must come from this same table under the same settings.
  return GridWriter(document, table, layout, writer).Write();
}

HtmlStatus WriteTableGrid(const document::Document& document, const document::Table& table, PageWriter& writer) {
  // The layout lives only for this call.
  const GridLayout layout = LayoutGrid(table, writer.settings());
  return WriteGrid(document, table, layout, writer);
}

}  // namespace tabulyx::html
