// Quoting of output texts.
#include "text/quote.h"

#include <gtest/gtest.h>

namespace tabulyx::text {
namespace {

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

}  // namespace
}  // namespace tabulyx::text
