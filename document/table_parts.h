// The smaller parts of a table: cell items, annotations, filters and per-table properties.
#pragma once
#include <cstdint>
#include <string_view>

#include "document/value_names.h"
#include "platform/com/variant.h"

namespace tabulyx::document {

// One statistic computed in every cell; its index is its place inside each cell.
struct CellItem {
  CellItemType type = CellItemType::kCount;
  std::int32_t decimals = -1;  // -1: not set
};

// A header or footer text of a table.
struct Annotation {
  AnnotationPosition position = AnnotationPosition::kTitleHeader;
  std::u16string_view text;  // mark-up; escaped when loaded if it was not well-formed
};

struct Filter {
  std::u16string_view name;
  std::u16string_view description;  // mark-up, normalised as Annotation::text
  std::u16string_view expression;
  std::u16string_view level;
};

// A setting overridden for one table ("ChartType", "ShowPercentSigns", ...).
struct Property {
  std::u16string_view name;
  std::uint16_t type = com::VT_EMPTY;  // variant type number as written
  std::u16string_view text;            // the value as written
  // The value converted to `type` under en-US rules; the text itself (a
  // string) when the type is missing or the text does not convert.
  com::Variant value;
};

}  // namespace tabulyx::document
