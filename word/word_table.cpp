// One table: its measures, the Word table at the insertion point and its
// top-left corner.
#include "word/word_table.h"

#include <algorithm>

#include "platform/com/bstr.h"
#include "tables_xml/xml_walk.h"
#include "word/bookmark_places.h"

namespace tabulyx::word {
namespace {

namespace wp = office::wordprocessing;
using tables_xml::ElementRule;
using tables_xml::FirstChildElement;
using tables_xml::NextSiblingElement;

std::uint64_t SaturatingAdd(std::uint64_t a, std::uint64_t b) {
  std::uint64_t sum;
  // Overflow saturates at UINT64_MAX instead of wrapping, so a huge leaf count stays huge and
  // fails the table size checks instead of turning into a small number that passes them.
  return __builtin_add_overflow(a, b, &sum) ? UINT64_MAX : sum;
}

std::uint64_t SaturatingMultiply(std::uint64_t a, std::uint64_t b) {
  std::uint64_t product;
  // Saturates like SaturatingAdd; a zero factor still gives 0.
  return __builtin_mul_overflow(a, b, &product) ? UINT64_MAX : product;
}

// Returns the first Axis with the given Name under any Axes child, or a null node, which LeafCount
// counts as 0 leaves.
xml::Node RootAxis(xml::Node table, const char* name) {
  for (xml::Node axes = FirstChildElement(table, "Axes"); axes; axes = NextSiblingElement(axes, "Axes")) {
    for (xml::Node axis = FirstChildElement(axes, "Axis"); axis; axis = NextSiblingElement(axis, "Axis")) {
      if (axis.AttributeEquals("Name", name)) return axis;
    }
  }
  return {};
}

// Whether an ElementHeadings below `node` has a Heading with a HeadingId.
bool HasHeadingId(xml::Node node) {
  for (xml::Node child = FirstChildElement(node); child; child = NextSiblingElement(child)) {
    if (child.IsElementNamed("Heading") && !child.AttributeOr("HeadingId").empty()) return true;
    // The search descends through every descendant, not only direct ElementHeadings children.
    if (HasHeadingId(child)) return true;
  }
  return false;
}

// Any Axis below `node` without sub-axes whose element headings carry an id.
bool LeafAxisHasHeadingIds(xml::Node node) {
  for (xml::Node child = FirstChildElement(node); child; child = NextSiblingElement(child)) {
    if (child.IsElementNamed("Axis")) {
      bool has_sub_axes = false;
      for (xml::Node subs = FirstChildElement(child, "SubAxes"); subs && !has_sub_axes;
           subs = NextSiblingElement(subs, "SubAxes"))
        has_sub_axes = static_cast<bool>(FirstChildElement(subs, "Axis"));
      if (!has_sub_axes) {
        for (xml::Node headings = FirstChildElement(child, "ElementHeadings"); headings;
             headings = NextSiblingElement(headings, "ElementHeadings"))
          if (HasHeadingId(headings)) return true;
      }
    }
    // Recursion goes on into every child, including axes with sub-axes, so leaf axes nested at any
    // depth are found.
    if (LeafAxisHasHeadingIds(child)) return true;
  }
  return false;
}

// A count as an int for the layout, where it can no longer overflow.
int Clamp(std::uint64_t value) { return static_cast<int>(std::min<std::uint64_t>(value, 1u << 30)); }

}  // namespace

std::uint64_t WordTable::LeafCount(xml::Node axis, ElementRule rule, bool root) {
  if (!axis) return 0;
  // One cache per rule, keyed by the raw node, because the shown and all-elements counts differ
  // for the same axis.
  auto& cache = leaf_counts_[static_cast<int>(rule)];
  if (!root) {
    if (auto found = cache.find(axis.raw()); found != cache.end()) return found->second;
  }
  // The root axis stands for one element; any other for its elements
  // under the rule, nets' sub-elements included.
  const std::uint64_t factor = root ? 1 : catalog_->ElementCount(axis, rule);
  const std::vector<xml::Node>& subs = catalog_->SubAxes(axis);
  std::uint64_t count = factor;
  if (!subs.empty()) {
    std::uint64_t below = 0;
    for (xml::Node sub : subs) below = SaturatingAdd(below, LeafCount(sub, rule, false));
    count = SaturatingMultiply(factor, below);
  }
  // Root counts are not cached, because the same node would count differently as a non-root axis.
  if (!root) cache.emplace(axis.raw(), count);
  return count;
}

bool WordTable::HasColumnHeaders(xml::Node table) const { return LeafAxisHasHeadingIds(table); }

void WordTable::Measure(xml::Node table) {
  table_ = table;
  // A new catalog for each table; the caches are cleared with it because their keys are nodes of
  // the previous table.
  catalog_.emplace(u"CWordTable.GetElementFromHeading", tables_xml::kMacroWording);
  for (auto& cache : leaf_counts_) cache.clear();
  side_ = RootAxis(table, "Side");
  top_ = RootAxis(table, "Top");
  top_depth_ = Clamp(catalog_->TreeDepth(top_));
  side_depth_ = Clamp(catalog_->TreeDepth(side_));
  top_width_ = LeafCount(top_, ElementRule::kShown, true);
  side_width_ = LeafCount(side_, ElementRule::kShown, true);
  top_total_width_ = LeafCount(top_, ElementRule::kAll, true);
  side_total_width_ = LeafCount(side_, ElementRule::kAll, true);
  // This is taken before the widths are raised to 1 below, so a table with no side leaves starts
  // its body cells at 1 instead of 0.
  const int first_body_cell = side_width_ == 0 ? 1 : 0;

  column_headers_ = HasColumnHeaders(table);
  // Heading ids on a leaf axis add one more top heading row.
  if (column_headers_) ++top_depth_;

  populated_ = table.AttributeEquals("IsPopulated", "true");
  profile_ = table.AttributeEquals("Type", "Profile");
  side_options_.clear();
  top_options_.clear();
  // Only a populated table gets these fixes; otherwise a zero width stays and CreateWordTable
  // reports the missing axis.
  if (populated_) {
    // A table without one of its axes still shows its single cell.
    if (top_width_ == 0) {
      top_width_ = 1;
      top_options_.assign(1, CellOption::kNormal);
    }
    if (side_width_ == 0) {
      side_width_ = 1;
      side_options_.assign(1, CellOption::kNormal);
    }
    if (top_total_width_ == 0) top_total_width_ = 1;
    if (side_total_width_ == 0) side_total_width_ = 1;
  }

  items_.clear();
  if (populated_) {
    for (xml::Node list = FirstChildElement(table, "CellItems"); list; list = NextSiblingElement(list, "CellItems")) {
      for (xml::Node item = FirstChildElement(list, "CellItem"); item; item = NextSiblingElement(item, "CellItem"))
        items_.push_back(item.AttributeOr("Type"));
    }
  }
  // There is always at least one item, and the count is capped at 2^20.
  n_items_ = items_.empty() ? 1 : static_cast<int>(std::min<size_t>(items_.size(), 1u << 20));

  // Sized for the table that can be made; larger ones get none.
  const int rows = Clamp(SaturatingAdd(static_cast<std::uint64_t>(top_depth_), side_width_));
  const int columns = Clamp(SaturatingAdd(static_cast<std::uint64_t>(side_depth_), top_width_));
  const bool fits = rows <= kMaxNumberOfRows && columns <= kMaxNumberOfColumns;
  // The per-row and per-column arrays have two spare slots, so indexes up to rows + 1 are in
  // range. When the table does not fit they are left empty, and At returns defaults.
  side_offset_.assign(fits ? static_cast<size_t>(rows) + 2 : 0, first_body_cell);
  side_leaf_type_.assign(fits ? static_cast<size_t>(rows) + 2 : 0, std::string());
  top_offset_.assign(static_cast<size_t>(top_depth_) + 2, side_depth_);
  top_leaf_type_.assign(fits ? static_cast<size_t>(columns) + 2 : 0, std::string());
  row_offset_ = 0;
  leaf_counter_ = 1;
}

wp::Table* WordTable::CreateWordTable() {
  // Without the Export bookmark nothing is inserted and no table is returned.
  if (!doc().BookmarkExists(kExport)) return nullptr;
  if (doc().BookmarkExists(kTmpMark)) (void)doc().DeleteBookmark(kTmpMark);
  SelectBookmark(doc(), kExport);
  (void)sel().TypeParagraph();
  (void)doc().AddBookmark(kTmpMark, sel().range());
  SelectBookmark(doc(), kExport);

  const std::uint64_t columns = SaturatingAdd(static_cast<std::uint64_t>(side_depth_), top_width_);
  const std::uint64_t rows = SaturatingAdd(static_cast<std::uint64_t>(top_depth_), side_width_);
  wp::Table* table = nullptr;
  const auto error_text = [this](const std::string& text) {
    (void)sel().TypeText(text);
    (void)sel().TypeParagraph();
    (void)sel().TypeParagraph();
  };
  // Columns are checked before rows, and both before the zero check, so an oversized table reports
  // size even when one axis is empty.
  if (columns > static_cast<std::uint64_t>(kMaxNumberOfColumns)) {
    error_text(context_.words.too_many_columns);
  } else if (rows > static_cast<std::uint64_t>(kMaxNumberOfRows)) {
    error_text(context_.words.too_many_rows);
  } else if (rows == 0 || columns == 0) {
    error_text(kErrNoTopOrSideAxis);
  } else {
    (void)doc().AddBookmark(kExport, sel().range());
    const wp::Span at = doc().FindBookmark(kExport)->span;
    // If the table cannot be made, null is returned and CreateNewTable writes no headings or
    // values.
    if (context_.version->GetNewTable(doc(), at, static_cast<int>(rows), static_cast<int>(columns), &table).ok()) {
      context_.version->AddPaddingToTable(*table);
      // Borders are single lines of width 4 when display_borders is set, and none otherwise; the
      // corner is adjusted later in MergeCorner.
      const wp::Border line = context_.properties->display_borders ? wp::Border{wp::LineStyle::Single, 4}
                                                                   : wp::Border{wp::LineStyle::None};
      for (auto& border : table->borders) border = line;
      table->shadow = false;
      table->SetAllowBreakAcrossPages(false);
    } else {
      table = nullptr;
    }
  }
  AddBookmarkOn(doc(), kExport, kTmpMark);
  return table;
}

void WordTable::MergeCorner() {
  // The merge happens only when both depths are positive and at least one is over 1. For example,
  // depths 2 and 1 merge cells (1,1) to (2,1), while 1 and 1 leave the corner alone.
  if (top_depth_ <= 0 || side_depth_ <= 0 || (top_depth_ <= 1 && side_depth_ <= 1)) return;
  wp::Cell* first = word_table_->CellAt(1, 1);
  wp::Cell* last = word_table_->CellAt(top_depth_, side_depth_);
  // A failed merge leaves the borders untouched.
  if (!first || !last || !word_table_->Merge(*first, *last).ok()) return;
  if (!context_.properties->display_borders) return;
  // The empty corner does not look like a cell: lines only where the
  // headings meet it.
  wp::Cell* corner = word_table_->CellAt(1, 1);
  if (!corner) return;
  const wp::Border none{wp::LineStyle::None};
  const wp::Border single{wp::LineStyle::Single, 4};
  corner->borders[wp::BorderIndex(wp::BorderSide::Left)] = none;
  corner->borders[wp::BorderIndex(wp::BorderSide::Top)] = none;
  corner->borders[wp::BorderIndex(wp::BorderSide::Right)] = single;
  corner->borders[wp::BorderIndex(wp::BorderSide::Bottom)] = single;
  corner->borders[wp::BorderIndex(wp::BorderSide::Horizontal)] = none;
  corner->borders[wp::BorderIndex(wp::BorderSide::Vertical)] = none;
}

void WordTable::CreateNewTable(xml::Node table) {
  // Cleared first so that no step uses the previous table's pointer if creation fails.
  word_table_ = nullptr;
  Measure(table);
  const WordProperties& properties = *context_.properties;
  // The header annotation is written at the export point before the table is inserted there.
  if (properties.display_annotations) WriteAnnotationBlock("Header");
  word_table_ = CreateWordTable();
  // The insertion point is already past the table: the footer follows it.
  if (properties.display_annotations) WriteAnnotationBlock("Footer");
  // The body is written only when a table exists and at least one axis has heading depth.
  if ((top_depth_ > 0 || side_depth_ > 0) && word_table_) {
    // Heading rows repeat on each page only when the top headings take more than one row.
    if (properties.repeat_top_axis && top_depth_ > 1) (void)word_table_->SetHeadingFormat(top_depth_, true);
    WriteTopHeadings();
    WriteSideHeadings();
    WriteValues(table);
    // The corner is merged last, after every cell has been addressed by its row and column number
    // on the unmerged grid.
    MergeCorner();
  }
  // The catalog is released here, so Measure must run again before LeafCount is used.
  catalog_.reset();
}

std::u16string WordTable::Label(xml::Node node, bool use_labels) const {
  // Reads the Label attribute when labels are used, and the Name attribute otherwise.
  return PlainText(context_, node.AttributeOr(use_labels ? "Label" : "Name"));
}

}  // namespace tabulyx::word
