// The axes of a table: their measures and the walk that writes the
// variable and element labels and records every leaf position.
#include "excel/table_renderer.h"

#include <algorithm>

#include "excel/element_facts.h"
#include "tables_xml/render_error.h"
#include "tables_xml/xml_walk.h"

namespace tabulyx::excel {
namespace {

using tables_xml::ElementRule;
using tables_xml::FirstChildElement;
using tables_xml::IsNamed;
using tables_xml::NextSiblingElement;

// Nesting of a net's sub-element: the SubElements above it.
int NetLevel(xml::Node element) {
  // The walk climbs only as far as the enclosing Axis and counts the SubElements containers
  // passed. An element directly in Elements gives 0, and one inside a net's SubElements gives 1.
  int level = 0;
  for (xml::Node p = element.Parent(); p && !IsNamed(p, "Axis"); p = p.Parent()) {
    if (IsNamed(p, "SubElements")) ++level;
  }
  return level;
}

// Whether any Heading below `node` has a non-empty HeadingId.
bool HasHeadingId(xml::Node node) {
  // The search is depth-first over every descendant, not just the children, and stops at the first
  // Heading whose HeadingId is present and non-empty.
  for (xml::Node child = FirstChildElement(node); child; child = NextSiblingElement(child)) {
    if (IsNamed(child, "Heading")) {
      const auto id = child.Attribute("HeadingId");
      if (id && !id->empty()) return true;
    }
    if (HasHeadingId(child)) return true;
  }
  return false;
}

// Only descendants are tested; the node itself never matches.
bool HasDescendantNamed(xml::Node node, const char* name) {
  for (xml::Node child = FirstChildElement(node); child; child = NextSiblingElement(child)) {
    if (IsNamed(child, name) || HasDescendantNamed(child, name)) return true;
  }
  return false;
}

}  // namespace

// Counts are memoised by raw node, so repeated calls from the layout cost one walk per axis.
std::uint64_t TableRenderer::VisibleLeafCount(xml::Node axis) {
  if (!axis) return 0;
  const auto cached = visible_leaves_.find(axis.raw());
  if (cached != visible_leaves_.end()) return cached->second;
  // A root axis counts as one element; a variable by its shown elements.
  const bool root = IsNamed(axis.Parent(), "Axes");
  const std::uint64_t elements = root ? 1 : catalog_->ElementCount(axis, ElementRule::kShown);
  std::uint64_t count = elements;
  const auto& subs = catalog_->SubAxes(axis);
  if (!subs.empty()) {
    std::uint64_t below = 0;
    for (xml::Node sub : subs) below += VisibleLeafCount(sub);
    // Leaves multiply down the nesting: 3 shown elements over sub-axes of 2 and 4 leaves give 3 ×
    // (2 + 4) = 18.
    count = elements * below;
  }
  visible_leaves_.emplace(axis.raw(), count);
  return count;
}

bool TableRenderer::HasColumnHeaders(xml::Node axis) {
  // Some leaf variable (no SubAxes below it) names a column heading.
  for (xml::Node child = FirstChildElement(axis); child; child = NextSiblingElement(child)) {
    if (IsNamed(child, "SubAxes")) {
      for (xml::Node sub = FirstChildElement(child, "Axis"); sub; sub = NextSiblingElement(sub, "Axis")) {
        // A sub-axis with no SubAxes anywhere below is a leaf variable, and its HeadingIds decide
        // the answer; deeper leaves are reached by the recursion.
        if (!HasDescendantNamed(sub, "SubAxes") && HasHeadingId(sub)) return true;
        if (HasColumnHeaders(sub)) return true;
      }
    }
  }
  return false;
}

void TableRenderer::MeasureAxes(xml::Node table) {
  // Either axis may be absent; an absent one gives depth 0 and a single row or column.
  side_ = table.SelectSingleNode("Axes/Axis[@Name = 'Side']");
  top_ = table.SelectSingleNode("Axes/Axis[@Name = 'Top']");
  side_depth_ = side_ ? static_cast<int>(catalog_->TreeDepth(side_)) : 0;
  // The leaf count is capped at 2^30 so that it fits in an int.
  table_rows_ = side_ ? static_cast<int>(std::min<std::uint64_t>(VisibleLeafCount(side_), 1u << 30)) : 1;
  top_depth_ = top_ ? static_cast<int>(catalog_->TreeDepth(top_)) : 0;
  table_columns_ = top_ ? static_cast<int>(std::min<std::uint64_t>(VisibleLeafCount(top_), 1u << 30)) : 1;
  column_headings_ = top_ && HasColumnHeaders(top_);
  // Column headings take one more header row, beneath the element labels.
  if (column_headings_) ++top_depth_;
}

std::u16string TableRenderer::LabelOf(xml::Node node, bool use_labels) const {
  return node.AttributeOr(use_labels ? "Label" : "Name");
}

void TableRenderer::PopulateAxes() {
  // Each list gets at least one slot, so a table without visible leaves still has a record to
  // index.
  side_leaves_.assign(static_cast<size_t>(std::max(table_rows_, 1)), LeafRecord{});
  top_leaves_.assign(static_cast<size_t>(std::max(table_columns_, 1)), LeafRecord{});
  // Each side leaf takes one row per cell item; for example, 4 leaves with 3 items give 12 value
  // rows.
  const int value_rows = table_rows_ * n_table_items_;
  if (side_ && side_depth_ > 0) {
    // The cursors are members shared by the recursive walk, so they must be reset before each
    // axis. Side labels start below the top header rows.
    leaf_slot_ = 0;
    data_cursor_ = 0;
    position_ = top_depth_;
    // Labels such as "10-15" stay text rather than becoming dates.
    office::spreadsheet::FormatChange text;
    text.number_format = "@";
    Check(sheet_->Format(CellRange{y_ + 1, x_ + 1, y_ + top_depth_ + value_rows, x_ + side_depth_}, text),
          u"PopulateAxes");
    catalog_->ForEachHeadedSubAxis(side_, Source(u"PopulateAxes"),
                                   [&](xml::Node sub) { PopulateAxisTraverse(sub, 0, true, false); });
    // The edge sits on the last side-label column and runs from the header rows down through the
    // values.
    if (settings_.display_borders)
      DrawEdge(CellRange{y_ + 1, x_ + side_depth_, y_ + top_depth_ + value_rows, x_ + side_depth_}, 'r');
  }
  if (top_ && top_depth_ > 0) {
    leaf_slot_ = 0;
    data_cursor_ = 0;
    // Top labels start to the right of the side-label columns.
    position_ = side_depth_;
    office::spreadsheet::FormatChange text;
    text.number_format = "@";
    Check(sheet_->Format(CellRange{y_ + 1, x_ + 1, y_ + top_depth_, x_ + side_depth_ + table_columns_}, text),
          u"PopulateAxes");
    catalog_->ForEachHeadedSubAxis(top_, Source(u"PopulateAxes"),
                                   [&](xml::Node sub) { PopulateAxisTraverse(sub, 0, true, true); });
    if (settings_.display_borders)
      DrawEdge(CellRange{y_ + top_depth_, x_ + 1, y_ + top_depth_, x_ + side_depth_ + table_columns_}, 'b');
  }
}

void TableRenderer::PopulateAxisTraverse(xml::Node axis, std::uint64_t parent_heading, bool parent_has_values,
                                         bool top) {
  // A side leaf spans one row per cell item, while a top leaf spans one column.
  const int cells_per_leaf = top ? 1 : n_table_items_;
  const std::int64_t variable_width = cells_per_leaf * static_cast<std::int64_t>(VisibleLeafCount(axis));
  const std::uint64_t visible = catalog_->ElementCount(axis, ElementRule::kShown);
  if (visible == 0) {
    // The variable takes no cells, but its elements with values still hold data positions.
    // Skipping them keeps later leaves aligned with the data.
    data_cursor_ += static_cast<std::int64_t>(catalog_->ElementCount(axis, ElementRule::kWithValues));
    return;
  }
  // Shown elements share the width equally; for example, 12 cells over 3 shown elements give 4
  // each.
  const std::int64_t element_width = variable_width / static_cast<std::int64_t>(visible);
  std::int64_t element_depth = 1;
  const int d = 2 * (static_cast<int>(catalog_->AxesAbove(axis)) - 1);

  std::u16string label = LabelOf(axis, settings_.use_variable_labels);
  // With the fallback rule off, an empty label falls back to Name, which under use_variable_labels
  // is the same as the other choice.
  if (label.empty()) {
    label = rules_.variable_label_falls_back_to_other ? LabelOf(axis, !settings_.use_variable_labels)
                                                      : axis.AttributeOr("Name");
  }
  // Labels are formatted text; a cell shows their words, not their tags.
  label = exporter_.GetTextFromHtml(label);
  const int pos = static_cast<int>(position_);
  const int width = static_cast<int>(variable_width);
  const CellRange variable = top ? AddCell(pos, d, width, 1, label, CellStyle::kVariableTextTop)
                                 : AddCell(d, pos, 1, width, label, CellStyle::kVariableTextSide);
  (void)sheet_->IgnoreNumberStoredAsText(variable);
  if (settings_.display_borders) {
    const int values_bottom = y_ + top_depth_ + table_rows_ * n_table_items_;
    const int right = x_ + side_depth_ + table_columns_;
    // A top variable's left edge runs from its label line (or from the first row when d is 0) down
    // to the last value row. A side variable's top edge runs across to the last value column.
    if (top) DrawEdge(CellRange{d == 0 ? y_ + 1 : y_ + d, x_ + pos + 1, values_bottom, x_ + pos + 1}, 'l');
    else DrawEdge(CellRange{y_ + pos + 1, d == 0 ? x_ + 1 : x_ + d, y_ + pos + 1, right}, 't');
  }

  const auto& subs = catalog_->SubAxes(axis);
  if (subs.empty()) {
    // A leaf variable's element labels fill the header depth that remains, so all leaves end on
    // the same line. For example, top_depth 5, d 2 and a heading row give 5 − 3 − 1 = 1; the
    // result is never below 1.
    element_depth = top ? top_depth_ - (d + 1) - (column_headings_ ? 1 : 0) : side_depth_ - (d + 1);
    element_depth = std::max<std::int64_t>(element_depth, 1);
  }
  catalog_->ForEachLoopElement(axis, parent_heading, parent_has_values, [&](const tables_xml::LoopElement& e) {
    if (!e.shown) {
      // A hidden element still uses data positions when it has values, so the cursor skips them.
      if (e.has_values) data_cursor_ += static_cast<std::int64_t>(catalog_->HiddenElementWidth(axis));
      return;
    }
    const bool profile_top = top && profile_;
    const std::u16string text = exporter_.GetTextFromHtml(
        LabelOf(e.element, profile_top ? settings_.use_variable_labels : settings_.use_element_labels));
    const int at = static_cast<int>(position_);
    const int ew = static_cast<int>(element_width), ed = static_cast<int>(element_depth);
    const CellRange cell = top ? AddCell(at, d + 1, ew, ed, text, CellStyle::kElementTextTop)
                               : AddCell(d + 1, at, ed, ew, text, CellStyle::kElementTextSide);
    (void)sheet_->IgnoreNumberStoredAsText(cell);
    office::spreadsheet::FormatChange look;
    if (IsBaseElement(e.element)) look.bold = true;
    const int level = std::min(NetLevel(e.element), 8);
    if (level > 0) {
      // The level is capped at 8, and the font shrinks half a point per level from 8, never below
      // 4; level 3 gives 6.5 and is italic, as odd levels are. Only side labels indent.
      look.font_size = std::max(8.0 - level / 2.0, 4.0);
      look.italic = level % 2 == 1;
      if (!top) look.indent = level;
    }
    const office::Status looked = sheet_->Format(cell, look);
    // Refused looks keep the style's, unless a net's must be as asked.
    if (rules_.net_looks_required && level > 0) Check(looked, u"PopulateAxisTraverse");

    if (!subs.empty()) {
      // One recursion runs per sub-axis under this element's heading, and an element with sub-axes
      // records no leaf of its own.
      for (size_t k = 0; k < subs.size(); ++k) {
        const xml::Node sub =
            catalog_->SubAxisOfElement(axis, e.heading_index, k, Source(u"PopulateAxisTraverse"));
        PopulateAxisTraverse(sub, e.heading_index, e.has_values, top);
      }
      return;
    }
    if (top && column_headings_) {
      if (const auto id = e.heading.Attribute("HeadingId")) {
        // The heading takes the line just below the element label, which is line d + ed + 1.
        const CellRange heading = AddCell(at, d + ed + 1, ew, 1, *id, CellStyle::kElementTextTop);
        office::spreadsheet::FormatChange bold;
        bold.bold = true;
        (void)sheet_->Format(heading, bold);
      }
    }
    std::vector<LeafRecord>& leaves = top ? top_leaves_ : side_leaves_;
    LeafRecord record;
    // Only leaves with values take the next data position; the others get -1.
    record.data_index = e.has_values ? data_cursor_++ : -1;
    record.single_value = IsSingleValueHeading(e.heading);
    record.element = e.element;
    // Leaves beyond the measured count are not stored, yet leaf_slot_ still advances, so later
    // leaves never overwrite earlier ones.
    if (leaf_slot_ < leaves.size()) leaves[leaf_slot_] = record;
    ++leaf_slot_;
    // The next leaf starts after this leaf's rows or column.
    position_ += cells_per_leaf;
  });
}

}  // namespace tabulyx::excel
