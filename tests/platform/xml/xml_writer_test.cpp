// Tests of the streaming XML writer: escaping, empty elements, indentation,
// misuse, sinks and their failures.
#include "platform/xml/xml_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/com/bstr.h"
#include "platform/xml/dom.h"

namespace tabulyx::xml {
namespace {

using Script = std::function<void(XmlWriter&)>;

// Runs the script against a string sink and requires EndDocument to return S_OK. Returns the bytes
// as UTF-8. Indentation is off unless asked for, so most expectations are compact.
std::string Write(const Script& script, bool indent = false) {
  StringSink sink;
  XmlWriter w(sink, indent);
  script(w);
  EXPECT_EQ(w.EndDocument(), com::S_OK);
  return sink.Utf8();
}

TEST(XmlWriter, WritesMarkupAsAsked) {
  struct Case {
    const char* what;
    Script script;
    std::string expected;
  } cases[] = {
      {"element with attributes and text",
       [](XmlWriter& w) {
         w.StartElement("td");
         w.Attribute("class", u"Label");
         // A UTF-8 string value picks the narrow overload, which escapes the same way.
         w.Attribute("colspan", "2");
         w.Characters(u"Total");
         w.EndElement("td");
       },
       "<td class=\"Label\" colspan=\"2\">Total</td>"},
      {"an empty element gets an end tag by default",
       [](XmlWriter& w) {
         w.StartElement("A");
         w.Attribute("NAME", u"Top");
         // With the default Empty mode, an element with no content still gets a separate end tag.
         w.EndElement("A");
       },
       "<A NAME=\"Top\"></A>"},
      {"a void element self-closes when asked",
       [](XmlWriter& w) {
         w.StartElement("br");
         // SelfClose only applies when nothing was written inside the element.
         w.EndElement("br", XmlWriter::Empty::SelfClose);
       },
       "<br/>"},
      {"self-closing is ignored for an element with content",
       [](XmlWriter& w) {
         w.StartElement("p");
         // Even empty Characters counts as content: it closes the start tag with ">", so the
         // SelfClose below is ignored.
         w.Characters(u"");
         w.EndElement("p", XmlWriter::Empty::SelfClose);
       },
       "<p></p>"},
      {"character data escaping",
       [](XmlWriter& w) {
         w.StartElement("t");
         // In text only &, <, > and CR are escaped. CR becomes &#13;, because a parser's line-end
         // handling would otherwise turn it into LF. Quotes, tab and LF pass through.
         w.Characters(u"a & b < c > d \"q\" 'a'\ttab\nline\rcr");
         w.EndElement("t");
       },
       "<t>a &amp; b &lt; c &gt; d \"q\" 'a'\ttab\nline&#13;cr</t>"},
      {"attribute escaping",
       [](XmlWriter& w) {
         w.StartElement("t");
         // In attributes, the double quote, tab, LF and CR are escaped as well, because
         // attribute-value normalization would turn raw whitespace into spaces. The single quote
         // is left as it is, since values are written in double quotes.
         w.Attribute("v", u"a & b < c > \"d\" 'e'\tf\ng\rh");
         w.EndElement("t");
       },
       "<t v=\"a &amp; b &lt; c &gt; &quot;d&quot; 'e'&#9;f&#10;g&#13;h\"></t>"},
      {"mark-up with escaping off for one call only",
       [](XmlWriter& w) {
         w.StartElement("td");
         // Escaping is off for this one call only. The next Characters call escapes "<i>" again.
         w.RawCharacters(u"<B> AND</B><BR/>&nbsp;");
         w.Characters(u"<i>");
         w.RawCharacters("<b>x</b>");
         w.EndElement("td");
       },
       "<td><B> AND</B><BR/>&nbsp;&lt;i&gt;<b>x</b></td>"},
      {"comments cannot end early",
       [](XmlWriter& w) {
         w.StartElement("style");
         // Each "--" is split into "- -". Since the text ends in "-", a space is added before
         // "-->", which the expected output shows. The plain comment in the indentation test gets
         // no space.
         w.Comment(u"a -- b --> c -");
         w.EndElement("style");
       },
       "<style><!--a - - b - -> c - --></style>"},
      {"non-ASCII text as UTF-8",
       [](XmlWriter& w) {
         w.StartElement("t");
         w.Attribute("a", u"\u00e9");
         // U+4E2D becomes three bytes, and the surrogate pair for U+1F600 becomes a single
         // four-byte sequence.
         w.Characters(u"\u4e2d\U0001F600");
         w.EndElement("t");
       },
       "<t a=\"\xC3\xA9\">\xE4\xB8\xAD\xF0\x9F\x98\x80</t>"},
      {"characters XML cannot carry become U+FFFD",
       [](XmlWriter& w) {
         w.StartElement("t");
         // The explicit length of 5 keeps the NUL. U+0001 and U+0000 are not allowed in XML and
         // each becomes U+FFFD.
         w.Attribute("a", std::u16string(u"x\x01y\0z", 5));
         // U+000B, U+FFFE, a lone high surrogate and a reversed pair are all replaced. The
         // reversed pair gives two replacement characters, one for each unit.
         w.Characters(u"\x0B|\xFFFE|\xD800|\xDC00\xD800");
         // As the expected output shows, the bad two-byte sequence gives one U+FFFD and keeps "(",
         // the encoded surrogate gives one, the overlong form gives two and the truncated sequence
         // gives one.
         w.Characters(std::string_view("\xC3\x28|\xED\xA0\x80|\xC0\xAF|\xE4\xB8"));
         w.EndElement("t");
       },
       "<t a=\"x\xEF\xBF\xBDy\xEF\xBF\xBDz\">"
       "\xEF\xBF\xBD|\xEF\xBF\xBD|\xEF\xBF\xBD|\xEF\xBF\xBD\xEF\xBF\xBD"
       "\xEF\xBF\xBD(|\xEF\xBF\xBD|\xEF\xBF\xBD\xEF\xBF\xBD|\xEF\xBF\xBD</t>"},
      {"UTF-8 overloads",
       [](XmlWriter& w) {
         w.StartElement("t");
         w.Attribute("a", "x&\"y");
         w.Characters("1 < 2 \xE4\xB8\xAD");
         w.EndElement("t");
       },
       "<t a=\"x&amp;&quot;y\">1 &lt; 2 \xE4\xB8\xAD</t>"},
  };
  for (const Case& c : cases) EXPECT_EQ(Write(c.script), c.expected) << c.what;
}

// Plain ASCII runs are copied in bulk; the characters around them must be
// written exactly as when each is taken on its own.
TEST(XmlWriter, RunsOfPlainTextAndSpecialCharactersMix) {
  // The same index picks a piece here, its text output in text_out and its attribute output in
  // attribute_out.
  const std::u16string pieces[] = {u"abc", u"&", u"<", u">", u"\"", u"\t", u"\n", u"\r", u"-", u"\u00e9",
                                   u"\u4e2d", u"\U0001F600", std::u16string(1, u'\xD800'), u"\x01", u"\x7F", u"x"};
  const char* const text_out[] = {"abc", "&amp;", "&lt;", "&gt;", "\"", "\t", "\n", "&#13;", "-", "\xC3\xA9",
                                  "\xE4\xB8\xAD", "\xF0\x9F\x98\x80", "\xEF\xBF\xBD", "\xEF\xBF\xBD", "\x7F", "x"};
  const char* const attribute_out[] = {"abc", "&amp;", "&lt;", "&gt;", "&quot;", "&#9;", "&#10;", "&#13;", "-",
                                       "\xC3\xA9", "\xE4\xB8\xAD", "\xF0\x9F\x98\x80", "\xEF\xBF\xBD",
                                       "\xEF\xBF\xBD", "\x7F", "x"};
  // A fixed linear congruential seed makes every round reproducible: 200 rounds of 12 random
  // pieces each.
  unsigned seed = 7;
  for (int round = 0; round < 200; ++round) {
    std::u16string text;
    std::vector<size_t> picks;
    std::string text_expected = "<t a=\"";
    std::string body_expected;
    for (int k = 0; k < 12; ++k) {
      seed = seed * 1103515245 + 12345;
      // The higher bits of the seed are used, reduced modulo the 16 pieces.
      const size_t pick = (seed >> 16) % std::size(pieces);
      text += pieces[pick];  // no piece starts with a low surrogate: the lone one stays unpaired
      picks.push_back(pick);
      text_expected += attribute_out[pick];
      body_expected += text_out[pick];
    }
    text_expected += "\">" + body_expected + "</t>";
    // Writing the whole string as an attribute and as text must equal the concatenated outputs of
    // each piece on its own.
    EXPECT_EQ(Write([&](XmlWriter& w) {
                w.StartElement("t");
                w.Attribute("a", text);
                w.Characters(text);
                w.EndElement("t");
              }),
              text_expected);
    // Raw output needs no table: the whole string written at once must match piece-by-piece raw
    // writes, including the replacement of invalid units.
    EXPECT_EQ(Write([&](XmlWriter& w) {
                w.StartElement("t");
                w.RawCharacters(text);
                w.EndElement("t");
              }),
              Write([&](XmlWriter& w) {
                w.StartElement("t");
                for (size_t pick : picks) w.RawCharacters(pieces[pick]);
                w.EndElement("t");
              }));
  }
}

// Long plain runs are tested in blocks; any one character at any place in
// such a run must come out as it does when written on its own.
TEST(XmlWriter, ACharacterAnywhereInALongRunIsWrittenAsOnItsOwn) {
  enum Kind { kText, kAttribute, kRaw };
  auto written = [](Kind kind, const auto& text) {
    const std::string out = Write([&](XmlWriter& w) {
      w.StartElement("t");
      if (kind == kAttribute) w.Attribute("a", text);
      else if (kind == kText) w.Characters(text);
      else w.RawCharacters(text);
      w.EndElement("t");
    });
    // Only what the text became: drop the tags around it.
    const size_t from = kind == kAttribute ? 6 : 3;
    const size_t tail = kind == kAttribute ? 6 : 4;
    return out.substr(from, out.size() - from - tail);
  };
  std::vector<std::u16string> units;
  // Covers every unit from 1 to 0xFF (controls, ASCII specials, Latin-1), then units just below
  // and above the UTF-8 length boundaries, both surrogate halves, and the two noncharacters.
  for (char16_t c = 1; c < 0x100; ++c) units.push_back(std::u16string(1, c));
  for (char16_t c : {u'\x7FF', u'\x8000', u'\xD800', u'\xDC00', u'\xFFFE', u'\xFFFF'})
    units.push_back(std::u16string(1, c));
  // Longer than the writer's staging block, and every offset in a block of
  // eight or sixteen is visited.
  const std::u16string filler = u"abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                u"abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (Kind kind : {kText, kAttribute, kRaw}) {
    for (const std::u16string& unit : units) {
      // The unit written on its own, in both UTF-16 and UTF-8 form, is the reference for every
      // position below.
      const std::string alone = written(kind, unit);
      std::string narrow_unit;
      com::AppendNarrow(narrow_unit, unit);
      const std::string narrow_alone = written(kind, narrow_unit);
      // The filler is 124 characters. Stepping by 5 gives 25 offsets, and since 5 shares no factor
      // with 8 or 16, the offsets 0..35 and 0..75 already hit every position in an 8- or 16-unit
      // block.
      for (size_t at = 0; at <= filler.size(); at += 5) {
        const std::u16string text = filler.substr(0, at) + unit + filler.substr(at);
        const std::string expected = com::Narrow(filler.substr(0, at)) + alone + com::Narrow(filler.substr(at));
        EXPECT_EQ(written(kind, text), expected) << "kind " << kind << " unit " << int(unit[0]) << " at " << at;
        std::string utf8 = com::Narrow(filler.substr(0, at)) + narrow_unit + com::Narrow(filler.substr(at));
        EXPECT_EQ(written(kind, utf8),
                  com::Narrow(filler.substr(0, at)) + narrow_alone + com::Narrow(filler.substr(at)))
            << "UTF-8, kind " << kind << " unit " << int(unit[0]) << " at " << at;
        // A single byte from 0x80 up is not UTF-8 and must still be caught inside a run.
        if (unit[0] >= 0x80 && unit[0] < 0x100) {
          // A lone byte from 0x80 up is not valid UTF-8. It must come out the same inside the
          // filler as it does alone.
          const std::string byte(1, static_cast<char>(unit[0]));
          utf8 = com::Narrow(filler.substr(0, at)) + byte + com::Narrow(filler.substr(at));
          EXPECT_EQ(written(kind, utf8),
                    com::Narrow(filler.substr(0, at)) + written(kind, byte) + com::Narrow(filler.substr(at)))
              << "byte " << int(unit[0]) << " at " << at;
        }
      }
    }
  }
}

// A value repeated from the last attribute is written from what it became
// then: every sequence of values must still come out as each does alone,
// also when the output is handed to the sink in between.
TEST(XmlWriter, RepeatedAttributeValuesComeOutAsOnTheirOwn) {
  // The values include near-repeats (a trailing space), an empty text, text needing escapes and
  // one of 70000 characters.
  const std::u16string values[] = {u"Cell CellTop", u"a<b & \"c\"", u"", u"Cell CellTop ", u"\u4e2d\t",
                                   std::u16string(70000, u'x')};
  auto alone = [](const std::u16string& value) {
    const std::string out = Write([&](XmlWriter& w) {
      w.StartElement("t");
      w.Attribute("a", value);
      w.EndElement("t");
    });
    // Strips `<t a="` and `"></t>` (6 characters each).
    return out.substr(6, out.size() - 6 - 6);
  };
  unsigned seed = 11;
  for (int round = 0; round < 50; ++round) {
    std::string expected;
    std::vector<size_t> picks;
    for (int k = 0; k < 8; ++k) {
      seed = seed * 1103515245 + 12345;
      // The first pick is one of the 6 values. Later picks range over 9, and indexes 6 to 8 repeat
      // the previous value, so each later value is a repeat with odds 3 in 9.
      const size_t pick = (seed >> 16) % (k == 0 ? std::size(values) : 3 + std::size(values));
      picks.push_back(pick < std::size(values) ? pick : picks.back());  // the extra picks repeat the last
      // Attribute b follows a, so a repeated value must not run into the next attribute.
      expected += "<t a=\"" + alone(values[picks.back()]) + "\" b=\"1\"/>";
    }
    EXPECT_EQ(Write([&](XmlWriter& w) {
                for (size_t pick : picks) {
                  w.StartElement("t");
                  w.Attribute("a", values[pick]);
                  // The string_view argument picks the UTF-8 overload.
                  w.Attribute("b", std::string_view("1"));
                  w.EndElement("t", XmlWriter::Empty::SelfClose);
                }
              }),
              expected);
  }
}

// A default view (no storage, as an unnamed table's name) is a value like
// any empty text, first or repeated.
TEST(XmlWriter, EmptyAttributeValuesWithoutStorage) {
  EXPECT_EQ(Write([](XmlWriter& w) {
              // A default-constructed view has no storage behind it. It must still be written as
              // "" whether it comes first, after "x", or after another empty value.
              for (std::u16string_view value : {std::u16string_view(), std::u16string_view(u"x"),
                                                std::u16string_view(), std::u16string_view()}) {
                w.StartElement("t");
                w.Attribute("a", value);
                w.EndElement("t", XmlWriter::Empty::SelfClose);
              }
            }),
            "<t a=\"\"/><t a=\"x\"/><t a=\"\"/><t a=\"\"/>");
}

TEST(XmlWriter, IndentationNeverTouchesCharacterData) {
  std::string out = Write(
      [](XmlWriter& w) {
        w.StartElement("html");
        w.StartElement("body");
        w.Comment(u"c");
        w.StartElement("table");
        w.StartElement("tr");
        w.StartElement("td");
        // Once a td holds text, nothing is added inside it, even around the nested b, because
        // added whitespace would become part of its character data.
        w.Characters(u"text ");
        w.StartElement("b");
        w.Characters(u"bold");
        w.EndElement("b");
        w.EndElement("td");
        w.StartElement("td");
        w.EndElement("td");
        w.EndElement("tr");
        w.EndElement("table");
        w.StartElement("br");
        w.EndElement("br", XmlWriter::Empty::SelfClose);
        w.EndElement("body");
        w.EndElement("html");
      },
      true);
  // There is one tab per level of depth, and no newline after the closing root tag.
  EXPECT_EQ(out,
            "<html>\n"
            "\t<body>\n"
            "\t\t<!--c-->\n"
            "\t\t<table>\n"
            "\t\t\t<tr>\n"
            "\t\t\t\t<td>text <b>bold</b></td>\n"
            "\t\t\t\t<td></td>\n"
            "\t\t\t</tr>\n"
            "\t\t</table>\n"
            "\t\t<br/>\n"
            "\t</body>\n"
            "</html>");
  // Switched off, nothing is added at all.
  StringSink sink;
  XmlWriter w(sink, true);
  // SetIndent(false) overrides the indentation asked for in the constructor.
  w.SetIndent(false);
  EXPECT_FALSE(w.indent());
  w.StartElement("a");
  w.StartElement("b");
  w.EndElement("b");
  w.EndElement("a");
  w.EndDocument();
  EXPECT_EQ(sink.Utf8(), "<a><b></b></a>");
}

TEST(XmlWriter, OutputParsesBackToTheSameText) {
  // Every character class the escaping handles, in text and in attributes.
  const std::u16string awkward = u" lead & <tag> \"q\" 'a' ]]> \t tab\r\ncrlf\n\u00e9\u4e2d\U0001F600 trail ";
  // The text holds "]]>" and CR LF. It reads back unchanged only if the CR is escaped, since a
  // parser would otherwise fold CR LF into LF.
  StringSink sink;
  // Indentation is on, so the read-back also shows that no whitespace was added to the text of the
  // c elements.
  XmlWriter w(sink, true);
  w.StartElement("r");
  for (int i = 0; i < 3; ++i) {
    w.StartElement("c");
    w.Attribute("v", awkward);
    w.Characters(awkward);
    w.EndElement("c");
  }
  w.EndElement("r");
  ASSERT_EQ(w.EndDocument(), com::S_OK);
  Document doc;
  ParseResult parsed = doc.LoadUtf8(sink.Utf8());
  ASSERT_TRUE(parsed.ok) << parsed.Describe() << "\n" << sink.Utf8();
  NodeList cells = doc.SelectNodes("/r/c");
  ASSERT_EQ(cells.size(), 3u);
  for (Node c : cells) {
    EXPECT_EQ(c.Text(), awkward);
    EXPECT_EQ(c.AttributeOr("v"), awkward);
  }
  // Text() gives UTF-16, so the first three units are compared with "<r>".
  EXPECT_EQ(sink.Text().substr(0, 3), u"<r>");  // no XML declaration
}

TEST(XmlWriter, MisuseIsRefused) {
  StringSink sink;
  XmlWriter w(sink);
  EXPECT_EQ(w.Attribute("a", u"v"), com::E_UNEXPECTED);  // no start tag open
  EXPECT_EQ(w.EndElement("a"), com::E_UNEXPECTED);      // nothing open
  // These are refused: an empty name, a space, a leading digit or hyphen, markup characters and a
  // slash.
  for (const char* bad : {"", "a b", "1a", "a<b", "a>", "a\"", "a=b", "a/b", "-a"}) {
    EXPECT_EQ(w.StartElement(bad), com::E_INVALIDARG) << bad;
  }
  // Colons, underscores, digits, dots and hyphens are accepted after a leading letter.
  ASSERT_EQ(w.StartElement("ok:name_1.x-y"), com::S_OK);
  EXPECT_EQ(w.Attribute("bad name", u"v"), com::E_INVALIDARG);
  // Writing text closes the start tag, which is why the next Attribute call is refused.
  EXPECT_EQ(w.Characters(u"x"), com::S_OK);
  EXPECT_EQ(w.Attribute("late", u"v"), com::E_UNEXPECTED);  // the start tag is closed
  ASSERT_EQ(w.StartElement("inner"), com::S_OK);
  // Only the innermost open element may be ended. A refused end leaves both elements open, as the
  // depth of 2 shows.
  EXPECT_EQ(w.EndElement("ok:name_1.x-y"), com::E_UNEXPECTED);  // not the innermost
  EXPECT_EQ(w.depth(), 2u);
  EXPECT_EQ(w.EndElement("inner"), com::S_OK);
  // Open elements are reported, but what was written is not held back.
  EXPECT_EQ(w.EndDocument(), com::E_UNEXPECTED);
  // The refused calls added nothing to the output, and the bytes written before the failing
  // EndDocument are all there.
  EXPECT_EQ(sink.Utf8(), "<ok:name_1.x-y>x<inner></inner>");
}

// A sink that accepts `capacity` bytes and then fails.
class FailingSink : public XmlSink {
 public:
  // Counts every call, including refused ones. A block that would go past the capacity is refused
  // whole; part of a block is never taken.
  explicit FailingSink(size_t capacity) : capacity_(capacity) {}
  com::HRESULT Write(std::string_view bytes) override {
    ++writes;
    if (received.size() + bytes.size() > capacity_) return com::E_ACCESSDENIED;
    received.append(bytes);
    return com::S_OK;
  }
  std::string received;
  size_t writes = 0;

 private:
  size_t capacity_;
};

TEST(XmlWriter, LargeOutputReachesTheSinkInBlocksAndFailuresStick) {
  // Stops at the first failed EndElement. Failures from StartElement or Characters are not checked
  // here; the test relies on a failure sticking so that the next EndElement reports it.
  auto write_cells = [](XmlWriter& w, int count) {
    com::HRESULT hr = w.StartElement("table");
    for (int i = 0; i < count && com::Succeeded(hr); ++i) {
      w.StartElement("td");
      w.Characters(u"cell " + com::Widen(std::to_string(i)));
      hr = w.EndElement("td");
    }
    if (com::Succeeded(hr)) hr = w.EndElement("table");
    return hr;
  };

  // With SIZE_MAX as the capacity, no write is ever refused.
  FailingSink roomy(SIZE_MAX);
  XmlWriter ok(roomy);
  ASSERT_EQ(write_cells(ok, 100000), com::S_OK);
  EXPECT_GT(roomy.writes, 1u);  // flushed on the way, not held whole
  ASSERT_EQ(ok.EndDocument(), com::S_OK);
  // 100000 cells are numbered 0 to 99999, so the output must end with the last cell and the
  // closing table tag.
  const std::string tail = "<td>cell 99999</td></table>";
  ASSERT_GT(roomy.received.size(), tail.size());
  EXPECT_EQ(roomy.received.substr(roomy.received.size() - tail.size()), tail);

  // The first block that does not fit in 1000 bytes fails. From then on every call returns the
  // same code.
  FailingSink small(1000);
  XmlWriter w(small);
  EXPECT_EQ(write_cells(w, 100000), com::E_ACCESSDENIED);
  // The call count taken after the failure must not grow: later calls must not try the sink again.
  size_t writes = small.writes;
  EXPECT_EQ(w.StartElement("more"), com::E_ACCESSDENIED);
  EXPECT_EQ(w.Characters(u"more"), com::E_ACCESSDENIED);
  EXPECT_EQ(w.Flush(), com::E_ACCESSDENIED);
  EXPECT_EQ(w.EndDocument(), com::E_ACCESSDENIED);
  EXPECT_EQ(small.writes, writes);  // nothing further reached the sink
}

TEST(XmlWriter, StreamSink) {
  std::ostringstream stream;
  StreamSink sink(stream);
  XmlWriter w(sink);
  w.StartElement("a");
  w.Characters(u"\u4e2d");
  w.EndElement("a");
  ASSERT_EQ(w.EndDocument(), com::S_OK);
  EXPECT_EQ(stream.str(), "<a>\xE4\xB8\xAD</a>");

  std::ostringstream broken;
  // With badbit already set, the stream refuses output, and EndDocument reports this as E_FAIL.
  broken.setstate(std::ios::badbit);
  StreamSink failing(broken);
  XmlWriter f(failing);
  f.StartElement("a");
  f.EndElement("a");
  EXPECT_EQ(f.EndDocument(), com::E_FAIL);
}

// A fragment written by a writer of its own at the position where it goes,
// then spliced in, must give the same bytes as writing it in place.
TEST(XmlWriter, FragmentsSplicedInReadAsIfWrittenInPlace) {
  struct Case {
    const char* what;
    Script before, fragment, after;
  } cases[] = {
      {"elements inside an element",
       [](XmlWriter& w) { w.StartElement("body"); w.StartElement("p"); w.EndElement("p"); },
       [](XmlWriter& w) { w.StartElement("table"); w.StartElement("tr"); w.EndElement("tr"); w.EndElement("table"); },
       [](XmlWriter& w) { w.StartElement("hr"); w.EndElement("hr", XmlWriter::Empty::SelfClose); w.EndElement("body"); }},
      {"first child, start tag still open",
       [](XmlWriter& w) { w.StartElement("body"); w.Attribute("class", u"x"); },
       [](XmlWriter& w) { w.StartElement("a"); w.EndElement("a"); },
       [](XmlWriter& w) { w.EndElement("body"); }},
      {"inside an element that holds text",
       [](XmlWriter& w) { w.StartElement("td"); w.Characters(u"Total "); },
       [](XmlWriter& w) { w.StartElement("b"); w.Characters(u"x"); w.EndElement("b"); },
       [](XmlWriter& w) { w.StartElement("br"); w.EndElement("br"); w.EndElement("td"); }},
      {"fragment ending in text",
       [](XmlWriter& w) { w.StartElement("div"); },
       [](XmlWriter& w) { w.StartElement("span"); w.EndElement("span"); w.Characters(u"tail & more"); },
       [](XmlWriter& w) { w.StartElement("p"); w.EndElement("p"); w.EndElement("div"); }},
      {"fragment of text only, then the parent closes",
       [](XmlWriter& w) { w.StartElement("div"); w.StartElement("p"); w.EndElement("p"); },
       [](XmlWriter& w) { w.Characters(u"words"); },
       [](XmlWriter& w) { w.EndElement("div"); }},
      {"at the very start of the document",
       [](XmlWriter&) {},
       [](XmlWriter& w) { w.StartElement("html"); w.EndElement("html"); },
       [](XmlWriter&) {}},
      {"a fragment larger than the writer's buffer",
       [](XmlWriter& w) { w.StartElement("table"); w.Characters(u"x"); },
       [](XmlWriter& w) {
         // 20000 cells of "<td>cell</td>", 13 bytes each, make 260,000 bytes.
         for (int i = 0; i < 20000; ++i) {
           w.StartElement("td");
           w.Characters(u"cell");
           w.EndElement("td");
         }
       },
       [](XmlWriter& w) { w.EndElement("table"); }},
      {"empty fragment",
       [](XmlWriter& w) { w.StartElement("body"); },
       [](XmlWriter&) {},
       [](XmlWriter& w) { w.EndElement("body"); }},
  };
  for (const Case& c : cases) {
    for (bool indent : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (indent ? ", indented" : ""));
      // Writing everything with one writer gives the bytes that the spliced version must equal, in
      // both indentation modes.
      const std::string in_place = Write([&](XmlWriter& w) { c.before(w); c.fragment(w); c.after(w); }, indent);
      const std::string spliced = Write(
          [&](XmlWriter& w) {
            c.before(w);
            // This captures where the writer stands. The part writer starts from it, and
            // AppendFragment takes it back to check that the fragment still fits where it is
            // spliced.
            const XmlWriter::Position at = w.FragmentPosition();
            StringSink part_sink;
            XmlWriter part(part_sink, indent, at);
            c.fragment(part);
            ASSERT_EQ(part.EndDocument(), com::S_OK);
            // fragment_end travels with the bytes, so the main writer carries on as it would have
            // after writing them itself, for example after a fragment that ends in text.
            ASSERT_EQ(w.AppendFragment(part_sink.Utf8(), part.fragment_end(), at), com::S_OK);
            c.after(w);
          },
          indent);
      EXPECT_EQ(spliced, in_place);
    }
  }
}

TEST(XmlWriter, FragmentsStayInsideTheirPlace) {
  StringSink sink;
  XmlWriter w(sink);
  w.StartElement("body");
  const XmlWriter::Position at = w.FragmentPosition();

  StringSink part_sink;
  XmlWriter part(part_sink, false, at);
  // A fragment may not close an element that was open before its position.
  EXPECT_EQ(part.EndElement("body"), com::E_UNEXPECTED) << "the enclosing element is not the fragment's";
  part.StartElement("p");
  // EndDocument is refused while an element opened by the fragment is still open.
  EXPECT_EQ(part.EndDocument(), com::E_UNEXPECTED) << "an element of the fragment left open";
  part.EndElement("p");
  EXPECT_EQ(part.EndDocument(), com::S_OK);

  // Opening div changes where the writer stands, so AppendFragment refuses the position taken
  // before it.
  w.StartElement("div");  // the writer moved on: the fragment no longer fits here
  EXPECT_EQ(w.AppendFragment(part_sink.Utf8(), part.fragment_end(), at), com::E_UNEXPECTED);
}

}  // namespace
}  // namespace tabulyx::xml
