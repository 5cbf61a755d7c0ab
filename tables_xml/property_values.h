// The settings document as the macro-style renderers read it: the text of
// "/properties/property[name = 'X']/value".
#pragma once
#include <string>
#include <string_view>

#include "platform/xml/dom.h"

namespace tabulyx::tables_xml {

class PropertyValues {
 public:
  // Loads the Properties XML; a document that does not parse raises the
  // macro error (`source`, "Failed to load properties XML: " + reason).
  PropertyValues(std::u16string_view properties_xml, std::u16string source);

  // The text of the property's value. A property that is missing raises the
  // macro error (`source`, "Missing property 'name'"): the host always
  // passes its whole settings document.
  std::u16string Text(std::string_view name) const;
  // True for any value text other than "0" (booleans are stored as -1 and 0).
  bool Flag(std::string_view name) const { return Text(name) != u"0"; }

 private:
  xml::Document doc_;
  std::u16string source_;
};

}  // namespace tabulyx::tables_xml
