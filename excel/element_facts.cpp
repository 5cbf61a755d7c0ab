// Element, heading and cell item facts.
#include "excel/element_facts.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "tables_xml/xml_walk.h"

namespace tabulyx::excel {

bool IsBaseElement(xml::Node element) {
  // A null element is never a base element.
  return element && (element.AttributeEquals("Type", "Base") || element.AttributeEquals("Type", "UnweightedBase"));
}

bool IsPercentageItemType(std::u16string_view type) {
  return type == u"ColPercent" || type == u"RowPercent" || type == u"TotalPercent" || type == u"CumColPercent" ||
         type == u"CumRowPercent";
}

bool IsSingleValueHeading(xml::Node heading) { return heading && heading.AttributeEquals("IsSingleValue", "true"); }

std::int32_t DecimalsOf(xml::Node node) {
  const std::optional<std::string> text = tables_xml::AttributeUtf8(node, "Decimals");
  if (!text || text->empty()) return -1;
  std::int32_t value = -1;
  // The whole text must parse: "2" gives 2, while "2.5", " 2" and "-1" all give -1.
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (error != std::errc() || end != text->data() + text->size() || value < 0) return -1;
  return value;
}

std::string DecimalFormat(std::int32_t decimals) {
  // The places are capped at 30: 3 gives "0.000", and 0 or a negative count gives "0".
  return decimals > 0 ? "0." + std::string(static_cast<size_t>(std::min(decimals, 30)), '0') : "0";
}

}  // namespace tabulyx::excel
