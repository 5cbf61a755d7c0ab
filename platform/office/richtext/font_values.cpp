// Reading colours, sizes and inline styles.
#include "platform/office/richtext/font_values.h"

#include <array>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/com/bstr.h"

namespace tabulyx::office::richtext {
namespace {

constexpr std::array<std::pair<std::u16string_view, std::uint32_t>, 18> kNamedColors{{
    {u"black", 0x000000}, {u"silver", 0xC0C0C0}, {u"gray", 0x808080},  {u"grey", 0x808080},
    {u"white", 0xFFFFFF}, {u"maroon", 0x800000}, {u"red", 0xFF0000},   {u"purple", 0x800080},
    {u"fuchsia", 0xFF00FF}, {u"green", 0x008000}, {u"lime", 0x00FF00}, {u"olive", 0x808000},
    {u"yellow", 0xFFFF00}, {u"navy", 0x000080},  {u"blue", 0x0000FF},  {u"teal", 0x008080},
    {u"aqua", 0x00FFFF},  {u"orange", 0xFFA500},
}};

// Points of FONT SIZE 1 to 7 (x-small to xxx-large: 10, 13, 16, 18, 24, 32, 48 px).
constexpr std::array<double, 7> kFontSizePoints{7.5, 10, 12, 13.5, 18, 24, 36};
// The points an em size is taken against when no size is set yet.
constexpr double kDefaultPoints = 12;

bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f'; }

std::u16string_view Trim(std::u16string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Takes any count of hex digits; callers pass 3 or 6, and 6 digits stay within 24 bits.
std::optional<std::uint32_t> Hex(std::u16string_view digits) {
  std::uint32_t value = 0;
  for (char16_t c : digits) {
    int d = com::HexDigitValue(c);
    if (d < 0) return std::nullopt;
    value = value * 16 + static_cast<std::uint32_t>(d);
  }
  return value;
}

// A decimal number at the start of `text` ("12.5pt" gives 12.5 and "pt").
std::optional<double> LeadingNumber(std::u16string_view text, std::u16string_view& rest) {
  std::string ascii;
  // Only digits and dots are read, with no sign: ".5pt" gives 0.5 with "pt" left, and "-2px" gives
  // nullopt.
  size_t i = 0;
  while (i < text.size() && ((text[i] >= u'0' && text[i] <= u'9') || text[i] == u'.')) ascii += char(text[i++]);
  if (ascii.empty() || ascii == ".") return std::nullopt;
  rest = text.substr(i);
  return std::strtod(ascii.c_str(), nullptr);
}

void ApplyProperty(std::u16string_view name, std::u16string_view value, RunFont& font) {
  std::u16string v = com::AsciiLowered(value);
  if (name == u"font-weight") {
    // Numeric weights count only as whole hundreds: "700" sets bold, "400" clears it, and "550"
    // changes nothing.
    if (v == u"bold" || v == u"bolder") font.bold = true;
    else if (v == u"normal" || v == u"lighter") font.bold = false;
    else if (v.size() == 3 && v[1] == u'0' && v[2] == u'0' && v[0] >= u'1' && v[0] <= u'9') font.bold = v[0] >= u'6';
  } else if (name == u"font-style") {
    if (v == u"italic" || v == u"oblique") font.italic = true;
    else if (v == u"normal") font.italic = false;
  } else if (name == u"text-decoration" || name == u"text-decoration-line") {
    // Both can be set at once ("underline line-through"). Only "none" clears them, and other
    // values leave earlier settings alone.
    const bool underline = v.find(u"underline") != std::u16string::npos;
    const bool strike = v.find(u"line-through") != std::u16string::npos;
    if (underline) font.underline = true;
    if (strike) font.strike = true;
    if (v == u"none") font.underline = font.strike = false;
  } else if (name == u"vertical-align") {
    if (v == u"super") font.position = TextPosition::Superscript;
    else if (v == u"sub") font.position = TextPosition::Subscript;
    else if (v == u"baseline") font.position = TextPosition::Baseline;
  } else if (name == u"color") {
    if (auto color = ParseColor(v)) font.color = color;
  } else if (name == u"font-family") {
    // Reads the unlowered value so the family keeps its case.
    if (std::u16string family = FirstFontFamily(value); !family.empty()) font.name = family;
  } else if (name == u"font-size") {
    std::u16string_view unit;
    auto number = LeadingNumber(v, unit);
    if (!number || *number <= 0) return;
    // px is 0.75 pt, so 16px gives 12 pt. em scales the size set so far, or 12 pt, so 1.5em gives
    // 18 pt when none is set. Other units and non-positive numbers leave the size alone.
    if (unit == u"pt") font.size = *number;
    else if (unit == u"px") font.size = *number * 0.75;
    else if (unit == u"em") font.size = *number * (font.size > 0 ? font.size : kDefaultPoints);
  }
}

}  // namespace

std::optional<std::uint32_t> ParseColor(std::u16string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == u'#') {
    text.remove_prefix(1);
    // Each of three digits is doubled: "#abc" gives r 0xA, which times 0x11 is 0xAA, so the result
    // is 0xAABBCC. After '#', any length other than 3 or 6 gives nullopt.
    if (text.size() == 3) {
      auto short_form = Hex(text);
      if (!short_form) return std::nullopt;
      std::uint32_t r = (*short_form >> 8) & 0xF, g = (*short_form >> 4) & 0xF, b = *short_form & 0xF;
      return (r * 0x11) << 16 | (g * 0x11) << 8 | (b * 0x11);
    }
    return text.size() == 6 ? Hex(text) : std::nullopt;
  }
  // Six hex digits are taken without '#'; a name such as "orange" fails as hex and reaches the
  // table.
  if (text.size() == 6)
    if (auto value = Hex(text)) return value;
  for (const auto& [name, value] : kNamedColors)
    if (com::EqualsIgnoreAsciiCase(text, name)) return value;
  return std::nullopt;
}

std::optional<double> FontSizeToPoints(std::u16string_view text) {
  text = Trim(text);
  int sign = 0;
  if (!text.empty() && (text.front() == u'+' || text.front() == u'-')) {
    sign = text.front() == u'+' ? 1 : -1;
    text.remove_prefix(1);
  }
  int number = 0;
  // Reading stops once the number reaches 100, which keeps it from overflowing, and anything after
  // the digits ("3px") is ignored.
  size_t i = 0;
  while (i < text.size() && text[i] >= u'0' && text[i] <= u'9' && number < 100) number = number * 10 + (text[i++] - u'0');
  // No digit at all, as in "+" or "big", gives nullopt.
  if (i == 0) return std::nullopt;
  // A signed size is relative to 3: "+2" gives 5 (18 pt), and "-5" gives -2, which is clamped to 1
  // (7.5 pt). An unsigned "0" is clamped to 1 as well.
  int size = sign == 0 ? number : 3 + sign * number;
  size = size < 1 ? 1 : size > 7 ? 7 : size;
  return kFontSizePoints[static_cast<size_t>(size - 1)];
}

void ApplyStyle(std::u16string_view style, RunFont& font) {
  size_t pos = 0;
  while (pos < style.size()) {
    // Declarations are split at ';'. One without ':' is skipped, names are trimmed and lowered,
    // and a "!important" tail is cut from the value.
    size_t end = style.find(u';', pos);
    if (end == std::u16string_view::npos) end = style.size();
    std::u16string_view declaration = style.substr(pos, end - pos);
    pos = end + 1;
    size_t colon = declaration.find(u':');
    if (colon == std::u16string_view::npos) continue;
    std::u16string name = com::AsciiLowered(Trim(declaration.substr(0, colon)));
    std::u16string_view value = Trim(declaration.substr(colon + 1));
    if (size_t important = value.find(u'!'); important != std::u16string_view::npos)
      value = Trim(value.substr(0, important));
    ApplyProperty(name, value, font);
  }
}

std::u16string FirstFontFamily(std::u16string_view families) {
  // Only the first family counts: "'My Font', serif" gives My Font. A matching pair of quotes is
  // removed, and a list without a comma is taken whole.
  std::u16string_view first = Trim(families.substr(0, families.find(u',')));
  if (first.size() >= 2 && (first.front() == u'\'' || first.front() == u'"') && first.back() == first.front())
    first = Trim(first.substr(1, first.size() - 2));
  return std::u16string(first);
}

}  // namespace tabulyx::office::richtext
