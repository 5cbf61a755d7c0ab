// Element classes of the charts.
#include "excel/charts/chart_elements.h"

#include <array>
#include <charconv>

#include "tables_xml/xml_walk.h"

namespace tabulyx::excel {
namespace {

// Type lists matched exactly and case-sensitively against the Type attribute.
constexpr std::array<std::string_view, 3> kCategoryTypes = {"Category", "Combine", "Expression"};
constexpr std::array<std::string_view, 15> kSpecialTypes = {
    "Mean",     "StdDev", "StdErr", "SampleVar", "Sum",          "Minimum", "Maximum", "Median",
    "Percentile", "Mode", "Derived", "OtherDerived", "Numeric", "Total",   "SubTotal"};

// An element without a Type attribute matches no list.
template <size_t N>
bool TypeIsOneOf(xml::Node element, const std::array<std::string_view, N>& types) {
  const std::optional<std::string> type = tables_xml::AttributeUtf8(element, "Type");
  if (!type) return false;
  for (std::string_view t : types) {
    if (*type == t) return true;
  }
  return false;
}

}  // namespace

// A null node is never chartable; absent attributes count as shown and with values, so only a
// literal "false" excludes.
bool IsChartable(xml::Node element) {
  return element && !element.AttributeEquals("ShownOnTable", "false") &&
         !element.AttributeEquals("HasCellValues", "false");
}

bool IsChartableFor(ChartKind kind, xml::Node element) {
  if (!IsChartable(element)) return false;
  // Special charts use the special list, so "Total" and "SubTotal" never count as categories.
  return kind == ChartKind::kCategory ? TypeIsOneOf(element, kCategoryTypes) : TypeIsOneOf(element, kSpecialTypes);
}

}  // namespace tabulyx::excel
