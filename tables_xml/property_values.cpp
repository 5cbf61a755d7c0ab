// Reading settings by name from the Properties XML.
#include "tables_xml/property_values.h"

#include "platform/com/bstr.h"
#include "tables_xml/render_error.h"

namespace tabulyx::tables_xml {

PropertyValues::PropertyValues(std::u16string_view properties_xml, std::u16string source)
    : source_(std::move(source)) {
  const xml::ParseResult parsed = doc_.Load(properties_xml);
  if (!parsed) RaiseMacroError(source_, u"Failed to load properties XML: " + com::Widen(parsed.Describe()));
}

std::u16string PropertyValues::Text(std::string_view name) const {
  // Names are the exporter's own identifiers: no quote can end the literal.
  const xml::Node value = doc_.SelectSingleNode("/properties/property[name = '" + std::string(name) + "']/value");
  if (!value) RaiseMacroError(source_, u"Missing property " + InQuotes(com::Widen(name)));
  return value.Text();
}

}  // namespace tabulyx::tables_xml
