// A mark-up fragment made a document: the fragment inside one root element
// "<root>", so that text with any number of top-level elements parses as XML.
#pragma once
#include <string>
#include <string_view>

namespace tabulyx::xml {

// "<root>" + fragment + "</root>".
inline std::u16string WrapInRoot(std::u16string_view fragment) {
  std::u16string wrapped;
  wrapped.reserve(fragment.size() + 13);
  wrapped += u"<root>";
  wrapped += fragment;
  wrapped += u"</root>";
  return wrapped;
}

}  // namespace tabulyx::xml
