/*
 * Turns a number into the text a cell shows for a number format code. DisplayedNumber picks the
 * section for the value's sign, has FormatSection format the absolute value and adds the minus
 * sign itself when no negative section does; General, "@", and sections FormatSection does not
 * read fall back to General.
 */
#include "platform/office/spreadsheet/number_display.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/office/spreadsheet/cell_format.h"

namespace tabulyx::office::spreadsheet {
namespace {

// Excel's General in a cell: up to 11 characters of significant digits,
// scientific notation for very large and very small magnitudes.
std::string General(double value) {
  if (value == 0) return "0";
  if (!std::isfinite(value)) return "#NUM!";
  const double magnitude = std::fabs(value);
  char text[64];
  // 1.5e12 prints "1.50000E+12", trimmed below to "1.5E+12".
  if (magnitude >= 1e11 || magnitude < 1e-9) {
    std::snprintf(text, sizeof text, "%.5E", value);
    std::string s = text;
    // Trailing zeros of the mantissa go: 1.50000E+12 -> 1.5E+12.
    const size_t e = s.find('E');
    size_t end = e;
    while (end > 0 && s[end - 1] == '0') --end;
    if (end > 0 && s[end - 1] == '.') --end;
    s.erase(end, e - end);
    return s;
  }
  // Magnitudes under 1 count one digit; decimals fill up to ten digits: 123.456789012 has 3
  // digits, so 7 decimals give "123.4567890", trimmed to "123.456789".
  const int digits = magnitude >= 1 ? static_cast<int>(std::floor(std::log10(magnitude))) + 1 : 1;
  const int decimals = std::max(0, 10 - digits);
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string s = text;
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  return s == "-0" ? "0" : s;
}

// The sections of a format code, split at ";" outside quotes and escapes.
std::vector<std::string_view> Sections(std::string_view code) {
  std::vector<std::string_view> sections;
  size_t start = 0;
  bool quoted = false;
  for (size_t i = 0; i < code.size(); ++i) {
    // Quotes toggle and a backslash skips the next character, so "0\;0" stays one section while
    // "0;-0" gives two.
    if (code[i] == '"') quoted = !quoted;
    else if (!quoted && code[i] == '\\') ++i;
    else if (!quoted && code[i] == ';') {
      sections.push_back(code.substr(start, i - start));
      start = i + 1;
    }
  }
  sections.push_back(code.substr(start));
  return sections;
}

// Formats |value| by one section; false when the section is not a number
// format this understands (dates, say).
bool FormatSection(double value, std::string_view section, std::string& out) {
  std::string prefix, suffix;
  int integer_zeros = 0, decimals = 0, scale_commas = 0, exponent_digits = 0;
  bool grouping = false, percent = false, scientific = false, seen_digit = false, after_point = false;
  // Commas right after an integer placeholder: grouping when another
  // placeholder follows, scaling by a thousand each otherwise.
  int pending_commas = 0;
  for (size_t i = 0; i < section.size(); ++i) {
    const char c = section[i];
    const bool placeholder = c == '0' || c == '#' || c == '?';
    // In "#,##0," the first comma, followed by a placeholder, turns on grouping; the last has none
    // after it and divides by 1000, so 1234567 shows "1,235".
    if (c == ',' && seen_digit && !after_point && !scientific) {
      ++pending_commas;
      continue;
    }
    if (placeholder && !after_point && !scientific) {
      if (pending_commas > 0) grouping = true;
    } else {
      scale_commas += pending_commas;
    }
    pending_commas = 0;
    // Literals before the first placeholder or point go to prefix, later ones to suffix.
    std::string& literal = seen_digit ? suffix : prefix;
    if (c == '"') {
      const size_t end = section.find('"', i + 1);
      literal += section.substr(i + 1, end == std::string_view::npos ? std::string_view::npos : end - i - 1);
      if (end == std::string_view::npos) break;
      i = end;
    } else if (c == '\\' && i + 1 < section.size()) {
      literal += section[++i];
    } else if (c == '[') {
      // Bracketed parts such as colours or conditions are skipped; an unclosed bracket ends the
      // section.
      const size_t end = section.find(']', i);
      if (end == std::string_view::npos) break;
      i = end;
    } else if (c == '_') {
      // "_" leaves one space in place of the character after it, which is skipped; "*" skips its
      // fill character.
      literal += ' ';
      ++i;
    } else if (c == '*') {
      ++i;
    } else if (placeholder) {
      if (scientific) {
        ++exponent_digits;
      } else {
        seen_digit = true;
        if (after_point) ++decimals;
        else if (c == '0') ++integer_zeros;
      }
    } else if (c == '.' && !after_point && !scientific) {
      after_point = true;
      seen_digit = true;
    } else if (c == '%') {
      percent = true;
      literal += '%';
    } else if ((c == 'E' || c == 'e') && seen_digit && i + 1 < section.size() &&
               (section[i + 1] == '+' || section[i + 1] == '-')) {
      // Placeholders after E+ or E- count exponent digits; the sign is skipped and later taken
      // from the exponent itself.
      scientific = true;
      ++i;
    } else if (std::string_view("yYmMdDhHsS").find(c) != std::string_view::npos) {
      // The caller then falls back to General.
      return false;  // a date or time
    } else {
      literal += c;
    }
  }
  scale_commas += pending_commas;
  // A section without placeholders shows only its literal text, such as a quoted word for zero.
  if (!seen_digit) {
    out = prefix;
    return true;
  }
  double v = value;
  if (percent) v *= 100;
  // Scaling commas divide after any percent multiply.
  for (int i = 0; i < scale_commas; ++i) v /= 1000;
  char text[400];
  std::string number;
  if (scientific) {
    std::snprintf(text, sizeof text, "%.*E", decimals, v);
    number = text;
    const size_t e = number.find('E');
    std::string mantissa = number.substr(0, e);
    int exponent = std::atoi(number.c_str() + e + 1);
    std::string exp_text = std::to_string(std::abs(exponent));
    while (static_cast<int>(exp_text.size()) < exponent_digits) exp_text.insert(exp_text.begin(), '0');
    number = mantissa + "E" + (exponent < 0 ? "-" : "+") + exp_text;
  } else {
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    number = text;
    std::string integer = number.substr(0, number.find('.'));
    std::string fraction = number.find('.') == std::string::npos ? "" : number.substr(number.find('.'));
    // A lone 0 integer is dropped unless a "0" placeholder asks for it: 0.5 with "#.00" shows
    // ".50".
    if (integer == "0" && integer_zeros == 0) integer.clear();
    while (static_cast<int>(integer.size()) < integer_zeros) integer.insert(integer.begin(), '0');
    if (grouping) {
      // Inserts from the right every three digits: "1234567" becomes "1,234,567".
      for (int at = static_cast<int>(integer.size()) - 3; at > 0; at -= 3) integer.insert(static_cast<size_t>(at), ",");
    }
    number = integer + fraction;
  }
  out = prefix + number + suffix;
  return true;
}

}  // namespace

std::string DisplayedNumber(double value, std::string_view code) {
  if (code.empty() || IsGeneralFormat(code) || code == "@") return General(value);
  const std::vector<std::string_view> sections = Sections(code);
  std::string_view section = sections[0];
  bool sign = value < 0;
  if (value < 0 && sections.size() >= 2) {
    section = sections[1];
    sign = false;  // the negative section writes its own sign, if any
  } else if (value == 0 && sections.size() >= 3) {
    // Zero takes the third section only when there are three or more; otherwise the first.
    section = sections[2];
  }
  // A General section keeps General's digits, with the sign added here.
  if (IsGeneralFormat(section)) return (sign ? "-" : "") + General(std::fabs(value));
  std::string out;
  // Sections FormatSection cannot read show the value in General, sign included.
  if (!FormatSection(std::fabs(value), section, out)) return General(value);
  // A value that rounds to zero shows no minus sign.
  if (sign && out.find_first_of("123456789") != std::string::npos) out.insert(out.begin(), '-');
  return out;
}

}  // namespace tabulyx::office::spreadsheet
