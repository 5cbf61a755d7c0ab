// One table laid out for writing.
#include "text/table_layout.h"

#include <algorithm>
#include <cstdint>

#include "tables_xml/axis_catalog.h"
#include "text/quote.h"
#include "tables_xml/render_error.h"
#include "text/top_axis_layout.h"
#include "tables_xml/xml_walk.h"

namespace tabulyx::text {

using tables_xml::AxisCatalog;
using tables_xml::DecimalText;
using tables_xml::ElementRule;
using tables_xml::FirstChildElement;
using tables_xml::InQuotes;
using tables_xml::NextSiblingElement;
using tables_xml::RaiseRenderError;
namespace {

constexpr std::u16string_view kTableSource = u"CTable::RenderTable";

// Nested axes multiply their elements, so a small document can describe a
// table of astronomical size; far beyond any real report, these stop it.
constexpr std::uint64_t kMaxAxisPositions = 1'000'000;
// A populated table's cells are columns times rows times cell items, and CheckSize compares that
// product with this limit.
constexpr std::uint64_t kMaxCells = 20'000'000;

// Axes that carry column identifiers: innermost variables with a heading id.
constexpr const char* kColumnIdAxes =
    "descendant::Axis[(count(descendant::SubAxes) = 0) and "
    "(count(descendant::ElementHeadings//Heading[@HeadingId != '']) > 0)]";

// Searches only the direct Axis children of each Axes child, and the first one with the wanted
// Name wins; the result is a null node when none has it.
xml::Node RootAxis(xml::Node table, std::string_view name) {
  for (xml::Node axes = FirstChildElement(table, "Axes"); axes; axes = NextSiblingElement(axes, "Axes")) {
    for (xml::Node axis = FirstChildElement(axes, "Axis"); axis; axis = NextSiblingElement(axis, "Axis")) {
      if (axis.AttributeEquals("Name", name)) return axis;
    }
  }
  return xml::Node();
}

// Counts CellItem children over all CellItems lists; the count can be 0, and LayOutTable raises it
// to 1.
std::size_t CountCellItems(xml::Node table) {
  std::size_t count = 0;
  for (xml::Node items = FirstChildElement(table, "CellItems"); items; items = NextSiblingElement(items, "CellItems")) {
    for (xml::Node item = FirstChildElement(items, "CellItem"); item; item = NextSiblingElement(item, "CellItem")) {
      ++count;
    }
  }
  return count;
}

// Annotation positions in reading order, with the slot each fills.
struct AnnotationSlot {
  const char* position;
  bool footer;
  std::size_t slot;  // 0 title, 1 left, 2 center, 3 right
};
// Headers are listed left, then right, then center, yet each goes to its own slot, so the arrays
// hold title, left, center, right.
constexpr AnnotationSlot kAnnotationSlots[] = {
    {"TitleHeader", false, 0}, {"LeftHeader", false, 1},   {"RightHeader", false, 3},
    {"CenterHeader", false, 2}, {"TitleFooter", true, 0},  {"LeftFooter", true, 1},
    {"CenterFooter", true, 2}, {"RightFooter", true, 3},
};

void ReadAnnotations(xml::Node table, std::u16string_view table_name, TableLayout& layout) {
  for (const AnnotationSlot& slot : kAnnotationSlots) {
    xml::Node found;
    // The first Annotations list that has the position wins, and within it the first matching
    // annotation.
    for (xml::Node list = FirstChildElement(table, "Annotations"); list && !found;
         list = NextSiblingElement(list, "Annotations")) {
      for (xml::Node a = FirstChildElement(list, "Annotation"); a; a = NextSiblingElement(a, "Annotation")) {
        if (a.AttributeEquals("Position", slot.position)) {
          found = a;
          break;
        }
      }
    }
    // Positions are ASCII, so widening each char gives the text used in messages.
    const std::u16string position(slot.position, slot.position + std::char_traits<char>::length(slot.position));
    if (!found) {
      RaiseRenderError(kTableSource, u"The table " + InQuotes(table_name) +
                                         u" has no annotation at position " + InQuotes(position));
    }
    const std::optional<std::u16string> text = found.Attribute("Text");
    // An empty Text is accepted and gives a quoted empty field; only an absent attribute raises.
    if (!text) {
      RaiseRenderError(kTableSource, u"The annotation at position " + InQuotes(position) + u" of the table " +
                                         InQuotes(table_name) + u" has no Text attribute");
    }
    (slot.footer ? layout.footer : layout.header)[slot.slot] = Quoted(*text);
  }
}

// Leaf positions the visits of a root axis can record, at most `limit`.
std::uint64_t PositionBound(xml::Node root, AxisCatalog& catalog, std::u16string_view source,
                            std::uint64_t limit) {
  if (!root) return 1;  // the stand-in position
  // Each sub-axis count and the running sum are clamped to limit, so nothing overflows: with limit
  // 1,000,001, sub-axes of 600,000 and 700,000 give 1,000,001, which the caller reads as too many.
  std::uint64_t total = 0;
  catalog.ForEachHeadedSubAxis(root, source, [&](xml::Node sub) {
    total = std::min(total + std::min(catalog.LeafCount(sub, ElementRule::kAll), limit), limit);
  });
  return total;
}

void CheckSize(xml::Node top, xml::Node side, AxisCatalog& catalog, std::size_t cell_items, bool populated,
               std::u16string_view table_name) {
  constexpr std::uint64_t kOver = kMaxAxisPositions + 1;
  const std::uint64_t columns = PositionBound(top, catalog, u"CTable::PopulateAxes", kOver);
  const std::uint64_t rows = PositionBound(side, catalog, u"CTable::PopulateFlatAxis", kOver);
  std::uint64_t cells = 0;
  // Cells are checked only for a populated table, and the product is checked for overflow at each
  // step: 5,000 columns by 5,000 rows by one item is 25,000,000, which is over the limit.
  const bool too_many_cells = populated && (__builtin_mul_overflow(columns, rows, &cells) ||
                                            __builtin_mul_overflow(cells, cell_items, &cells) ||
                                            cells > kMaxCells);
  // The axis limits apply whether or not the table is populated.
  if (columns > kMaxAxisPositions || rows > kMaxAxisPositions || too_many_cells) {
    RaiseRenderError(kTableSource, u"The table " + InQuotes(table_name) + u" is too large to write: at most " +
                                       DecimalText(kMaxAxisPositions) + u" rows or columns and " +
                                       DecimalText(kMaxCells) + u" cells are allowed");
  }
}

}  // namespace

TableLayout LayOutTable(xml::Node table, const TextSettings& settings) {
  TableLayout layout;
  const std::u16string table_name = table.AttributeOr("Name");
  // Only the exact text true counts as populated; an unpopulated table keeps one cell item and
  // gets no values.
  const bool populated = table.AttributeEquals("IsPopulated", "true");
  const xml::Node top = RootAxis(table, "Top");
  const xml::Node side = RootAxis(table, "Side");
  if (populated) layout.cell_items = std::max<std::size_t>(CountCellItems(table), 1);

  // One catalog serves the size check and both axis layouts.
  AxisCatalog catalog(u"CTable::GetElementFromHeading");
  // The size check comes before annotations and layout, so a huge table is refused before any row
  // is built.
  CheckSize(top, side, catalog, layout.cell_items, populated, table_name);
  if (settings.display_annotations) ReadAnnotations(table, table_name, layout);

  // True when any innermost axis has a heading with a non-empty HeadingId.
  const bool include_column_ids = static_cast<bool>(table.SelectSingleNode(kColumnIdAxes));
  TopAxisLayout top_layout =
      LayOutTopAxis(top, catalog, settings, table.AttributeEquals("Type", "Profile"), include_column_ids);
  SideAxisLayout side_layout = LayOutSideAxis(side, catalog, settings);
  layout.top_lines = std::move(top_layout.lines);
  layout.side_items = std::move(side_layout.items);
  // has_side follows the axis itself, so a side with no headed sub-axes writes no rows at all, not
  // even an unlabelled one.
  layout.has_side = static_cast<bool>(side);

  if (populated) {
    // A missing axis still has one position, so its cells are read once.
    if (!side) side_layout.options.SetStandIn(CellOption::kNormal);
    if (!top) top_layout.options.SetStandIn(CellOption::kNormal);
    // Values are built last, once both option lists are complete, with the counted cell items.
    layout.values.emplace(table, side_layout.options, top_layout.options, layout.cell_items);
  }
  return layout;
}

}  // namespace tabulyx::text
