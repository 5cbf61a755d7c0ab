// libxml2's push parser behind the SAX reader: the text is fed in slices (a
// UTF-16 document is converted slice by slice, never copied whole), event
// data is converted to UTF-16 into reused buffers, and the entity guard
// shared with the DOM keeps hostile documents bounded.
#include "platform/xml/sax_reader.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/com/bstr.h"
#include "platform/xml/dom.h"
#include "platform/xml/libxml_text.h"

namespace tabulyx::xml {
namespace {

// Attribute values must reach the handler with their references replaced:
// without XML_PARSE_NOENT, libxml2's SAX2 interface hands over "&#38;" for
// "&amp;". Replacing stays safe because the entity guard never fetches an
// external entity and bounds what internal ones add. The text is decoded
// already, so a declared encoding is only a label.
constexpr int kSaxParseOptions =
    XML_PARSE_NOENT | XML_PARSE_NONET | XML_PARSE_NOWARNING | XML_PARSE_NOERROR | XML_PARSE_IGNORE_ENC;

// The nesting the DOM accepts (libxml2's default); deeper documents fail
// here too, so no consumer ever has to cope with unbounded recursion.
constexpr int kMaxDepth = 256;

constexpr size_t kSliceBytes = 64 * 1024;
constexpr size_t kSliceUnits = 32 * 1024;

// Appends UTF-8 that libxml2 has already validated as UTF-16. Every event
// goes through here, so the result is sized once (never more units than
// bytes) and written through a pointer.
void AppendWide(std::u16string& out, const xmlChar* p, size_t size) {
  const xmlChar* end = p + size;
  const size_t at = out.size();
  out.resize(at + size);
  char16_t* to = out.data() + at;
  while (p < end) {
    unsigned c = *p;
    if (c < 0x80) {
      *to++ = static_cast<char16_t>(c);
      ++p;
      continue;
    }
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
    if (end - p <= extra) break;  // cannot happen with validated input
    unsigned code = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) code = (code << 6) | (p[k] & 0x3F);
    p += extra + 1;
    if (code >= 0x10000) {
      code -= 0x10000;
      *to++ = static_cast<char16_t>(0xD800 + (code >> 10));
      *to++ = static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    } else {
      *to++ = static_cast<char16_t>(code);
    }
  }
  out.resize(static_cast<size_t>(to - out.data()));
}

// Converts UTF-16 to UTF-8 at `to`, which has room for three bytes per unit;
// returns the end. An unpaired surrogate becomes U+FFFD. A UTF-16 document
// is converted whole this way, and it is nearly all ASCII mark-up, so blocks
// of eight ASCII units are narrowed at once.
char* NarrowInto(std::u16string_view s, char* to) {
  const char16_t* p = s.data();
  const char16_t* const end = p + s.size();
  while (p < end) {
#if defined(__SSE2__)
    while (end - p >= 8) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(v, _mm_set1_epi16(-0x80)), _mm_setzero_si128())) !=
          0xFFFF)
        break;
      _mm_storel_epi64(reinterpret_cast<__m128i*>(to), _mm_packus_epi16(v, v));
      p += 8;
      to += 8;
    }
    if (p == end) break;
#endif
    char32_t cp = *p++;
    if (cp < 0x80) {
      *to++ = static_cast<char>(cp);
      continue;
    }
    if (cp >= 0xD800 && cp <= 0xDBFF && p < end && *p >= 0xDC00 && *p <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (*p++ - 0xDC00);
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    if (cp < 0x800) {
      *to++ = static_cast<char>(0xC0 | (cp >> 6));
      *to++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      *to++ = static_cast<char>(0xE0 | (cp >> 12));
      *to++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      *to++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      *to++ = static_cast<char>(0xF0 | (cp >> 18));
      *to++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      *to++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      *to++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return to;
}

std::u16string TrimmedMessage(const char* message) {
  std::string text = message ? message : "";
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return com::Widen(text);
}

}  // namespace

// ---- SaxAttributes -------------------------------------------------------

std::u16string_view SaxAttributes::Widened(std::string_view utf8, size_t& at, size_t& size) const {
  if (at == kNotWide) {
    at = wide_.size();
    AppendWide(wide_, reinterpret_cast<const xmlChar*>(utf8.data()), utf8.size());
    size = wide_.size() - at;
  }
  return std::u16string_view(wide_).substr(at, size);
}

std::u16string_view SaxAttributes::LocalName(size_t i) const {
  if (i >= items_.size()) return {};
  return Widened(items_[i].name, items_[i].name_at, items_[i].name_size);
}

std::u16string_view SaxAttributes::Value(size_t i) const {
  if (i >= items_.size()) return {};
  return Widened(items_[i].value, items_[i].value_at, items_[i].value_size);
}

std::optional<size_t> SaxAttributes::IndexOf(std::u16string_view local_name) const {
  for (size_t i = 0; i < items_.size(); ++i) {
    // Names are nearly always ASCII: compared unit by unit without widening.
    const std::string_view name = items_[i].name;
    bool ascii = true;
    bool same = name.size() == local_name.size();
    for (size_t k = 0; k < name.size() && ascii; ++k) {
      const auto c = static_cast<unsigned char>(name[k]);
      ascii = c < 0x80;
      same = same && ascii && local_name[k] == c;
    }
    if (ascii ? same : LocalName(i) == local_name) return i;
  }
  return std::nullopt;
}

std::optional<std::u16string_view> SaxAttributes::Find(std::u16string_view local_name) const {
  auto i = IndexOf(local_name);
  if (!i) return std::nullopt;
  return Value(*i);
}

// ---- One parse -----------------------------------------------------------

// The state of one parse. The parser context's `_private` points at the
// guard, which is this session's base, so every callback (also those from
// the contexts libxml2 derives for entity content) finds the session.
struct SaxSession : detail::EntityGuard {
  SaxSession(size_t input_size, SaxContentHandler* handler) : EntityGuard(input_size), content(handler) {}
  ~SaxSession() {
    if (!ctxt) return;
    if (ctxt->myDoc) xmlFreeDoc(ctxt->myDoc);  // holds only the DTD's declarations
    ctxt->myDoc = nullptr;
    xmlFreeParserCtxt(ctxt);
  }
  SaxSession(const SaxSession&) = delete;
  SaxSession& operator=(const SaxSession&) = delete;

  static SaxSession* Of(void* ctx) { return static_cast<SaxSession*>(EntityGuard::Of(ctx)); }

  bool Begin();
  bool Push(const char* data, size_t size);
  void End();

  bool Active() const { return !stopped && !halted && !exceeded(); }

  // Stops the parse for a handler's failure `code`.
  void Stop(xmlParserCtxtPtr current, com::HRESULT code) {
    stopped = true;
    stop_code = code;
    if (current->input) {
      stop_line = current->input->line;
      stop_column = current->input->col;
    }
    StopContexts(current);
  }

  // Ends the parse as not well-formed: a limit of ours was exceeded.
  void Halt(xmlParserCtxtPtr current, const char* reason) {
    halted = true;
    if (!has_error) {
      has_error = true;
      error.description = com::Widen(reason);
      if (current->input) {
        error.line = current->input->line;
        error.column = current->input->col;
      }
    }
    StopContexts(current);
  }

  void StopContexts(xmlParserCtxtPtr current) {
    xmlStopParser(current);
    // Entity content is parsed in a derived context; the document's own
    // context must not carry on either.
    if (ctxt && ctxt != current) {
      ctxt->disableSAX = 1;
      ctxt->wellFormed = 0;
      if (ctxt->errNo == XML_ERR_OK) ctxt->errNo = XML_ERR_USER_STOP;
    }
  }

  // Runs a handler call, turning an escaping exception into a stop: nothing
  // may unwind through libxml2's C frames.
  template <class Call>
  void Deliver(void* ctx, Call call) {
    com::HRESULT hr;
    try {
      hr = call();
    } catch (const std::bad_alloc&) {
      hr = com::E_OUTOFMEMORY;
    } catch (...) {
      hr = com::E_FAIL;
    }
    if (com::Failed(hr)) Stop(static_cast<xmlParserCtxtPtr>(ctx), hr);
  }

  void FillAttributes(int count, const xmlChar** items) {
    attributes.items_.clear();
    size_t utf8_size = 0;
    // SAX2 gives five pointers per attribute: local name, prefix, URI, value, value end.
    for (int i = 0; i < count; ++i, items += 5) {
      SaxAttributes::Item item;
      item.name = AsChars(items[0]);
      item.value = std::string_view(AsChars(items[3]), static_cast<size_t>(items[4] - items[3]));
      utf8_size += item.name.size() + item.value.size();
      attributes.items_.push_back(item);
    }
    // One UTF-16 unit at most per UTF-8 byte: widening never reallocates.
    attributes.wide_.clear();
    attributes.wide_.reserve(utf8_size);
  }

  xmlParserCtxtPtr ctxt = nullptr;
  SaxContentHandler* content;
  SaxAttributes attributes;
  std::u16string names;             // names of the open elements, back to back
  std::vector<size_t> name_starts;  // where each begins in `names`
  std::u16string text;
  bool stopped = false;
  bool halted = false;
  int depth = 0;
  com::HRESULT stop_code = com::S_OK;
  int stop_line = 0;
  int stop_column = 0;
  bool has_error = false;  // `error` holds the first fatal error
  SaxError error;
  // What it takes to say plainly why a text could not be read: an empty
  // text, one that is not XML, one that ends before its root is closed.
  bool ending = false;        // the end of the text has been pushed
  bool error_at_end = false;  // the first error came with the end of the text
  std::string root;           // the root element's name, once it started
};

namespace {

void OnStartElement(void* ctx, const xmlChar* local_name, const xmlChar*, const xmlChar*, int, const xmlChar**,
                    int attribute_count, int, const xmlChar** attributes) {
  SaxSession* s = SaxSession::Of(ctx);
  if (!s || !s->Active()) return;
  if (++s->depth > kMaxDepth) {
    s->Halt(static_cast<xmlParserCtxtPtr>(ctx), "Excessive depth in document: 256");
    return;
  }
  if (s->depth == 1 && s->root.empty()) s->root = AsChars(local_name);
  if (!s->content) return;
  // The name is widened once, onto the stack of open names that the end
  // tag then reads back.
  const size_t at = s->names.size();
  AppendWide(s->names, local_name, std::strlen(AsChars(local_name)));
  s->name_starts.push_back(at);
  s->Deliver(ctx, [&] {
    s->FillAttributes(attribute_count, attributes);
    return s->content->StartElement(std::u16string_view(s->names).substr(at), s->attributes);
  });
}

void OnEndElement(void* ctx, const xmlChar* local_name, const xmlChar*, const xmlChar*) {
  SaxSession* s = SaxSession::Of(ctx);
  if (!s || !s->Active()) return;
  --s->depth;
  if (!s->content || s->name_starts.empty()) return;
  const size_t at = s->name_starts.back();
  s->Deliver(ctx, [&] { return s->content->EndElement(std::u16string_view(s->names).substr(at)); });
  s->name_starts.pop_back();
  s->names.resize(at);
}

void OnCharacters(void* ctx, const xmlChar* chars, int size) {
  SaxSession* s = SaxSession::Of(ctx);
  if (!s || !s->Active() || !s->content || size <= 0) return;
  s->text.clear();
  AppendWide(s->text, chars, static_cast<size_t>(size));
  s->Deliver(ctx, [&] { return s->content->Characters(s->text); });
}

void OnError(void* ctx, xmlErrorPtr error) {
  SaxSession* s = SaxSession::Of(ctx);
  if (!s || !error || s->has_error || error->level != XML_ERR_FATAL) return;
  s->has_error = true;
  s->error_at_end = s->ending;
  s->error.description = TrimmedMessage(error->message);
  s->error.line = error->line;
  s->error.column = error->int2;
}

}  // namespace

bool SaxSession::Begin() {
  xmlSAXHandler sax;
  std::memset(&sax, 0, sizeof sax);
  // The SAX2 defaults keep the DTD's declarations (so internal entities
  // work); everything that would build a tree is replaced or dropped.
  xmlSAXVersion(&sax, 2);
  sax.startElementNs = OnStartElement;
  sax.endElementNs = OnEndElement;
  sax.characters = OnCharacters;
  sax.ignorableWhitespace = OnCharacters;
  sax.cdataBlock = OnCharacters;
  sax.startElement = nullptr;
  sax.endElement = nullptr;
  sax.reference = nullptr;
  sax.comment = nullptr;
  sax.processingInstruction = nullptr;
  sax.warning = nullptr;
  sax.error = nullptr;
  sax.fatalError = nullptr;
  sax.serror = OnError;
  ctxt = xmlCreatePushParserCtxt(&sax, nullptr, nullptr, 0, nullptr);
  if (!ctxt) return false;
  // The text is UTF-8: without this libxml2 would take a leading FF FE for
  // a UTF-16 byte-order mark and decode the rest accordingly.
  xmlCharEncodingHandlerPtr utf8 = xmlFindCharEncodingHandler("UTF-8");
  if (!utf8 || xmlSwitchToEncoding(ctxt, utf8) != 0) {
    xmlFreeParserCtxt(ctxt);
    ctxt = nullptr;
    return false;
  }
  xmlCtxtUseOptions(ctxt, kSaxParseOptions);
  Attach(ctxt);
  return true;
}

bool SaxSession::Push(const char* data, size_t size) {
  if (!Active() || ctxt->disableSAX) return false;
  return xmlParseChunk(ctxt, data, static_cast<int>(size), 0) == 0 && Active();
}

void SaxSession::End() {
  ending = true;
  if (Active() && !ctxt->disableSAX) xmlParseChunk(ctxt, nullptr, 0, 1);
}

namespace {

// What the start of a text says about it, for a failed parse's reason.
enum class TextStart { kBlank, kMarkup, kOther };

template <class Char>
TextStart StartOf(std::basic_string_view<Char> text) {
  for (Char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    return c == '<' ? TextStart::kMarkup : TextStart::kOther;
  }
  return TextStart::kBlank;
}

// The parser's own words for the commonest faults of a whole document are
// its grammar's ("Extra content at the end of the document" for an empty
// text, "Couldn't find end of Start Tag" for a cut-off one): these say what
// a user can act on.
void ExplainPlainly(SaxError& error, const SaxSession& session, TextStart start) {
  if (start == TextStart::kBlank) {
    error.description = u"the document is empty";
    error.line = error.column = 0;
  } else if (start == TextStart::kOther && session.root.empty()) {
    error.description = u"the text is not XML: it does not begin with an element";
    error.line = error.column = 0;
  } else if (session.error_at_end && session.depth > 0 && !session.root.empty()) {
    error.description = u"the document ends before its " + com::Widen(session.root) + u" element is closed";
    error.column = 0;
  }
}

}  // namespace

// ---- SaxReader -----------------------------------------------------------

com::HRESULT SaxReader::ParseUtf8(std::string_view text) {
  InitialiseXmlLibrary();
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  SaxSession session(text.size(), content_);
  if (session.Begin()) {
    for (size_t at = 0; at < text.size(); at += kSliceBytes) {
      size_t size = std::min(kSliceBytes, text.size() - at);
      if (!session.Push(text.data() + at, size)) break;
    }
    session.End();
  }
  return Finish(session, static_cast<int>(StartOf(text)));
}

com::HRESULT SaxReader::Parse(std::u16string_view text) {
  InitialiseXmlLibrary();
  if (!text.empty() && text.front() == u'\uFEFF') text.remove_prefix(1);
  // At most three UTF-8 bytes per UTF-16 unit.
  SaxSession session(text.size() * 3, content_);
  if (session.Begin()) {
    // Sized once for the largest slice, so that no slice pays for clearing
    // it; small texts (single cells are parsed too) get no more than they need.
    std::string slice(3 * std::min(kSliceUnits, text.size()), '\0');
    for (size_t at = 0; at < text.size();) {
      size_t size = std::min(kSliceUnits, text.size() - at);
      // Keep a surrogate pair together.
      if (at + size < text.size() && text[at + size - 1] >= 0xD800 && text[at + size - 1] <= 0xDBFF) --size;
      const char* end = NarrowInto(text.substr(at, size), slice.data());
      at += size;
      if (!session.Push(slice.data(), static_cast<size_t>(end - slice.data()))) break;
    }
    session.End();
  }
  return Finish(session, static_cast<int>(StartOf(text)));
}

com::HRESULT SaxReader::Finish(SaxSession& session, int text_start) {
  last_error_ = SaxError{};
  if (!session.ctxt) {
    last_error_ = {com::E_OUTOFMEMORY, u"Out of memory", 0, 0};
  } else if (session.stopped) {
    last_error_ = {session.stop_code, u"The content handler stopped the parse", session.stop_line,
                   session.stop_column};
  } else if (session.exceeded()) {
    last_error_ = {com::E_FAIL, com::Widen(detail::EntityGuard::kExceededReason), 0, 0};
  } else if (session.has_error || !session.ctxt->wellFormed) {
    last_error_ = session.error;
    last_error_.code = com::E_FAIL;
    if (last_error_.description.empty()) {
      xmlErrorPtr last = xmlCtxtGetLastError(session.ctxt);
      last_error_.description =
          last && last->message ? TrimmedMessage(last->message) : u"The text is not well-formed XML";
      if (last) {
        last_error_.line = last->line;
        last_error_.column = last->int2;
      }
    }
    if (!session.halted) ExplainPlainly(last_error_, session, static_cast<TextStart>(text_start));
  }
  if (com::Failed(last_error_.code) && errors_) errors_->FatalError(last_error_);
  return last_error_.code;
}

}  // namespace tabulyx::xml
