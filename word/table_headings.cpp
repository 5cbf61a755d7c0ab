// The heading rows and columns of a table: each variable a cell over its
// elements, each element a cell over its sub-variables, nested as deep as
// the axis goes.
#include <algorithm>

#include "platform/com/bstr.h"
#include "platform/office/wordprocessing/inline_shapes.h"
#include "platform/script/script_error.h"
#include "tables_xml/xml_walk.h"
#include "word/word_table.h"

namespace tabulyx::word {
namespace {

namespace wp = office::wordprocessing;
using tables_xml::ElementRule;
using tables_xml::FirstChildElement;
using tables_xml::NextSiblingElement;

// The value at `index` of a per-row array; a scratch slot outside it, so a
// place beyond the table is written nowhere that matters.
template <class T>
T& At(std::vector<T>& values, std::int64_t index) {
  // The scratch slot is reset on each out-of-range call, so reads there give a default value (0
  // for int offsets). A write through it is lost at the next such call.
  static thread_local T scratch;
  if (index < 0 || static_cast<std::uint64_t>(index) >= values.size()) {
    scratch = T();
    return scratch;
  }
  return values[static_cast<size_t>(index)];
}

// Rows and cell places as ints; far beyond any table when they are not.
int Place(std::int64_t value) {
  // Clamps to ±2^30, so sums like `first_row + span - 1` stay within int. For example,
  // 5,000,000,000 becomes 1,073,741,824.
  return static_cast<int>(std::clamp<std::int64_t>(value, -(std::int64_t{1} << 30), std::int64_t{1} << 30));
}

// The number of SubElements the element lies in: its net level.
int NetLevel(xml::Node element) {
  // An element nested inside two SubElements ancestors gets level 2; an element with none gets 0.
  int level = 0;
  for (xml::Node p = element.Parent(); p; p = p.Parent()) {
    if (p.IsElementNamed("SubElements")) ++level;
  }
  return level;
}

// The sub-axis of the heading's name under the axis's SubAxes; null when none.
xml::Node SubAxisNamed(tables_xml::AxisCatalog& catalog, xml::Node axis, std::u16string_view name) {
  for (xml::Node sub : catalog.SubAxes(axis)) {
    if (sub.AttributeOr("Name") == name) return sub;
  }
  return {};
}

}  // namespace

// The leaf counter restarts at 1 for this axis. Top leaf columns start after the side heading
// columns, so the first leaf lands in grid column side_depth_ + 1.
void WordTable::WriteTopHeadings() {
  leaf_counter_ = 1;
  top_leaf_column_ = side_depth_;
  for (xml::Node headings = FirstChildElement(top_, "AxisHeadings"); headings;
       headings = NextSiblingElement(headings, "AxisHeadings")) {
    for (xml::Node h = FirstChildElement(headings, "Heading"); h; h = NextSiblingElement(h, "Heading")) {
      if (xml::Node sub = SubAxisNamed(*catalog_, top_, h.AttributeOr("Name"))) Traverse(sub, 0, true, false);
    }
  }
}

void WordTable::WriteSideHeadings() {
  // Side headings start on the first row below the top heading rows.
  row_offset_ = top_depth_;
  leaf_counter_ = 1;
  for (xml::Node headings = FirstChildElement(side_, "AxisHeadings"); headings;
       headings = NextSiblingElement(headings, "AxisHeadings")) {
    for (xml::Node h = FirstChildElement(headings, "Heading"); h; h = NextSiblingElement(h, "Heading")) {
      if (xml::Node sub = SubAxisNamed(*catalog_, side_, h.AttributeOr("Name"))) Traverse(sub, 0, true, true);
    }
  }
}

// Returns null when the place has no cell (for example, one swallowed by a merge), and callers
// then skip their formatting. The style is set after the text is typed, while the selection is
// still inside the cell.
wp::Cell* WordTable::Write(int row, int column, const std::u16string& text, const std::string& style) {
  wp::Cell* cell = word_table_->CellAt(row, column);
  if (!cell) return nullptr;
  const wp::Span content = cell->ContentSpan();
  // Appended to what the cell holds.
  sel().Select(wp::Span::At(content.end));
  (void)sel().TypeText(com::Narrow(text));
  (void)sel().SetStyle(context_.styles->GetStyle(style));
  return cell;
}

void WordTable::MergeRange(int first_row, int first_column, int last_row, int last_column) {
  wp::Cell* first = word_table_->CellAt(first_row, first_column);
  wp::Cell* last = word_table_->CellAt(last_row, last_column);
  // When either corner has no cell, nothing is merged and no error is raised.
  if (first && last) (void)word_table_->Merge(*first, *last);
}

// Sets positions from leaf_counter_ to leaf_counter_ + count − 1 and grows the vector with kUnset.
// With leaf_counter_ 3 and count 2, positions 3 and 4 are set and the counter ends at 5.
void WordTable::RecordOption(std::vector<CellOption>& options, std::uint64_t count, CellOption option) {
  // Positions beyond what a table can show are never read.
  constexpr std::uint64_t kMaxPositions = 2 * static_cast<std::uint64_t>(kMaxNumberOfRows);
  for (std::uint64_t i = 0; i < count && leaf_counter_ + i < kMaxPositions; ++i) {
    const size_t position = static_cast<size_t>(leaf_counter_ + i);
    if (position >= options.size()) options.resize(position + 1, CellOption::kUnset);
    options[position] = option;
  }
  leaf_counter_ = std::min<std::uint64_t>(leaf_counter_ + count, kMaxPositions);
}

void WordTable::Traverse(xml::Node axis, std::uint64_t heading_index, bool has_values, bool side) {
  const WordProperties& properties = *context_.properties;
  const bool odd = context_.odd_table_behaviour;
  const std::uint64_t variable_width = LeafCount(axis, ElementRule::kShown, false);
  const std::uint64_t variable_width_total = LeafCount(axis, ElementRule::kShownOrWithValues, false);
  const std::uint64_t shown_elements = catalog_->ElementCount(axis, ElementRule::kShown);
  const std::uint64_t elements = catalog_->ElementCount(axis, ElementRule::kShownOrWithValues);
  // A variable 6 leaves wide with 3 shown elements gives each element 2 columns or rows. With no
  // shown element, the width falls back to 1.
  const std::uint64_t element_width = shown_elements ? variable_width / shown_elements : 1;
  const std::uint64_t element_width_total = elements ? variable_width_total / elements : 1;
  int element_depth = 1;
  // Each nesting level takes two rows (top) or two columns (side): the variable at depth + 1 and
  // its elements at depth + 2. AxesAbove 1 gives depth 0, and AxesAbove 2 gives depth 2.
  const int depth = Place(2 * static_cast<std::int64_t>(catalog_->AxesAbove(axis)) - 2);

  std::u16string text = Label(axis, properties.use_variable_labels);
  if (text.empty()) text = Label(axis, false);
  const std::int64_t span = static_cast<std::int64_t>(std::min<std::uint64_t>(variable_width, 1u << 30));
  // A variable with no element shown takes no place, and gets no cell.
  if (side) {
    const int first_row = Place(row_offset_ + 1);
    const int last_row = Place(first_row + span - 1);
    int first_column = depth + 1, last_column = depth + 1;
    if (odd) {
      first_column = Place(At(side_offset_, first_row) + depth + 1);
      last_column = Place(At(side_offset_, last_row) + depth + 1);
    }
    if (span > 0) {
      if (span > 1) {
        MergeRange(first_row, first_column, last_row, last_column);
        if (odd) {
          // After a vertical merge, the rows below the first hold one cell fewer, so their offsets
          // drop by one.
          for (int r = first_row + 1; r <= last_row; ++r) --At(side_offset_, r);
        }
      }
      if (Write(first_row, first_column, text, "Axis Side Variable"))
        (void)sel().SetOrientation(wp::TextOrientation::Upward);
    }
  } else {
    const int row = depth + 1;
    // top_offset_ counts the cells already in this row. With 2 cells there and a span of 3, the
    // variable covers columns 3 to 5, and the count rises by one because the merge leaves a single
    // cell.
    const int first_column = Place(At(top_offset_, row) + 1);
    const int last_column = Place(first_column + span - 1);
    if (span > 0) {
      ++At(top_offset_, row);
      if (span > 1) MergeRange(row, first_column, row, last_column);
      Write(row, first_column, text, "Axis Top Variable");
    }
  }

  const bool leaf_variable = catalog_->SubAxes(axis).empty();
  if (leaf_variable) {
    // Stretched down to the leaf level, so that variables of different
    // nesting depth line up.
    element_depth = side ? side_depth_ - (depth + 1) : top_depth_ - (depth + 1) - (column_headers_ ? 1 : 0);
  }
  const std::uint64_t first = [&] {
    std::uint64_t product;
    // This heading's elements sit at loop positions elements × heading_index onwards. A product
    // that overflows saturates, and the loop stops before first + i would wrap.
    return __builtin_mul_overflow(elements, heading_index, &product) ? UINT64_MAX : product;
  }();
  for (std::uint64_t i = 0; i < elements && first <= UINT64_MAX - i; ++i) {
    const std::optional<tables_xml::LoopElement> e = catalog_->LoopElementAt(axis, first + i, has_values);
    // A heading naming no element writes nothing; the traversal goes on.
    if (!e) continue;
    WriteElement(axis, *e, depth, std::max(element_depth, 1), element_width, element_width_total, side);
  }
}

void WordTable::WriteElement(xml::Node axis, const tables_xml::LoopElement& e, int depth, int element_depth,
                             std::uint64_t element_width, std::uint64_t element_width_total, bool side) {
  const WordProperties& properties = *context_.properties;
  const bool odd = context_.odd_table_behaviour;
  std::vector<CellOption>& options = side ? side_options_ : top_options_;
  // A hidden element gets no cell, but its positions are still recorded so the body can skip them.
  // They cover its full total width, at least 1.
  if (!e.shown) {
    RecordOption(options, element_width_total > 1 ? element_width_total : 1,
                 e.has_values ? CellOption::kDoNotShow : CellOption::kNoValueDoNotShow);
    return;
  }
  const xml::Node element = e.element;
  // Parsed as (profile_ && !side): only a profile's top axis uses the variable-label setting, and
  // every other element uses the element-label setting.
  const bool use_labels = profile_ && !side ? properties.use_variable_labels : properties.use_element_labels;
  const std::u16string text = Label(element, use_labels);
  const std::int64_t width = static_cast<std::int64_t>(std::min<std::uint64_t>(element_width, 1u << 30));

  int first_row = 0, last_row = 0, first_column = 0, last_column = 0;
  if (side) {
    first_row = Place(row_offset_ + 1);
    last_row = Place(first_row + width - 1);
    first_column = depth + 2;
    last_column = first_column + element_depth - 1;
    if (odd) {
      first_column = Place(At(side_offset_, first_row) + depth + 2);
      last_column = Place(At(side_offset_, last_row) + depth + element_depth + 1);
    }
  } else {
    first_row = depth + 2;
    last_row = first_row + element_depth - 1;
    // The element spans element_depth rows. Each of those rows gains one written cell, and the
    // columns run from after the first row's cells to the last row's count plus width.
    first_column = Place(At(top_offset_, first_row) + 1);
    last_column = Place(At(top_offset_, last_row) + width);
    for (int r = first_row; r <= last_row; ++r) ++At(top_offset_, r);
  }
  const std::string type = com::Narrow(element.AttributeOr("Type"));
  // The second grid column (side) or row (top): a variable at the top of
  // its axis. Word's cell places after merges say nothing of that.
  const bool first_level = depth == 0;
  // A side element at depth 0 with an empty Type asks for "Axis Side Element ". StyleLookup cuts
  // that at the trailing space to "Axis Side Element".
  const std::string style =
      std::string("Axis ") + (side ? "Side" : "Top") + (first_level ? " Element " : " SubElement ") + type;
  const int level = NetLevel(element);
  // Net levels alternate upright and italic (odd levels italic), with the level capped at
  // kNetMaxLevels.
  const bool italic = std::min(level, kNetMaxLevels) % 2 == 1;

  if (width > 1 || element_depth > 1) {
    if (odd) {
      std::vector<int>& offsets = side ? side_offset_ : top_offset_;
      for (int r = first_row + 1; r <= last_row; ++r) --At(offsets, r);
      // When the corner places cross after earlier merges, a range merge is not possible. The cell
      // is merged instead by extending the selection down last_row − first_row lines.
      if (first_column > last_column) {
        if (wp::Cell* cell = word_table_->CellAt(first_row, first_column)) {
          sel().Select(cell->ContentSpan());
          sel().MoveDown(wp::Unit::Line, last_row - first_row, wp::Movement::Extend);
          (void)sel().MergeCells();
        }
      } else {
        MergeRange(first_row, first_column, last_row, last_column);
      }
    } else {
      MergeRange(first_row, first_column, last_row, last_column);
    }
  }

  wp::Cell* cell = Write(first_row, first_column, text, style);
  if (cell && properties.use_styles) InsertImage(element);
  // Side elements inside nets are indented one character unit per level. The selection is then
  // collapsed so the formatting does not carry on.
  if (cell && side && level > 0) {
    sel().Select(cell->ContentSpan());
    (void)sel().SetCharacterUnitLeftIndent(level);
    if (italic) {
      wp::FontChange change;
      change.italic = true;
      (void)sel().ApplyFont(change);
    }
    sel().Collapse(true);
  }

  const std::vector<xml::Node>& subs = catalog_->SubAxes(axis);
  if (!subs.empty()) {
    for (size_t k = 0; k < subs.size(); ++k) {
      xml::Node sub;
      try {
        // Each sub-axis is walked with this element's heading_index, so it writes the block of its
        // elements that belongs to this element.
        sub = catalog_->SubAxisOfElement(axis, e.heading_index, k, u"CWordTable.PopulateAxis");
      } catch (const script::ScriptError&) {
        continue;  // a missing sub-axis writes nothing for it
      }
      Traverse(sub, e.heading_index, e.has_values, side);
    }
    // A parent element records no option of its own; its sub-axes' leaves advance the counter.
    return;
  }

  // A leaf element.
  if (!side && column_headers_) {
    const std::u16string id = e.heading.AttributeOr("HeadingId");
    if (!id.empty() && cell) {
      sel().Select(wp::Span::At(cell->ContentSpan().end));
      // The heading id goes into the cell one line below the leaf, and only if the move actually
      // went down one line.
      if (sel().MoveDown(wp::Unit::Line, 1) == 1) {
        (void)sel().TypeText(com::Narrow(id));
        (void)sel().SetStyle(context_.styles->GetStyle("Axis Top Element ColumnHeader"));
      }
    }
  }
  RecordOption(options, 1, e.has_values ? CellOption::kNormal : CellOption::kNoValue);
  if (side) {
    // The side offset becomes the column after the leaf, where that row's body cells begin. The
    // next side element starts width rows further down.
    At(side_offset_, first_row) = first_column + 1;
    At(side_leaf_type_, first_row) = type;
    row_offset_ = Place(row_offset_ + width);
  } else {
    // By grid column, where the body cells look it up: a leaf's Word cell
    // place depends on how the build numbers cells after merges.
    At(top_leaf_type_, ++top_leaf_column_) = type;
  }
}

void WordTable::InsertImage(xml::Node element) {
  const xml::Node style = FirstChildElement(element, "Style");
  if (!style) return;
  const std::u16string image = style.AttributeOr("Image");
  if (image.empty()) return;
  const std::u16string position = style.AttributeOr("ImagePosition");
  wp::Selection& s = sel();
  // Right puts the picture at the end of the label's line. Top opens a paragraph before the label
  // and puts the picture on that empty line. Bottom types a paragraph and puts the picture after
  // it. ImageOnly replaces the label with the picture. Anything else puts it at the line start.
  if (position == u"Right") {
    s.EndKey(wp::Unit::Line);
  } else if (position == u"Top") {
    s.HomeKey(wp::Unit::Line);
    (void)s.TypeParagraph();
    s.MoveUp(wp::Unit::Line, 1);
  } else if (position == u"Bottom") {
    (void)s.TypeParagraph();
  } else if (position == u"ImageOnly") {
    s.HomeKey(wp::Unit::Line, wp::Movement::Extend);
    (void)s.TypeText("");
  } else {
    s.HomeKey(wp::Unit::Line);
  }
  // A picture that cannot be read leaves the label alone.
  (void)wp::AddPicture(doc(), context_.image_location + image, s.range());
  // The selection returns to the end of the line, after the label and picture.
  s.EndKey(wp::Unit::Line);
}

}  // namespace tabulyx::word
