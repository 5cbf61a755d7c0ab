// Report mark-up reaches pages formatted but never active.
#include "html/markup_filter.h"

#include <gtest/gtest.h>

#include "platform/com/bstr.h"

namespace tabulyx::html {
namespace {

// Each input is filtered and must come back as the expected text: formatting tags, their plain
// attributes and escaped entities unchanged, active elements removed with their content, unsafe
// attributes and links stripped while their text stays, and tag names lower-cased.
TEST(MarkupFilterTest, FormattingPassesActiveContentDoesNot) {
  struct Case {
    std::u16string in;
    std::u16string out;
  } cases[] = {
      {u"<b>Q1.</b> Awareness <i>by</i> age<br/>Base", u"<b>Q1.</b> Awareness <i>by</i> age<br/>Base"},
      {u"<font face=\"Arial\" color=\"red\" size=\"2\">x</font>", u"<font face=\"Arial\" color=\"red\" size=\"2\">x</font>"},
      {u"<span class=\"n\" style=\"color: blue\">x</span>", u"<span class=\"n\" style=\"color: blue\">x</span>"},
      {u"A &amp; B &lt; C", u"A &amp; B &lt; C"},
      // Active and embedded content goes whole.
      {u"a<script>alert(1)</script>b", u"ab"},
      {u"<style>body{display:none}</style>x", u"x"},
      {u"<iframe src=\"http://evil\">inner</iframe>x", u"x"},
      {u"<object data=\"x.swf\"><embed src=\"x\"/></object>y", u"y"},
      // Event handlers and links are not formatting.
      {u"<b onclick=\"steal()\" onmouseover=\"x()\">hi</b>", u"<b>hi</b>"},
      {u"<a href=\"javascript:alert(1)\">click</a>", u"click"},
      {u"<img src=\"x\" onerror=\"alert(1)\"/>after", u"after"},
      // Styles that load or run something are dropped, the element stays.
      {u"<span style=\"background:url(javascript:alert(1))\">x</span>", u"<span>x</span>"},
      {u"<div style=\"width: expression(alert(1))\">x</div>", u"<div>x</div>"},
      {u"<B>Upper</B>", u"<b>Upper</b>"},
  };
  for (const auto& c : cases) {
    auto filtered = FilterMarkup(c.in);
    // ASSERT ends the test at the first input that gives no result, so the dereference below only
    // runs on a result.
    ASSERT_TRUE(filtered) << com::Narrow(c.in);
    EXPECT_EQ(*filtered, c.out) << com::Narrow(c.in);
  }
}

TEST(MarkupFilterTest, TextThatIsNotMarkupIsLeftToTheCaller) {
  // A bare < or &, an unclosed tag and mismatched tags all give no result, so the caller must
  // decide how to write such text.
  for (const std::u16string text : {u"a < b", u"Tom & Jerry", u"<b>open", u"<b></i>"})
    EXPECT_FALSE(FilterMarkup(text)) << com::Narrow(text);
}

}  // namespace
}  // namespace tabulyx::html
