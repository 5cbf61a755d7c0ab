// Formatted text: the well-formedness test, escaping, and which texts loading normalises.
#include <gtest/gtest.h>

#include <string>

#include "document/formatted_text.h"
#include "tests/document/document_fixture.h"

namespace tabulyx::document {
namespace {

using testing::LoadOk;
using testing::OneTable;
using testing::U8;

TEST(FormattedText, WellFormedWhenItParsesAsElementContent) {
  struct Case { std::u16string text; bool well_formed; };
  // Well-formed means the text parses as the content of an element. A bare "&", a "<" that opens
  // nothing and "&nbsp;" (only the predefined and numeric entities count) fail. So does "</r><r>",
  // which would close the wrapper. Duplicate or unquoted attributes, attributes without a space
  // between them, "<" inside a value, "]]>", and characters outside the XML range (&#1;, U+FFFF,
  // U+0001) also fail.
  for (const Case& c : {Case{u"", true}, Case{u"plain \"quoted\"", true}, Case{u"<b>bold</b><br/>", true},
                        Case{u"a &amp; b", true}, Case{u"it's", true}, Case{u"1 > 0", true},
                        Case{u"a & b", false}, Case{u"<5", false}, Case{u"<b>open", false},
                        Case{u"&nbsp;", false}, Case{u"</r><r>", false}, Case{u"<!-- x", false},
                        // Common shapes, and near misses of them that must not pass for mark-up.
                        Case{u"<font color=\"red\" size='2'>x</font><br />", true},
                        Case{u"<b>it's</b> &lt;ok&gt; <i a = \"&quot;>&apos;\"/>", true},
                        Case{u"<b>\U0001F600 \u00e9</b>", true}, Case{u"<!-- note --><b>x</b>", true},
                        Case{u"&#x41;", true}, Case{u"<a b='1'c='2'/>", false}, Case{u"<a b='1' b='2'/>", false},
                        Case{u"a ]]> b", false}, Case{u"<a>x</b>", false}, Case{u"<a b='<'/>", false},
                        Case{u"<a b=\"x'/>", false}, Case{u"<a b=1/>", false}, Case{u"&#1;", false},
                        Case{u"<b>\uFFFF</b>", false}, Case{u"<b>\x01</b>", false}, Case{u"<a/ >", false}}) {
    EXPECT_EQ(IsWellFormed(c.text), c.well_formed) << U8(c.text);
  }
}

TEST(FormattedText, EscapesSpecialAndNonAsciiCharacters) {
  struct Case { std::u16string text; bool quotes; std::string escaped; };
  for (const Case& c : {
           // "<", ">" and "&" are always escaped, while quotes are escaped only when asked. Tabs,
           // line ends, DEL and all non-ASCII become upper-case hex references of at least four
           // digits. A pair such as U+1F600 becomes one reference to the whole code point, and
           // lone surrogates are written unit by unit.
           Case{u"a<b>&c", false, "a&lt;b&gt;&amp;c"},
           Case{u"\"q\" 'a'", false, "\"q\" 'a'"},
           Case{u"\"q\" 'a'", true, "&quot;q&quot; &apos;a&apos;"},
           Case{u"tab\tline\r\n", false, "tab&#x0009;line&#x000D;&#x000A;"},
           Case{u"caf\u00e9 \u20ac", false, "caf&#x00E9; &#x20AC;"},
           Case{u"\U0001F600", false, "&#x01F600;"},
           Case{std::u16string(1, u'\xD800') + u"x" + std::u16string(1, u'\xDC00'), false, "&#xD800;x&#xDC00;"},
           Case{u"~\x7f", false, "~&#x007F;"},
       }) {
    EXPECT_EQ(U8(EscapeText(c.text, c.quotes)), c.escaped) << c.escaped;
  }
}

TEST(FormattedText, LoadingNormalisesTextsWrittenAsMarkUp) {
  // The attribute values arrive from the XML reader already unescaped. So the table description is
  // "Q1 <b>bold", the annotation is "x < y" and both filter texts are "a & b" before any
  // normalising.
  const std::string xml = OneTable(R"(<Axes><Axis Name="Side" Label="A &amp; B"><Elements>
    <Element Name="E" Label="Fish &amp; chips"/><Element Name="F" Label="&lt;i&gt;ok&lt;/i&gt;"/></Elements></Axis></Axes>
    <Annotations><Annotation Text="x &lt; y"/></Annotations><Filters><Filter Name="F" Description="a &amp; b" Expression="a &amp; b"/></Filters>)",
                                   R"(Description="Q1 &lt;b&gt;bold" Base="1")");
  auto document = LoadOk(xml);
  const Table& table = document->tables[0];
  // Always normalised: title, annotations, filter descriptions; other texts stay as written.
  EXPECT_EQ(U8(table.description), "Q1 &lt;b&gt;bold");
  EXPECT_EQ(U8(table.annotations[0].text), "x &lt; y");
  EXPECT_EQ(U8(table.filters[0].description), "a &amp; b");
  EXPECT_EQ(U8(table.filters[0].expression), "a & b");
  // Labels only when they will be written as mark-up.
  struct Case { bool formatted; const char* axis; const char* element; };
  // With LoadOptions{false}, labels stay as plain text; with true, they are escaped. "<i>ok</i>"
  // is already well-formed, so it reads the same either way.
  for (const Case& c : {Case{false, "A & B", "Fish & chips"}, Case{true, "A &amp; B", "Fish &amp; chips"}}) {
    auto labelled = LoadOk(xml, LoadOptions{c.formatted});
    const Axis& axis = labelled->tables[0].axes[0];
    EXPECT_EQ(U8(axis.label), c.axis);
    EXPECT_EQ(U8(axis.elements[0].label), c.element);
    EXPECT_EQ(U8(axis.elements[1].label), "<i>ok</i>");
  }
}

TEST(FormattedText, PlainTextDropsMarkUpAndResolvesEntities) {
  for (const auto& c : {
           // Tags are dropped, <br/> becomes a line break, and named and numeric entities are
           // resolved to characters. Text that is not well-formed comes back as it stands.
           std::pair{u"Plain", "Plain"},
           {u"<b>Q1.</b> Awareness", "Q1. Awareness"},
           {u"Line one<br/>line two", "Line one\nline two"},
           {u"Fish &amp; chips &#x4E2D;", "Fish & chips \xE4\xB8\xAD"},
           {u"A & B < C", "A & B < C"},       // not mark-up: as it stands
           {u"<i>unclosed", "<i>unclosed"},
       }) {
    EXPECT_EQ(U8(PlainText(c.first)), c.second) << c.second;
  }
}

}  // namespace
}  // namespace tabulyx::document
