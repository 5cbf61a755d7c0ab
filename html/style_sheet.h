// The pages' style sheet text: a built-in sheet of the presentation style or a custom sheet file.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "html/html_error.h"

namespace tabulyx::html {

// The built-in sheet of presentation style n is the deliverable's
// "STYLESHEET" resource kFirstSheetResourceId + n.
inline constexpr std::uint32_t kFirstSheetResourceId = 401;

// Finds a built-in sheet's text by resource id; nullopt when the
// deliverable has no such sheet.
using SheetResourceLookup = std::function<std::optional<std::u16string>(std::uint32_t id)>;

// The sheet text for the settings: the custom sheet at `css_location` when
// that is not empty (see ReadCustomSheet), else the built-in sheet of
// `presentation_style`. A style without a built-in sheet fails with E_FAIL
// and no message.
HtmlStatus GetCss(std::int32_t presentation_style, std::u16string_view css_location,
                  const SheetResourceLookup& lookup, std::u16string& text);

// Reads a custom sheet file (see DecodeSheetBytes). Fails with E_FAIL and
// message 2026 when the file does not exist, 2027 when it is empty, 2028
// when it is a folder, cannot be read or is big-endian UTF-16; the path is
// the insert.
HtmlStatus ReadCustomSheet(std::u16string_view path, std::u16string& text);

}  // namespace tabulyx::html
