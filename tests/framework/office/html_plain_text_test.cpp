// GetTextFromHTML: text of well-formed fragments, everything else unchanged.
#include "framework/office/html_plain_text.h"

#include <gtest/gtest.h>

namespace tabulyx::framework {
namespace {

// A fragment that parses gives its text with tags dropped and XML entities decoded; one that does
// not (a stray <, an unclosed tag, &nbsp;, a bare <br>) comes back exactly as given.
TEST(TextFromHtmlTest, WellFormedFragmentsGiveTheirTextOthersComeBackUnchanged) {
  struct Case {
    std::u16string fragment;
    std::u16string text;
  };
  const Case cases[] = {
      {u"<b>Total</b> &amp; more", u"Total & more"},
      {u"<font color=\"red\">a</font><br/>b &lt;c&gt; &#x4E2D;", u"ab <c> \u4E2D"},
      {u"Total", u"Total"},
      {u"", u""},
      {u"x < y", u"x < y"},
      {u"<b>open", u"<b>open"},
      {u"a&nbsp;b", u"a&nbsp;b"},  // an HTML entity XML does not know
      {u"<br>", u"<br>"},
      {u"it's \"quoted\"", u"it's \"quoted\""},
  };
  // One document is reused for every case, so each parse replaces the last.
  xml::Document document;
  for (const Case& c : cases) EXPECT_EQ(TextFromHtml(c.fragment, document), c.text);
}

// "Total" has no markup characters, so it is returned without parsing, which leaves the document
// holding the "x" of the previous call.
TEST(TextFromHtmlTest, TextWithoutMarkupCharactersIsNotParsed) {
  xml::Document document;
  ASSERT_EQ(TextFromHtml(u"<i>x</i>", document), u"x");
  EXPECT_EQ(TextFromHtml(u"Total", document), u"Total");
  EXPECT_EQ(document.DocumentElement().Text(), u"x") << "the document still holds the last parse";
}

}  // namespace
}  // namespace tabulyx::framework
