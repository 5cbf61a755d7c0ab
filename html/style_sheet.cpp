// Choosing and reading the style sheet text.
#include "html/style_sheet.h"

#include "html/sheet_encoding.h"
#include "platform/fs/files.h"

namespace tabulyx::html {
namespace {

// Every sheet failure carries E_FAIL, with the path as the message's only insert.
HtmlError SheetError(std::uint32_t message_id, std::u16string_view path) {
  return HtmlError{com::E_FAIL, message_id, {std::u16string(path)}};
}

}  // namespace

// The checks run from cheapest to most specific: existence, folder, read, emptiness, then
// decoding. `text` is assigned only on success, so after a failure the caller's string is as it
// was.
HtmlStatus ReadCustomSheet(std::u16string_view path, std::u16string& text) {
  if (!fs::Exists(path)) return SheetError(kMsgCssNotFound, path);
  // A folder is no sheet; saying it is "empty" would mislead.
  if (fs::IsDirectory(path)) return SheetError(kMsgCssUnreadable, path);
  std::string bytes;
  if (!fs::ReadFile(path, bytes)) return SheetError(kMsgCssUnreadable, path);
  if (bytes.empty()) return SheetError(kMsgCssEmpty, path);
  std::optional<std::u16string> decoded = DecodeSheetBytes(bytes);
  if (!decoded) return SheetError(kMsgCssUnreadable, path);
  text = std::move(*decoded);
  return std::nullopt;
}

// A non-empty css_location wins even when a built-in style is set. Otherwise the resource id is
// the base plus the style, e.g. style 2 asks for 403. A negative style or an empty lookup fails
// before anything is asked.
HtmlStatus GetCss(std::int32_t presentation_style, std::u16string_view css_location,
                  const SheetResourceLookup& lookup, std::u16string& text) {
  if (!css_location.empty()) return ReadCustomSheet(css_location, text);
  if (presentation_style < 0 || !lookup) return HtmlError{};
  std::optional<std::u16string> sheet = lookup(kFirstSheetResourceId + static_cast<std::uint32_t>(presentation_style));
  if (!sheet) return HtmlError{};
  text = std::move(*sheet);
  return std::nullopt;
}

}  // namespace tabulyx::html
