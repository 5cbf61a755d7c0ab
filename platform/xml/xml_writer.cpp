// The streaming writer: escaping straight into one output buffer that is
// handed to the sink in large blocks.
#include "platform/xml/xml_writer.h"

#include <cstdint>
#include <cstring>
#include <ostream>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/com/bstr.h"

namespace tabulyx::xml {
namespace {

constexpr size_t kFlushAt = 64 * 1024;
constexpr char32_t kReplacement = 0xFFFD;

// Reads code points from UTF-16; an unpaired surrogate reads as U+FFFD.
struct Utf16Reader {
  std::u16string_view text;
  size_t i = 0;
  bool Next(char32_t& c) {
    if (i >= text.size()) return false;
    char16_t u = text[i++];
    if (u < 0xD800 || u > 0xDFFF) {
      c = u;
    } else if (u <= 0xDBFF && i < text.size() && text[i] >= 0xDC00 && text[i] <= 0xDFFF) {
      c = 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(text[i++]) - 0xDC00);
    } else {
      c = kReplacement;
    }
    return true;
  }
};

// Reads code points from UTF-8; each invalid, overlong or truncated
// sequence (and an encoded surrogate) reads as one U+FFFD.
struct Utf8Reader {
  std::string_view text;
  size_t i = 0;
  bool Next(char32_t& c) {
    if (i >= text.size()) return false;
    unsigned char b = static_cast<unsigned char>(text[i++]);
    if (b < 0x80) {
      c = b;
      return true;
    }
    int extra;
    char32_t min;
    if (b >= 0xC2 && b <= 0xDF) { extra = 1; min = 0x80; c = b & 0x1F; }
    else if (b >= 0xE0 && b <= 0xEF) { extra = 2; min = 0x800; c = b & 0x0F; }
    else if (b >= 0xF0 && b <= 0xF4) { extra = 3; min = 0x10000; c = b & 0x07; }
    else { c = kReplacement; return true; }
    for (int k = 0; k < extra; ++k) {
      if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
        c = kReplacement;
        return true;
      }
      c = (c << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    return true;
  }
};

Utf16Reader ReaderOf(std::u16string_view text) { return Utf16Reader{text}; }
Utf8Reader ReaderOf(std::string_view text) { return Utf8Reader{text}; }

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// Characters XML 1.0 cannot carry, even as references.
bool IsForbidden(char32_t c) {
  return (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0xFFFE || c == 0xFFFF;
}

// The bytes a name may hold: ASCII letters, digits, '_', ':', '-', '.',
// and any byte of a non-ASCII character.
struct NameTable {
  bool byte[256] = {};
  constexpr NameTable() {
    for (int c = 0; c < 256; ++c) {
      byte[c] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                c == ':' || c == '-' || c == '.' || c >= 0x80;
    }
  }
};
constexpr NameTable kNameBytes;

// A conservative name check: enough to keep mark-up from being injected
// through a name, without the full XML name tables. It runs on every tag,
// hence one table look-up per byte.
bool IsValidName(std::string_view name) {
  if (name.empty()) return false;
  unsigned char first = static_cast<unsigned char>(name.front());
  if ((first >= '0' && first <= '9') || first == '-' || first == '.') return false;
  bool ok = true;
  for (char ch : name) ok &= kNameBytes.byte[static_cast<unsigned char>(ch)];
  return ok;
}

// Per mode, the ASCII characters written exactly as they stand: printable
// ones that need no escaping (and no comment-dash care).
struct VerbatimTable {
  bool ascii[4][128] = {};
  constexpr VerbatimTable() {
    for (int mode = 0; mode < 4; ++mode) {
      for (int c = 0x20; c < 0x7F; ++c) ascii[mode][c] = true;
    }
    for (char c : {'&', '<', '>'}) {
      ascii[0][static_cast<int>(c)] = false;  // Mode::Text
      ascii[1][static_cast<int>(c)] = false;  // Mode::AttributeValue
    }
    ascii[1][static_cast<int>('"')] = false;
    ascii[3][static_cast<int>('-')] = false;  // Mode::Comment
  }
};
constexpr VerbatimTable kVerbatim;

// Per mode, the printable ASCII characters that are not verbatim: the same
// sets as kVerbatim, padded by repetition (Raw has none; 0 is never in range).
constexpr char kSpecials[4][4] = {{'&', '<', '>', '&'}, {'&', '<', '>', '"'}, {0, 0, 0, 0}, {'-', '-', '-', '-'}};

// The end of the run of verbatim ASCII bytes that starts at `at`. Report
// text is long and mostly plain, so sixteen bytes are tested at once.
size_t VerbatimRunEnd(std::string_view text, size_t at, int mode) {
  const size_t size = text.size();
#if defined(__SSE2__)
  const char* specials = kSpecials[mode];
  // Signed compares: bytes from 0x80 up count as negative, hence not verbatim.
  const __m128i below = _mm_set1_epi8(0x1F), above = _mm_set1_epi8(0x7F);
  const __m128i s0 = _mm_set1_epi8(specials[0]), s1 = _mm_set1_epi8(specials[1]);
  const __m128i s2 = _mm_set1_epi8(specials[2]), s3 = _mm_set1_epi8(specials[3]);
  for (; at + 16 <= size; at += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
    const __m128i in_range = _mm_and_si128(_mm_cmpgt_epi8(v, below), _mm_cmplt_epi8(v, above));
    const __m128i special = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, s0), _mm_cmpeq_epi8(v, s1)),
                                         _mm_or_si128(_mm_cmpeq_epi8(v, s2), _mm_cmpeq_epi8(v, s3)));
    const unsigned ok = static_cast<unsigned>(_mm_movemask_epi8(_mm_andnot_si128(special, in_range)));
    if (ok != 0xFFFF) return at + static_cast<size_t>(__builtin_ctz(~ok));
  }
#endif
  const bool* verbatim = kVerbatim.ascii[mode];
  while (at < size && static_cast<unsigned char>(text[at]) < 0x80 && verbatim[static_cast<unsigned char>(text[at])])
    ++at;
  return at;
}

// Appends the run of verbatim ASCII that starts at `at` and returns its end.
size_t AppendVerbatimRun(std::string& out, std::string_view text, size_t at, int mode) {
  const size_t end = VerbatimRunEnd(text, at, mode);
  out.append(text.data() + at, end - at);
  return end;
}

// The same for UTF-16, narrowed as it is tested: every written cell's class
// and many of its texts come this way, so each block of eight units is
// loaded once, checked and packed to bytes in a small block on the stack
// (growing the string first would fill it with zeros only to overwrite them).
size_t AppendVerbatimRun(std::string& out, std::u16string_view text, size_t at, int mode) {
  const size_t size = text.size();
  char block[64 + 8];  // packing writes eight bytes even when fewer are kept
  size_t kept = 0;
#if defined(__SSE2__)
  const char* specials = kSpecials[mode];
  // Signed compares: units from 0x8000 up count as negative, hence not verbatim.
  const __m128i below = _mm_set1_epi16(0x1F), above = _mm_set1_epi16(0x7F);
  const __m128i s0 = _mm_set1_epi16(specials[0]), s1 = _mm_set1_epi16(specials[1]);
  const __m128i s2 = _mm_set1_epi16(specials[2]), s3 = _mm_set1_epi16(specials[3]);
  while (at + 8 <= size) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
    const __m128i in_range = _mm_and_si128(_mm_cmpgt_epi16(v, below), _mm_cmplt_epi16(v, above));
    const __m128i special = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(v, s0), _mm_cmpeq_epi16(v, s1)),
                                         _mm_or_si128(_mm_cmpeq_epi16(v, s2), _mm_cmpeq_epi16(v, s3)));
    const unsigned ok = static_cast<unsigned>(_mm_movemask_epi8(_mm_andnot_si128(special, in_range)));
    // Verbatim units are below 0x80, so packing with saturation keeps them as they are.
    _mm_storel_epi64(reinterpret_cast<__m128i*>(block + kept), _mm_packus_epi16(v, v));
    if (ok != 0xFFFF) {
      const size_t verbatim = static_cast<size_t>(__builtin_ctz(~ok)) / 2;
      out.append(block, kept + verbatim);
      return at + verbatim;
    }
    at += 8;
    kept += 8;
    if (kept == 64) {
      out.append(block, kept);
      kept = 0;
    }
  }
  // The last few units of a text that fills a block: the block that ends
  // with the text is tested, its leading units (already taken) counted as
  // verbatim, instead of going one unit at a time.
  if (at < size && size >= 8) {
    const size_t taken = 8 - (size - at);
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + size - 8));
    const __m128i in_range = _mm_and_si128(_mm_cmpgt_epi16(v, below), _mm_cmplt_epi16(v, above));
    const __m128i special = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(v, s0), _mm_cmpeq_epi16(v, s1)),
                                         _mm_or_si128(_mm_cmpeq_epi16(v, s2), _mm_cmpeq_epi16(v, s3)));
    const unsigned ok = static_cast<unsigned>(_mm_movemask_epi8(_mm_andnot_si128(special, in_range))) |
                        ((1u << (2 * taken)) - 1);
    const size_t verbatim = (ok == 0xFFFF ? 8 : static_cast<size_t>(__builtin_ctz(~ok)) / 2) - taken;
    char packed[8];
    _mm_storel_epi64(reinterpret_cast<__m128i*>(packed), _mm_packus_epi16(v, v));
    out.append(block, kept);
    out.append(packed + taken, verbatim);
    return at + verbatim;
  }
#endif
  const bool* verbatim = kVerbatim.ascii[mode];
  while (at < size && text[at] < 0x80 && verbatim[text[at]]) {
    if (kept == 64) {
      out.append(block, kept);
      kept = 0;
    }
    block[kept++] = static_cast<char>(text[at++]);
  }
  out.append(block, kept);
  return at;
}

}  // namespace

// ---- Sinks ---------------------------------------------------------------

com::HRESULT StringSink::Write(std::string_view bytes) {
  text_.append(bytes);
  return com::S_OK;
}

std::u16string StringSink::Text() const { return com::Widen(text_); }

com::HRESULT StreamSink::Write(std::string_view bytes) {
  out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return out_ ? com::S_OK : com::E_FAIL;
}

// ---- XmlWriter -----------------------------------------------------------

XmlWriter::XmlWriter(XmlSink& sink, bool indent) : sink_(sink), indent_(indent) { out_.reserve(kFlushAt * 2); }

void XmlWriter::CloseStartTag() {
  if (!tag_open_) return;
  out_.push_back('>');
  tag_open_ = false;
}

void XmlWriter::NewLine(size_t level) {
  // Copied from a ready line rather than filled: a start tag on a new line
  // is written for every cell of an indented page.
  static constexpr std::string_view kLine = "\n\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t";
  if (level < kLine.size()) {
    out_.append(kLine.substr(0, level + 1));
  } else {
    out_.push_back('\n');
    out_.append(level, '\t');
  }
}

// Indentation before a start tag or a comment: never next to character
// data, so text content keeps exactly the whitespace it was given.
void XmlWriter::BeforeChild() {
  CloseStartTag();
  bool mixed = !open_.empty() && open_.back().has_text;
  if (indent_ && written_ && !after_text_ && !mixed) NewLine(open_.size());
  if (!open_.empty()) open_.back().has_children = true;
}

com::HRESULT XmlWriter::AfterWrite() {
  written_ = true;
  if (out_.size() >= kFlushAt) return Flush();
  return com::S_OK;
}

com::HRESULT XmlWriter::StartElement(std::string_view name) {
  if (com::Failed(status_)) return status_;
  if (!IsValidName(name)) return com::E_INVALIDARG;
  BeforeChild();
  out_.push_back('<');
  out_.append(name);
  open_.push_back(Open{names_.size(), name.size()});
  names_.append(name);
  tag_open_ = true;
  after_text_ = false;
  return AfterWrite();
}

com::HRESULT XmlWriter::BeginAttribute(std::string_view name) {
  if (com::Failed(status_)) return status_;
  if (!tag_open_) return com::E_UNEXPECTED;
  if (!IsValidName(name)) return com::E_INVALIDARG;
  out_.push_back(' ');
  out_.append(name);
  out_.append("=\"");
  return com::S_OK;
}

com::HRESULT XmlWriter::EndAttribute() {
  out_.push_back('"');
  return AfterWrite();
}

com::HRESULT XmlWriter::Attribute(std::string_view name, std::string_view utf8_value) {
  if (com::HRESULT hr = BeginAttribute(name); com::Failed(hr)) return hr;
  WriteText(utf8_value, Mode::AttributeValue);
  return EndAttribute();
}

com::HRESULT XmlWriter::Attribute(std::string_view name, std::u16string_view value) {
  if (com::HRESULT hr = BeginAttribute(name); com::Failed(hr)) return hr;
  // Neighbouring cells of a grid mostly carry the same class: a value equal
  // to the last one reuses its escaped form instead of being escaped again.
  // (memcmp: the character traits of UTF-16 compare unit by unit. An empty
  // view may have no storage at all, which memcmp must never be given.)
  if (value.size() == last_value_.size() &&
      (value.empty() || std::memcmp(value.data(), last_value_.data(), value.size() * sizeof(char16_t)) == 0)) {
    out_.append(last_escaped_);
  } else {
    const size_t at = out_.size();
    WriteText(value, Mode::AttributeValue);
    last_value_.assign(value);
    last_escaped_.assign(out_, at);
  }
  return EndAttribute();
}

com::HRESULT XmlWriter::EndElement(std::string_view name, Empty empty) {
  if (com::Failed(status_)) return status_;
  if (open_.empty()) return com::E_UNEXPECTED;
  const Open top = open_.back();
  if (std::string_view(names_).substr(top.name_at, top.name_size) != name) return com::E_UNEXPECTED;
  if (tag_open_) {
    tag_open_ = false;
    if (empty == Empty::SelfClose) {
      out_.append("/>");
    } else {
      out_.append("></");
      out_.append(name);
      out_.push_back('>');
    }
  } else {
    if (indent_ && top.has_children && !top.has_text && !after_text_) NewLine(open_.size() - 1);
    out_.append("</");
    out_.append(name);
    out_.push_back('>');
  }
  open_.pop_back();
  names_.resize(top.name_at);
  after_text_ = false;
  return AfterWrite();
}

template <class Text>
void XmlWriter::WriteText(Text text, Mode mode) {
  static_assert(static_cast<int>(Mode::Text) == 0 && static_cast<int>(Mode::AttributeValue) == 1 &&
                static_cast<int>(Mode::Raw) == 2 && static_cast<int>(Mode::Comment) == 3);
  auto reader = ReaderOf(text);
  char32_t c;
  char32_t previous = 0;
  const size_t size = text.size();
  while (reader.i < size) {
    // Fast path: nearly all report text is plain ASCII, which goes out in
    // whole runs instead of one code point at a time.
    const size_t run = AppendVerbatimRun(out_, text, reader.i, static_cast<int>(mode));
    if (run > reader.i) {
      previous = static_cast<char32_t>(text[run - 1]);
      reader.i = run;
      continue;
    }
    reader.Next(c);
    if (mode != Mode::Raw && IsForbidden(c)) c = kReplacement;
    if (c >= 0x80) {
      AppendUtf8(out_, c);
    } else if (mode == Mode::Raw) {
      out_.push_back(static_cast<char>(c));
    } else if (mode == Mode::Comment) {
      if (c == u'-' && previous == u'-') out_.push_back(' ');
      out_.push_back(static_cast<char>(c));
    } else {
      switch (c) {
        case u'&': out_.append("&amp;"); break;
        case u'<': out_.append("&lt;"); break;
        case u'>': out_.append("&gt;"); break;
        // A parser turns a literal carriage return into a line feed, and
        // line breaks and tabs in an attribute into spaces.
        case u'\r': out_.append("&#13;"); break;
        case u'"':
          if (mode == Mode::AttributeValue) out_.append("&quot;");
          else out_.push_back('"');
          break;
        case u'\n':
          if (mode == Mode::AttributeValue) out_.append("&#10;");
          else out_.push_back('\n');
          break;
        case u'\t':
          if (mode == Mode::AttributeValue) out_.append("&#9;");
          else out_.push_back('\t');
          break;
        default: out_.push_back(static_cast<char>(c));
      }
    }
    previous = c;
  }
  if (mode == Mode::Comment && previous == u'-') out_.push_back(' ');
}

template <class Text>
com::HRESULT XmlWriter::WriteContent(Text text, Mode mode) {
  if (com::Failed(status_)) return status_;
  CloseStartTag();
  if (!open_.empty()) open_.back().has_text = true;
  WriteText(text, mode);
  after_text_ = true;
  return AfterWrite();
}

com::HRESULT XmlWriter::Characters(std::u16string_view text) { return WriteContent(text, Mode::Text); }
com::HRESULT XmlWriter::Characters(std::string_view utf8) { return WriteContent(utf8, Mode::Text); }
com::HRESULT XmlWriter::RawCharacters(std::u16string_view markup) { return WriteContent(markup, Mode::Raw); }
com::HRESULT XmlWriter::RawCharacters(std::string_view utf8_markup) { return WriteContent(utf8_markup, Mode::Raw); }

com::HRESULT XmlWriter::Comment(std::u16string_view text) {
  if (com::Failed(status_)) return status_;
  BeforeChild();
  out_.append("<!--");
  WriteText(text, Mode::Comment);
  out_.append("-->");
  after_text_ = false;
  return AfterWrite();
}

XmlWriter::XmlWriter(XmlSink& sink, bool indent, const Position& at) : XmlWriter(sink, indent) {
  // The enclosing elements have no names here, so no EndElement matches them.
  open_.assign(at.depth, Open{0, 0});
  if (!open_.empty()) open_.back().has_text = at.mixed;
  after_text_ = at.after_text;
  written_ = at.written;
  base_depth_ = at.depth;
}

XmlWriter::Position XmlWriter::FragmentPosition() {
  CloseStartTag();
  return Position{open_.size(), !open_.empty() && open_.back().has_text, after_text_, written_};
}

XmlWriter::FragmentEnd XmlWriter::fragment_end() const {
  FragmentEnd end;
  if (base_depth_ > 0 && open_.size() == base_depth_) {
    end.children = open_.back().has_children;
    end.text = open_.back().has_text;
  }
  end.position = Position{open_.size(), !open_.empty() && open_.back().has_text, after_text_, written_};
  return end;
}

com::HRESULT XmlWriter::AppendFragment(std::string_view bytes, const FragmentEnd& end, const Position& written_at) {
  if (com::Failed(status_)) return status_;
  if (!(FragmentPosition() == written_at) || end.position.depth != open_.size()) return com::E_UNEXPECTED;
  if (bytes.size() >= kFlushAt) {
    // A large fragment goes to the sink as it is rather than through the buffer.
    if (com::HRESULT hr = Flush(); com::Failed(hr)) return hr;
    if (com::HRESULT hr = sink_.Write(bytes); com::Failed(hr)) return status_ = hr;
  } else {
    out_.append(bytes);
  }
  if (!open_.empty()) {
    open_.back().has_children |= end.children;
    open_.back().has_text |= end.text;
  }
  after_text_ = end.position.after_text;
  written_ = end.position.written;
  return AfterWrite();
}

com::HRESULT XmlWriter::Flush() {
  if (com::Failed(status_)) return status_;
  if (out_.empty()) return com::S_OK;
  com::HRESULT hr = sink_.Write(out_);
  out_.clear();
  if (com::Failed(hr)) status_ = hr;
  return hr;
}

com::HRESULT XmlWriter::EndDocument() {
  if (com::Failed(status_)) return status_;
  CloseStartTag();
  com::HRESULT hr = Flush();
  if (com::Failed(hr)) return hr;
  return open_.size() == base_depth_ ? com::S_OK : com::E_UNEXPECTED;
}

}  // namespace tabulyx::xml
