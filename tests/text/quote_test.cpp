// Quoting of output texts.
#include "text/quote.h"

#include <gtest/gtest.h>

namespace tabulyx::text {
namespace {

// Only spaces are trimmed; the tab and the no-break space stay. Example: " \"" trims to one quote,
// doubles to two and is wrapped, giving four quotes.
TEST(QuoteTest, TrimsOnlySpacesAndDoublesQuotes) {
  const struct {
    std::u16string text;
    std::u16string quoted;
  } cases[] = {
      {u"", u"\"\""},
      {u"plain", u"\"plain\""},
      {u"  padded  ", u"\"padded\""},
      {u"   ", u"\"\""},
      {u"\ttab\u00A0", u"\"\ttab\u00A0\""},
      {u"inner  spaces", u"\"inner  spaces\""},
      {u"say \"hi\"", u"\"say \"\"hi\"\"\""},
      {u" \"", u"\"\"\"\""},
      {u"a,b;c", u"\"a,b;c\""},
  };
  for (const auto& c : cases) EXPECT_EQ(Quoted(c.text), c.quoted);
}

// Text stays bare, untrimmed and empty if empty, unless it holds the delimiter, a quote or a line
// break. ";" matters only when it is the delimiter.
TEST(QuoteTest, BareTextIsQuotedOnlyWhenItWouldSplitOrShiftItsLine) {
  const struct {
    std::u16string text;
    char16_t delimiter;
    std::u16string written;
  } cases[] = {
      {u"  Male ", u',', u"  Male "},
      {u"a;b", u',', u"a;b"},
      {u"a;b", u';', u"\"a;b\""},
      {u"Yes, definitely", u',', u"\"Yes, definitely\""},
      {u"say \"hi\"", u'\t', u"\"say \"\"hi\"\"\""},
      {u"two\nlines", u'\t', u"\"two\nlines\""},
      {u"", u',', u""},
  };
  for (const auto& c : cases) EXPECT_EQ(BareOrQuoted(c.text, c.delimiter), c.written);
}

}  // namespace
}  // namespace tabulyx::text
