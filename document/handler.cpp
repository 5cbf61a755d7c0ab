// The load state's attribute texts and the element name test.
#include "document/handler.h"

#include "document/formatted_text.h"
#include "platform/com/bstr.h"

namespace tabulyx::document {

// Interns the value into the document's text pool, so the returned view points there and not at
// the reader's attribute buffer.
std::u16string_view LoadState::Text(const xml::SaxAttributes& attributes, std::u16string_view name) {
  const auto value = attributes.Find(name);
  return value ? document_.texts.Intern(*value) : std::u16string_view();
}

// NormaliseFormatted may return a view into scratch_, which the next call overwrites, so the
// result is interned at once.
std::u16string_view LoadState::Formatted(const xml::SaxAttributes& attributes, std::u16string_view name) {
  const auto value = attributes.Find(name);
  if (!value) return {};
  return document_.texts.Intern(NormaliseFormatted(*value, scratch_));
}

// Folds ASCII letters only, unlike model names, which go through CompareNamesIgnoreCase and its
// Unicode folding.
bool IsElement(std::u16string_view name, std::u16string_view expected) {
  return com::EqualsIgnoreAsciiCase(name, expected);
}

}  // namespace tabulyx::document
