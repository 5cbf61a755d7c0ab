// GetTextFromHTML: the plain text of an HTML fragment, for chart titles
// and labels, which take no mark-up.
#pragma once
#include <string>
#include <string_view>

#include "platform/xml/dom.h"

namespace tabulyx::framework {

// The text content of `fragment` read as XML inside a root element
// (entities resolved, mark-up removed). A fragment without any of & < > " '
// comes back as it is, unparsed; one that is not well-formed (for example
// "a < b") comes back unchanged. `document` is the caller's, reused from
// call to call. Never fails.
std::u16string TextFromHtml(std::u16string_view fragment, xml::Document& document);

}  // namespace tabulyx::framework
