// UTF-8 <-> UTF-16 conversion, written out because it sits on every hot path
// (each attribute and every output field passes through it).
#include "platform/com/bstr.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tabulyx::com {
namespace {

// Stands in for each byte that cannot be decoded, and for each unpaired surrogate.
constexpr char16_t kReplacement = 0xFFFD;

}  // namespace

std::u16string Widen(std::string_view s) {
  // One UTF-16 unit never takes fewer bytes in UTF-8: size the result once
  // and write through a pointer (this runs for every attribute of a report).
  std::u16string out(s.size(), u'\0');
  // Each input byte yields at most one unit, except a 4-byte sequence, which yields two. The
  // output is shrunk to what was written at the end.
  char16_t* o = out.data();
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const auto* end = p + s.size();
  while (p < end) {
#if defined(__SSE2__)
    // Whole reports come this way and are nearly all ASCII mark-up: sixteen
    // ASCII bytes are widened at once.
    while (end - p >= 16) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      // A set high bit in any of the sixteen bytes drops to the byte-by-byte path; the fast path
      // is tried again after that byte.
      if (_mm_movemask_epi8(v) != 0) break;
      // Interleaving with zero bytes makes each byte the low half of a 16-bit unit: bytes 0–7 go
      // to o[0..7] and bytes 8–15 to o[8..15].
      _mm_storeu_si128(reinterpret_cast<__m128i*>(o), _mm_unpacklo_epi8(v, _mm_setzero_si128()));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 8), _mm_unpackhi_epi8(v, _mm_setzero_si128()));
      p += 16;
      o += 16;
    }
    // Needed because the code below reads *p.
    if (p == end) break;
#endif
    unsigned char c = *p;
    if (c < 0x80) {
      *o++ = c;
      ++p;
      continue;
    }
    int len = 0;
    char32_t cp = 0;
    char32_t min = 0;
    // The lead byte fixes the length and the smallest code point allowed for it. An overlong form
    // such as C0 80 decodes to 0, which is below 0x80, and is replaced.
    if ((c & 0xE0) == 0xC0) { len = 2; cp = c & 0x1F; min = 0x80; }
    else if ((c & 0xF0) == 0xE0) { len = 3; cp = c & 0x0F; min = 0x800; }
    else if ((c & 0xF8) == 0xF0) { len = 4; cp = c & 0x07; min = 0x10000; }
    else { *o++ = kReplacement; ++p; continue; }
    // In a truncated sequence only the lead byte is replaced here; each of its continuation bytes
    // is replaced in turn on later passes.
    if (end - p < len) { *o++ = kReplacement; ++p; continue; }
    bool ok = true;
    for (int i = 1; i < len; ++i) {
      if ((p[i] & 0xC0) != 0x80) { ok = false; break; }
      cp = (cp << 6) | (p[i] & 0x3F);
    }
    // On any failure only the lead byte is consumed. For E2 28 A1 the output is U+FFFD, '(', then
    // U+FFFD.
    if (!ok || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      *o++ = kReplacement;
      ++p;
      continue;
    }
    if (cp < 0x10000) {
      *o++ = static_cast<char16_t>(cp);
    } else {
      // U+1F600 becomes 0xF600, then the high unit 0xD800+0x3D = D83D and the low unit
      // 0xDC00+0x200 = DE00.
      cp -= 0x10000;
      *o++ = static_cast<char16_t>(0xD800 + (cp >> 10));
      *o++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
    p += len;
  }
  out.resize(static_cast<size_t>(o - out.data()));
  return out;
}

void AppendNarrow(std::string& out, std::u16string_view s) {
  // At most three bytes per unit (a surrogate pair: four bytes for two).
  const size_t start = out.size();
  // Three bytes per unit is the worst case: a lone surrogate becomes U+FFFD, which takes three
  // bytes.
  out.resize(start + 3 * s.size());
  char* o = out.data() + start;
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t cp = s[i];
    if (cp < 0x80) {
      *o++ = static_cast<char>(cp);
      continue;
    }
    // A high surrogate followed by a low one combines: D83D DE00 gives 0x10000 + (0x3D << 10) +
    // 0x200 = 0x1F600, and both units are consumed.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = kReplacement;
    }
    if (cp < 0x800) {
      *o++ = static_cast<char>(0xC0 | (cp >> 6));
      *o++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      *o++ = static_cast<char>(0xE0 | (cp >> 12));
      *o++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      *o++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      *o++ = static_cast<char>(0xF0 | (cp >> 18));
      *o++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      *o++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      *o++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  // Shrinks the worst-case size down to the bytes actually written.
  out.resize(static_cast<size_t>(o - out.data()));
}

std::string Narrow(std::u16string_view s) {
  std::string out;
  // Reserves one byte per unit, which fits ASCII text; AppendNarrow grows the string as needed.
  out.reserve(s.size());
  AppendNarrow(out, s);
  return out;
}

// Only A–Z change; every other unit, letter or not, is returned as is.
char16_t AsciiLower(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }

std::u16string AsciiLowered(std::u16string_view text) {
  std::u16string out(text);
  for (auto& c : out) c = AsciiLower(c);
  return out;
}

int HexDigitValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

std::optional<std::uint32_t> ParseHexNumber(std::u16string_view text) {
  // Eight digits at most, so the value fits in 32 bits; a sign, a "0x" prefix or spaces make it
  // nullopt.
  if (text.empty() || text.size() > 8) return std::nullopt;
  std::uint32_t number = 0;
  for (char16_t c : text) {
    int digit = HexDigitValue(c);
    if (digit < 0) return std::nullopt;
    number = (number << 4) | static_cast<std::uint32_t>(digit);
  }
  return number;
}

bool EqualsIgnoreAsciiCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

bool EqualsIgnoreCase(std::u16string_view a, std::u16string_view b) {
  UErrorCode status = U_ZERO_ERROR;
  // ICU compares the two strings by full default case folding; an ICU error counts as not equal.
  int32_t r = u_strCaseCompare(reinterpret_cast<const UChar*>(a.data()), static_cast<int32_t>(a.size()),
                               reinterpret_cast<const UChar*>(b.data()), static_cast<int32_t>(b.size()),
                               U_FOLD_CASE_DEFAULT, &status);
  return U_SUCCESS(status) && r == 0;
}

}  // namespace tabulyx::com

namespace tabulyx::com {

std::u16string FoldCase(std::u16string_view text) {
  // Eight extra units cover most growth from folding (ß folds to "ss").
  std::u16string folded(text.size() + 8, u'\0');
  for (int attempt = 0; attempt < 2; ++attempt) {
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = u_strFoldCase(reinterpret_cast<UChar*>(folded.data()), static_cast<int32_t>(folded.size()),
                                         reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size()),
                                         U_FOLD_CASE_DEFAULT, &status);
    // ICU reports the length it needs; the buffer is resized to that, and the fold is tried once
    // more.
    if (status == U_BUFFER_OVERFLOW_ERROR) {
      folded.assign(static_cast<size_t>(length), u'\0');
      continue;
    }
    // On any other ICU error the text is returned unchanged.
    if (U_FAILURE(status)) return std::u16string(text);
    folded.resize(static_cast<size_t>(length));
    return folded;
  }
  // Reached only if the second attempt overflows too; the text is then returned unchanged.
  return std::u16string(text);
}

}  // namespace tabulyx::com
