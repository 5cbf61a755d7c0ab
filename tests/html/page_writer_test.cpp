// The page writer: text modes, the cell helper and proper end tags.
#include "html/page_writer.h"

#include <gtest/gtest.h>

#include "platform/com/bstr.h"

namespace tabulyx::html {
namespace {

// Writes into an in-memory sink through the body callback, expects Finish to report no failure,
// and returns the sink's bytes as UTF-8; the third constructor argument is false in every test
// here.
std::string Write(const RenderSettings& settings, const std::function<void(PageWriter&)>& body) {
  xml::StringSink sink;
  PageWriter writer(sink, settings, false);
  body(writer);
  EXPECT_FALSE(writer.Finish());
  return sink.Utf8();
}

// Indentation off, so the expected strings hold no whitespace between tags.
RenderSettings Compact() {
  RenderSettings s;
  s.indent_output = false;
  return s;
}

// An element with nothing inside still gets a separate end tag unless it is a void element, and
// attribute names keep the case they were given.
TEST(PageWriterTest, ElementsWithContentAlwaysGetAnEndTag) {
  EXPECT_EQ(Write(Compact(),
                  [](PageWriter& w) {
                    w.StartElement("a");
                    w.Attribute("NAME", std::u16string_view(u"Top"));
                    w.EndElement("a");
                    w.StartElement("br");
                    w.EndElement("br");
                    w.StartElement("td");
                    w.EndElement("td");
                  }),
            "<a NAME=\"Top\"></a><br/><td></td>");
}

// Only HTML's void elements close themselves, whatever the case of their
// names; names of the same lengths get an end tag.
TEST(PageWriterTest, EmptyVoidElementsCloseThemselves) {
  // The names expected to get an end tag sit next to void names by letters or length, such as bb
  // and hb beside br, im and imgs beside img, mete beside meta and frames beside frame, so a match
  // on length or a prefix alone would fail.
  struct Case {
    std::string_view name;
    bool self_closed;
  } cases[] = {
      {"br", true},     {"HR", true},   {"img", true},  {"Meta", true},   {"link", true}, {"FRAME", true},
      {"tr", false},    {"td", false},  {"b", false},   {"bb", false},    {"hb", false},  {"div", false},
      {"imgs", false},  {"im", false},  {"mete", false}, {"table", false}, {"frames", false},
  };
  for (const Case& c : cases) {
    // A std::string copy of the name, for building the expected tags with +.
    const std::string name(c.name);
    EXPECT_EQ(Write(Compact(),
                    [&](PageWriter& w) {
                      w.StartElement(c.name);
                      w.EndElement(c.name);
                    }),
              c.self_closed ? "<" + name + "/>" : "<" + name + "></" + name + ">")
        << name;
  }
}

// Plain escapes < and &; markup writes filtered mark-up but escapes text that is not mark-up; the
// OrSpace modes write a non-breaking space, the UTF-8 bytes C2 A0, for empty text.
TEST(PageWriterTest, TextModes) {
  struct Case {
    std::u16string text;
    TextMode mode;
    std::string out;
  } cases[] = {
      {u"a < b & c", TextMode::kPlain, "a &lt; b &amp; c"},
      {u"<b>bold</b>", TextMode::kPlain, "&lt;b&gt;bold&lt;/b&gt;"},
      {u"<b>bold</b>", TextMode::kMarkup, "<b>bold</b>"},
      {u"x<script>alert(1)</script>", TextMode::kMarkup, "x"},
      {u"a < b", TextMode::kMarkup, "a &lt; b"},  // not mark-up: escaped
      {u"", TextMode::kPlain, ""},
      {u"", TextMode::kPlainOrSpace, "\xC2\xA0"},
      {u"", TextMode::kMarkupOrSpace, "\xC2\xA0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Write(Compact(),
                    [&](PageWriter& w) {
                      w.StartElement("p");
                      w.Text(c.text, c.mode);
                      w.EndElement("p");
                    }),
              "<p>" + c.out + "</p>")
        << com::Narrow(c.text);
  }
}

// Cell values are written from UTF-8: every mode must give what the same
// text gives in UTF-16.
TEST(PageWriterTest, Utf8TextIsWrittenAsTheSameTextInUtf16) {
  // The texts cover a character outside the BMP, which takes a surrogate pair in UTF-16, an
  // entity, empty text, quotes and a tab.
  const std::u16string texts[] = {u"12%",           u"a < b & c", u"<b>bold</b>", u"x<script>alert(1)</script>",
                                  u"\u00e9\u4e2d\U0001F600", u"<i>\u00e9</i>", u"&amp;", u"", u"\"q\" 'a'\tz"};
  RenderSettings formatted = Compact();
  formatted.use_formatted_labels = true;
  for (const auto& text : texts) {
    const std::string utf8 = com::Narrow(text);
    for (TextMode mode : {TextMode::kPlain, TextMode::kMarkup, TextMode::kPlainOrSpace, TextMode::kMarkupOrSpace}) {
      // Both sides use the same settings and mode, so any difference lies in how TextUtf8 converts
      // its input.
      EXPECT_EQ(Write(Compact(), [&](PageWriter& w) { w.TextUtf8(utf8, mode); }),
                Write(Compact(), [&](PageWriter& w) { w.Text(std::u16string_view(text), mode); }))
          << utf8;
    }
    // No flags, the id flag alone, and mark-up together with space-when-empty.
    for (unsigned flags : {0u, unsigned{kCellId}, unsigned{kCellMarkup | kCellSpaceWhenEmpty}}) {
      EXPECT_EQ(Write(formatted, [&](PageWriter& w) { w.CellUtf8(flags, 1, 1, u"C", u"", utf8); }),
                Write(formatted, [&](PageWriter& w) { w.Cell(flags, 1, 1, u"C", u"", std::u16string_view(text)); }))
          << utf8;
    }
  }
}

// Spans are written only when above one, colspan before rowspan, then class and id; the id needs
// both include_element_ids and kCellId; use_formatted_labels or kCellMarkup writes the text as
// mark-up, and kCellNoContent leaves the cell empty.
TEST(PageWriterTest, CellHelperWritesSpansClassIdAndContentByItsFlags) {
  RenderSettings ids = Compact();
  ids.include_element_ids = true;
  RenderSettings formatted = Compact();
  formatted.use_formatted_labels = true;
  struct Case {
    RenderSettings settings;
    unsigned flags;
    int colspan, rowspan;
    std::string out;
  } cases[] = {
      {Compact(), kCellId, 1, 1, "<td class=\"C\">&lt;i&gt;t&lt;/i&gt;</td>"},
      {ids, kCellId, 2, 3, "<td colspan=\"2\" rowspan=\"3\" class=\"C\" id=\"G{M}\">&lt;i&gt;t&lt;/i&gt;</td>"},
      {ids, 0, 1, 1, "<td class=\"C\">&lt;i&gt;t&lt;/i&gt;</td>"},  // the id needs its flag
      {formatted, kCellId, 1, 1, "<td class=\"C\"><i>t</i></td>"},
      {Compact(), kCellMarkup, 1, 1, "<td class=\"C\"><i>t</i></td>"},
      {Compact(), kCellNoContent, 1, 1, "<td class=\"C\"></td>"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Write(c.settings, [&](PageWriter& w) { w.Cell(c.flags, c.colspan, c.rowspan, u"C", u"G{M}", u"<i>t</i>"); }),
              c.out);
  }
  // Empty text with kCellSpaceWhenEmpty gets a non-breaking space.
  EXPECT_EQ(Write(Compact(), [](PageWriter& w) { w.Cell(kCellSpaceWhenEmpty, 1, 1, u"None", u"", u""); }),
            "<td class=\"None\">\xC2\xA0</td>");
}

// A sink that refuses everything: the failure is message 103.
class BrokenSink : public xml::XmlSink {
 public:
  // Fails every write with the same HRESULT, which the test below expects back unchanged.
  com::HRESULT Write(std::string_view) override { return com::HresultFromWin32(112); }
};

// No call before Finish is checked: the sink's failure comes out of Finish as kMsgOutputFailed,
// carrying the sink's own HRESULT.
TEST(PageWriterTest, SinkFailuresBecomeTheOutputMessage) {
  BrokenSink sink;
  RenderSettings settings = Compact();
  PageWriter writer(sink, settings, false);
  writer.StartElement("p");
  writer.EndElement("p");
  auto failure = writer.Finish();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->message_id, kMsgOutputFailed);
  EXPECT_EQ(failure->hr, com::HresultFromWin32(112));
}

}  // namespace
}  // namespace tabulyx::html
