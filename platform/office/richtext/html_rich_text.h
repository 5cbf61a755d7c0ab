// HTML to formatted text, as paste-special of "HTML Format" turns mark-up
// into cells or paragraphs: each line break (br) and each block (p, div,
// li, headings, table rows, ...) starts a new line; b/strong, i/em, u/ins,
// s/strike/del, sup/sub, the FONT element (FACE, SIZE 1-7, COLOR) and
// inline styles format runs;
// entities are resolved and white space collapses as a browser shows it.
// Unknown elements keep their text; script, style and title contents are
// dropped. Broken mark-up never fails: it is read as browsers read it.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/office/richtext/rich_text.h"

namespace tabulyx::office {

// The lines of an HTML fragment. Empty lines between breaks are kept; a
// line break at the very end adds none. Empty mark-up gives no lines.
RichText HtmlToRichText(std::u16string_view html);

// The lines of the fragment of an "HTML Format" clipboard payload (UTF-8);
// nullopt when the payload has no fragment.
std::optional<RichText> RichTextFromHtmlFormat(std::string_view payload);

}  // namespace tabulyx::office
