// Tests of the SAX reader: events in document order, attributes, character
// data in chunks, both input encodings, stopping, and error reporting.
#include "platform/xml/sax_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/com/bstr.h"

namespace tabulyx::xml {
namespace {

// Records events as one line each; adjacent character chunks are joined so
// that tests do not depend on how the parser splits text.
class Recorder : public SaxContentHandler, public SaxErrorHandler {
 public:
  // Writes a start tag as <name followed by each attribute as a space and local=value, in the
  // reader's attribute order, and counts it as one event for the failure trigger.
  com::HRESULT StartElement(std::u16string_view name, const SaxAttributes& attributes) override {
    std::u16string line = u"<" + std::u16string(name);
    for (size_t i = 0; i < attributes.Count(); ++i)
      line += u" " + std::u16string(attributes.LocalName(i)) + u"=" + std::u16string(attributes.Value(i));
    Add(line);
    return Answer();
  }
  com::HRESULT EndElement(std::u16string_view name) override {
    Add(u"/" + std::u16string(name));
    return Answer();
  }
  // Each call raises chunks; text following a text event is spliced in before that event's closing
  // quote, so character data split over several calls reads as one quoted line.
  com::HRESULT Characters(std::u16string_view text) override {
    ++chunks;
    if (!events.empty() && events.back().front() == u'"') events.back().insert(events.back().size() - 1, text);
    else events.push_back(u"\"" + std::u16string(text) + u"\"");
    return Answer();
  }
  // Only fatal errors are recorded; tests expect exactly one for each failed parse.
  void FatalError(const SaxError& error) override { errors.push_back(error); }

  // Prints one event per line, narrowed to UTF-8.
  std::string Joined() const {
    std::string out;
    for (const auto& e : events) out += com::Narrow(e) + "\n";
    return out;
  }

  std::vector<std::u16string> events;
  std::vector<SaxError> errors;
  // Number of Characters calls before joining, so a test can see that text arrived in pieces.
  size_t chunks = 0;
  // Fail (or throw) at the n-th event, counting from 1.
  size_t fail_at = 0;
  // The result returned at the fail_at-th event when throw_instead is false.
  com::HRESULT failure = com::E_ABORT;
  bool throw_instead = false;

 private:
  void Add(std::u16string line) { events.push_back(std::move(line)); }
  // With fail_at 0 it returns S_OK without counting; otherwise every event advances seen_, and the
  // fail_at-th one throws or returns failure.
  com::HRESULT Answer() {
    if (fail_at == 0 || ++seen_ != fail_at) return com::S_OK;
    if (throw_instead) throw std::runtime_error("handler failed");
    return failure;
  }
  size_t seen_ = 0;
};

// Sets one Recorder as both content and error handler before parsing UTF-8, and passes the result
// out through hr.
void ParseInto(Recorder& recorder, com::HRESULT& hr, std::string_view utf8) {
  SaxReader reader;
  reader.SetContentHandler(&recorder);
  reader.SetErrorHandler(&recorder);
  hr = reader.ParseUtf8(utf8);
}

TEST(SaxReader, EventsInDocumentOrder) {
  Recorder r;
  com::HRESULT hr;
  ParseInto(r, hr,
            "<?xml version='1.0'?>\n<!-- skipped --><Table Name='T1' Base='-'>"
            "<Axis Name='Side'/>text<![CDATA[<raw> & ]]>more<?pi skipped?><Empty></Empty></Table>");
  // On failure the first reported error description is printed.
  ASSERT_EQ(hr, com::S_OK) << com::Narrow(r.errors.empty() ? u"" : r.errors[0].description);
  // The declaration, comment and processing instruction give no events; text, CDATA and more join
  // into one line because no tag separates them.
  EXPECT_EQ(r.Joined(),
            "<Table Name=T1 Base=-\n"
            "<Axis Name=Side\n"
            "/Axis\n"
            "\"text<raw> & more\"\n"
            "<Empty\n"
            "/Empty\n"
            "/Table\n");
  EXPECT_TRUE(r.errors.empty());
}

TEST(SaxReader, AttributesByIndexAndByLocalName) {
  // Inspects only the row element; the r element is ignored.
  struct Check : SaxContentHandler {
    com::HRESULT StartElement(std::u16string_view name, const SaxAttributes& a) override {
      if (name != u"row") return com::S_OK;
      count = a.Count();
      for (size_t i = 0; i < a.Count(); ++i) names.emplace_back(a.LocalName(i));
      second = std::u16string(a.Value(1));
      // An index equal to Count() gives an empty name and value rather than failing.
      past_end = a.LocalName(a.Count()).empty() && a.Value(a.Count()).empty();
      index_of_c2 = a.IndexOf(u"c2");
      // Lookups match the local name exactly, so C1 finds nothing.
      missing = !a.Find(u"nope").has_value() && !a.IndexOf(u"C1").has_value();
      q = std::u16string(a.Find(u"q").value_or(u"?"));
      // An empty attribute is found, with an empty value, unlike a missing one.
      empty = a.Find(u"empty").has_value() && a.Find(u"empty")->empty();
      return com::S_OK;
    }
    com::HRESULT EndElement(std::u16string_view) override { return com::S_OK; }
    com::HRESULT Characters(std::u16string_view) override { return com::S_OK; }
    size_t count = 0;
    std::vector<std::u16string> names;
    std::u16string second, q;
    bool past_end = false, missing = false, empty = false;
    std::optional<size_t> index_of_c2;
  } check;
  SaxReader reader;
  reader.SetContentHandler(&check);
  // c1 holds predefined entities and c2 two character references; x:q carries a prefix declared on
  // r.
  ASSERT_EQ(reader.ParseUtf8("<r xmlns:x='urn:x'><row id='r1' c1='a &amp; b &lt; c' c2='&#x4E2D;&#65;' "
                             "x:q='prefixed' empty='' xmlns='urn:default'/></r>"),
            com::S_OK);
  // Namespace declarations are not attributes; prefixes are dropped.
  EXPECT_EQ(check.count, 5u);
  EXPECT_EQ(check.names, (std::vector<std::u16string>{u"id", u"c1", u"c2", u"q", u"empty"}));
  EXPECT_EQ(check.second, u"a & b < c");
  // c2 is the third reported attribute, so its index is 2.
  EXPECT_EQ(check.index_of_c2, std::optional<size_t>(2));
  EXPECT_EQ(check.q, u"prefixed");
  EXPECT_TRUE(check.past_end);
  EXPECT_TRUE(check.missing);
  EXPECT_TRUE(check.empty);
}

TEST(SaxReader, ReferencesAreDecodedInTextAndAttributes) {
  Recorder r;
  com::HRESULT hr;
  ParseInto(r, hr,
            "<!DOCTYPE r [<!ENTITY co 'Quelvane &amp; Co'>]>"
            "<r a='&co;|&quot;&apos;&#10;' b=' x\ty '>&lt;&gt;&amp;&#x1F600;&co;</r>");
  ASSERT_EQ(hr, com::S_OK);
  // Attribute values are normalised: a literal tab becomes a space, a
  // character reference stays what it names.
  EXPECT_EQ(r.events[0], u"<r a=Quelvane & Co|\"'\n b= x y ");
  // References and the two-level entity expand in text as in attributes; the hexadecimal reference
  // gives one supplementary character.
  EXPECT_EQ(r.events[1], u"\"<>&\U0001F600Quelvane & Co\"");
}

TEST(SaxReader, Utf16AndUtf8InputGiveTheSameEvents) {
  // The UTF-16 text starts with a byte order mark and declares UTF-16.
  const std::u16string text = u"\uFEFF<?xml version='1.0' encoding='UTF-16'?><r a='\u00e9'>\u4e2d\U0001F600</r>";
  Recorder wide, narrow;
  SaxReader reader;
  reader.SetContentHandler(&wide);
  ASSERT_EQ(reader.Parse(text), com::S_OK);
  reader.SetContentHandler(&narrow);
  // The UTF-8 copy swaps that mark for the UTF-8 byte order mark but keeps the declaration naming
  // UTF-16; both inputs must give identical events.
  ASSERT_EQ(reader.ParseUtf8("\xEF\xBB\xBF" + com::Narrow(text.substr(1))), com::S_OK);
  EXPECT_EQ(wide.events, narrow.events);
  EXPECT_EQ(wide.Joined(), "<r a=\xC3\xA9\n\"\xE4\xB8\xAD\xF0\x9F\x98\x80\"\n/r\n");
}

// UTF-16 input is narrowed in blocks of ASCII; any other character at any
// place in such a block must read as it does in the same text given as UTF-8.
TEST(SaxReader, ACharacterAnywhereInAsciiTextReadsTheSameFromUtf16) {
  // Characters at the last two-byte and first three-byte UTF-8 values, a supplementary character,
  // and a lone high and a lone low surrogate.
  const std::u16string others[] = {u"\u00e9", u"\u07FF", u"\u0800", u"\u4e2d", u"\uFFFD", u"\U0001F600",
                                   std::u16string(1, u'\xD800'), std::u16string(1, u'\xDC00')};
  const std::u16string filler = u"abcdefghijklmnopqrstuvwxyz0123456789";
  for (const std::u16string& other : others) {
    // at runs from 0 to filler.size(), so each character lands at the start, every inner position
    // and the end of the ASCII run, in an attribute and in text.
    for (size_t at = 0; at <= filler.size(); ++at) {
      const std::u16string body = filler.substr(0, at) + other + filler.substr(at);
      const std::u16string text = u"<r a='" + body + u"'>" + body + u"</r>";
      Recorder wide, narrow;
      SaxReader reader;
      reader.SetContentHandler(&wide);
      ASSERT_EQ(reader.Parse(text), com::S_OK);
      reader.SetContentHandler(&narrow);
      // The same text narrowed to UTF-8 is the reference; even for the lone surrogates the two
      // input paths must agree.
      ASSERT_EQ(reader.ParseUtf8(com::Narrow(text)), com::S_OK);
      EXPECT_EQ(wide.Joined(), narrow.Joined()) << "unit " << int(other[0]) << " at " << at;
    }
  }
}

TEST(SaxReader, LongTextArrivesWholeAcrossInternalSlices) {
  // Many multi-byte and surrogate-pair characters so that the slices the
  // text is fed in split them at every possible offset.
  std::u16string body;
  // A repeating pattern of a surrogate pair, a three-byte character and an ASCII letter: 60000
  // characters make 80000 UTF-16 units and 160000 UTF-8 bytes.
  for (int i = 0; i < 60000; ++i) body += (i % 3 == 0) ? u"\U0001F600" : (i % 3 == 1) ? u"\u4e2d" : u"a";
  const std::u16string text = u"<r>" + body + u"</r>";

  Recorder wide;
  SaxReader reader;
  reader.SetContentHandler(&wide);
  ASSERT_EQ(reader.Parse(text), com::S_OK);
  // Start tag, one joined text line and end tag: three events however the text was chunked.
  ASSERT_EQ(wide.events.size(), 3u);
  EXPECT_EQ(wide.events[1], u"\"" + body + u"\"");

  Recorder narrow;
  reader.SetContentHandler(&narrow);
  ASSERT_EQ(reader.ParseUtf8(com::Narrow(text)), com::S_OK);
  EXPECT_EQ(narrow.events, wide.events);
  EXPECT_GT(narrow.chunks, 1u);  // character data may come in several chunks
}

TEST(SaxReader, NotWellFormedReportsOnceWithPosition) {
  struct Case {
    const char* xml;
    int line;
    const char* delivered;  // events before the error
  } cases[] = {
      {"<a>\n<b></a>", 2, "<a\n\"\n\"\n<b\n"},
      {"<a x='1' x='2'/>", 1, ""},
      {"<a>&undefined;</a>", 1, "<a\n"},
      {"<a>", 1, "<a\n"},
      {"", 0, ""},
      {"<a/><b/>", 1, "<a\n/a\n"},
  };
  // Every malformed text must give E_FAIL, exactly one report to the error handler, and exactly
  // the listed events before it.
  for (const Case& c : cases) {
    Recorder r;
    com::HRESULT hr;
    ParseInto(r, hr, c.xml);
    EXPECT_EQ(hr, com::E_FAIL) << c.xml;
    ASSERT_EQ(r.errors.size(), 1u) << c.xml;
    EXPECT_EQ(r.errors[0].code, com::E_FAIL) << c.xml;
    EXPECT_FALSE(r.errors[0].description.empty()) << c.xml;
    EXPECT_EQ(r.errors[0].line, c.line) << c.xml << ": " << com::Narrow(r.errors[0].description);
    // In the first case the newline after <a> is a text event, which Joined prints as a quote, a
    // line break and a quote.
    EXPECT_EQ(r.Joined(), c.delivered) << c.xml;
  }
}

// The parser's grammar words ("Extra content at the end of the document"
// for an empty text) are replaced where a plain reason is known.
TEST(SaxReader, EmptyNonXmlAndCutOffTextsAreExplainedPlainly) {
  struct Case {
    const char* xml;
    const char* description;
    int line;
  } cases[] = {
      {"", "the document is empty", 0},
      {" \r\n\t ", "the document is empty", 0},
      {"not xml", "the text is not XML: it does not begin with an element", 0},
      {"<Document LocaleId='1033'>\n<Tables>\n<Table Name='T1'>", "the document ends before its Document element is closed", 3},
      {"<Document>\n<Tables>\n<Table Name='T", "the document ends before its Document element is closed", 3},
      {"<Document>\n<Tables></Tables", "the document ends before its Document element is closed", 2},
  };
  for (const Case& c : cases) {
    // Each text is parsed as UTF-8 and, widened, as UTF-16; both paths must give the same plain
    // description and line.
    for (bool wide : {false, true}) {
      Recorder r;
      SaxReader reader;
      reader.SetContentHandler(&r);
      reader.SetErrorHandler(&r);
      const com::HRESULT hr = wide ? reader.Parse(com::Widen(c.xml)) : reader.ParseUtf8(c.xml);
      EXPECT_EQ(hr, com::E_FAIL) << c.xml;
      // The description is read from the reader's own last_error.
      EXPECT_EQ(com::Narrow(reader.last_error().description), c.description) << c.xml;
      EXPECT_EQ(reader.last_error().line, c.line) << c.xml;
    }
  }
  // A fault in the middle keeps the parser's own words.
  SaxReader reader;
  // A mismatched end tag in the middle is a fault other than a cut-off document.
  EXPECT_EQ(reader.ParseUtf8("<Document>\n<a></b>\n</Document>"), com::E_FAIL);
  EXPECT_EQ(com::Narrow(reader.last_error().description).find("the document ends"), std::string::npos);
}

TEST(SaxReader, AFailingHandlerStopsTheParse) {
  struct Case {
    size_t fail_at;
    bool throws;
    com::HRESULT failure;
    com::HRESULT expected;
  } cases[] = {
      {1, false, com::E_ABORT, com::E_ABORT},          // the first start tag
      {3, false, com::E_INVALIDARG, com::E_INVALIDARG},  // in character data
      {4, false, com::E_FAIL, com::E_FAIL},            // at an end tag
      {2, true, com::S_OK, com::E_FAIL},               // an exception is a failure too
  };
  // Events count 1 for <a>, 2 for <b>, 3 for the text and 4 for </b>; each event is recorded
  // before Answer runs, so failing at the n-th leaves exactly n events.
  for (const Case& c : cases) {
    Recorder r;
    r.fail_at = c.fail_at;
    r.throw_instead = c.throws;
    r.failure = c.failure;
    SaxReader reader;
    reader.SetContentHandler(&r);
    reader.SetErrorHandler(&r);
    // The handler's HRESULT becomes the parse result and the reported error code, and an exception
    // becomes E_FAIL.
    com::HRESULT hr = reader.ParseUtf8("<a><b>text</b><c/><d/></a>");
    EXPECT_EQ(hr, c.expected) << c.fail_at;
    EXPECT_EQ(r.events.size(), c.fail_at) << "no event after the failing one: " << r.Joined();
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_EQ(r.errors[0].code, c.expected);
    EXPECT_EQ(reader.last_error().code, c.expected);
  }
}

TEST(SaxReader, AFailureInsideEntityContentStopsTheWholeDocument) {
  Recorder r;
  r.fail_at = 3;  // <r>, <x>, </x>
  com::HRESULT hr;
  // The entity expands to two elements; failing at the end of x in the first expansion must end
  // the whole parse, so y, the second expansion and z never appear.
  ParseInto(r, hr, "<!DOCTYPE r [<!ENTITY e '<x/><y/>'>]><r>&e;&e;<z/></r>");
  EXPECT_EQ(hr, com::E_ABORT);
  EXPECT_EQ(r.Joined(), "<r\n<x\n/x\n");
}

TEST(SaxReader, WithoutHandlersItChecksWellFormedness) {
  SaxReader reader;
  // With no handler set, a parse still checks well-formedness and leaves S_OK in last_error.
  EXPECT_EQ(reader.ParseUtf8("<r>a &lt; b<b>bold</b></r>"), com::S_OK);
  EXPECT_EQ(reader.last_error().code, com::S_OK);
  // A bare < in text is not well-formed.
  EXPECT_EQ(reader.Parse(u"<r>a < b</r>"), com::E_FAIL);
  EXPECT_FALSE(reader.last_error().description.empty());
  // Usable again after a failure.
  EXPECT_EQ(reader.Parse(u"<r>a &amp; b</r>"), com::S_OK);
  // A successful parse clears the previous error description.
  EXPECT_TRUE(reader.last_error().description.empty());
}

}  // namespace
}  // namespace tabulyx::xml
