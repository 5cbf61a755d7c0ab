// UTF-8 <-> UTF-16 conversion: every text of a report passes through it.
#include "platform/com/bstr.h"

#include <gtest/gtest.h>

namespace tabulyx::com {
namespace {

TEST(BstrTest, WidenDecodesUtf8AndReplacesWhatIsNotUtf8) {
  struct Case {
    std::string in;
    std::u16string out;
  } cases[] = {
      {"", u""},
      {"plain ascii", u"plain ascii"},
      {"caf\xC3\xA9 \xE4\xB8\xAD\xE6\x96\x87", u"café 中文"},
      {"\xF0\x9F\x98\x80", u"\U0001F600"},          // four bytes: a surrogate pair
      {"a\x80" "b", u"a\uFFFDb"},                   // stray continuation byte
      {"\xC0\xAF", u"\uFFFD\uFFFD"},                // overlong form of "/"
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},      // a surrogate written in UTF-8
      {"\xE4\xB8", u"\uFFFD\uFFFD"},                // cut short
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
  };
  for (const auto& c : cases) EXPECT_EQ(Widen(c.in), c.out) << c.in;
}

// ASCII is widened in blocks; a character anywhere inside a long ASCII run
// must come out as it does on its own.
TEST(BstrTest, WidenGivesACharacterInsideAsciiRunsAsOnItsOwn) {
  const std::string filler = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMN";
  const std::string pieces[] = {"\xC3\xA9", "\xE4\xB8\xAD", "\xF0\x9F\x98\x80", "\x80",
                                "\xE4\xB8", "\xC0\xAF",     "\x7F"};
  for (const std::string& piece : pieces) {
    for (size_t at = 0; at <= filler.size(); ++at) {
      const std::string head = filler.substr(0, at), tail = filler.substr(at);
      const std::u16string wide_head(head.begin(), head.end()), wide_tail(tail.begin(), tail.end());
      EXPECT_EQ(Widen(head + piece + tail), wide_head + Widen(piece) + wide_tail) << "at " << at;
    }
  }
}

TEST(BstrTest, NarrowEncodesUtf16AndReplacesUnpairedSurrogates) {
  struct Case {
    std::u16string in;
    std::string out;
  } cases[] = {
      {u"", ""},
      {u"café 中文", "caf\xC3\xA9 \xE4\xB8\xAD\xE6\x96\x87"},
      {u"\U0001F600", "\xF0\x9F\x98\x80"},
      {std::u16string(1, u'\xD800') + u"x", "\xEF\xBF\xBDx"},
      {u"x" + std::u16string(1, u'\xDC00'), "x\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) EXPECT_EQ(Narrow(c.in), c.out);
  std::string appended = "head:";
  AppendNarrow(appended, u"中");
  EXPECT_EQ(appended, "head:\xE4\xB8\xAD");
}

}  // namespace
}  // namespace tabulyx::com
