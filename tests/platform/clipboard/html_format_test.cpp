// The HTML Format payload: the fixed layout written byte for byte, and the
// fragment read back from our payloads and from other writers'.
#include "platform/clipboard/html_format.h"

#include <gtest/gtest.h>

namespace tabulyx::clipboard {
namespace {

// The number after "Name:" in the header.
size_t Field(const std::string& payload, const std::string& name) {
  // Reads the eight characters after "Name:" as a decimal offset, which matches the eight-digit
  // fields this writer emits.
  size_t at = payload.find(name + ":");
  return std::stoul(payload.substr(at + name.size() + 1, 8));
}

TEST(HtmlFormatTest, LayoutOfAnAsciiFragmentIsByteExact) {
  // The header adds up to 145 bytes: 13 for the version line, then 20, 18, 24, 22, 25 and 23 for
  // the six offset lines. The 14-byte "<html><body>" line puts StartFragment at 159, and 23 + 3 +
  // 2 more bytes put EndFragment at 187, on the end marker.
  const std::string expected =
      "Version:0.9\r\n"
      "StartHTML:00000145\r\n"
      "EndHTML:00000223\r\n"
      "StartFragment:00000159\r\n"
      "EndFragment:00000187\r\n"
      "StartSelection:00000159\r\n"
      "EndSelection:00000187\r\n"
      "<html><body>\r\n"
      "<!--StartFragment -->\r\n"
      "abc\r\n"
      "<!--EndFragment-->\r\n"
      "</body>\r\n"
      "</html>";
  EXPECT_EQ(BuildHtmlFormat("abc"), expected);
}

TEST(HtmlFormatTest, OffsetsCountBytesAndPointAtTheMarkers) {
  struct Case {
    const char* name;
    std::string fragment;
  };
  const Case cases[] = {
      {"non-ASCII counts its UTF-8 bytes", "Gr\xC3\xB6\xC3\x9F" "e \xE5\x9F\xBA\xE6\x95\xB0"},
      {"empty fragment", ""},
      {"fragment that contains the markers", "<!--EndFragment--> <html> <!--StartFragment -->"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string payload = BuildHtmlFormat(c.fragment);
    EXPECT_EQ(Field(payload, "StartHTML"), 145u);
    EXPECT_EQ(payload.compare(Field(payload, "StartHTML"), 6, "<html>"), 0);
    EXPECT_EQ(Field(payload, "StartFragment"), 159u);
    // The start marker line is 23 bytes with its CRLF, and 2 more follow the fragment. Sizes count
    // UTF-8 bytes, not characters.
    EXPECT_EQ(Field(payload, "EndFragment"), 159u + 23 + c.fragment.size() + 2);
    EXPECT_EQ(payload.compare(Field(payload, "EndFragment"), 18, "<!--EndFragment-->"), 0);
    EXPECT_EQ(Field(payload, "StartSelection"), Field(payload, "StartFragment"));
    EXPECT_EQ(Field(payload, "EndSelection"), Field(payload, "EndFragment"));
    EXPECT_EQ(Field(payload, "EndHTML"), payload.size());
    // Reading back gives the fragment with the CRLFs around it, even when the fragment holds
    // marker text of its own.
    EXPECT_EQ(ReadHtmlFragment(payload), "\r\n" + c.fragment + "\r\n");
  }
}

// A payload as other writers make it: ten-digit offsets, LF line ends and
// StartFragment/EndFragment around the content, inside the marker comments.
std::string OtherWritersPayload(const std::string& html) {
  // Offsets start as ten zeros. put overwrites the tail of a field with the decimal digits, which
  // keeps the leading zeros and the payload length, so positions found before a write stay right
  // after it. StartHTML and EndHTML stay zero.
  std::string header = "Version:1.0\nStartHTML:0000000000\nEndHTML:0000000000\nStartFragment:0000000000\n"
                       "EndFragment:0000000000\n";
  std::string payload = header + html;
  auto put = [&payload](const std::string& name, size_t value) {
    std::string digits = std::to_string(value);
    size_t at = payload.find(name + ":") + name.size() + 1;
    payload.replace(at + 10 - digits.size(), digits.size(), digits);
  };
  // The header holds no "-->", so the first one closes the start marker and the fragment begins
  // right after it. The end offset points at the end marker.
  put("StartFragment", payload.find("-->") + 3);
  put("EndFragment", payload.find("<!--EndFragment"));
  return payload;
}

TEST(HtmlFormatTest, ReadsFragmentsOfOtherWriters) {
  struct Case {
    const char* name;
    std::string payload;
    std::optional<std::string> fragment;
  };
  const Case cases[] = {
      {"offsets inside the markers",
       OtherWritersPayload("<html><body><!--StartFragment--><i>it</i><!--EndFragment--></body></html>"),
       "<i>it</i>"},
      {"markers only", "<html><body><!--StartFragment-->x<b>y</b><!--EndFragment--></body></html>", "x<b>y</b>"},
      {"offsets beyond the payload fall back to the markers",
       "Version:0.9\r\nStartFragment:00000500\r\nEndFragment:00000600\r\n<!--StartFragment-->z<!--EndFragment-->",
       "z"},
      {"offsets that are not numbers fall back to the markers",
       "StartFragment:-1\rEndFragment:x\r<!--StartFragment -->w<!--EndFragment-->", "w"},
      {"plain text", "just text", std::nullopt},
      {"start marker without end", "<!--StartFragment-->abc", std::nullopt},
      {"empty", "", std::nullopt},
  };
  // When offsets lie beyond the payload or are not numbers (one case also uses bare CR line ends),
  // the marker comments decide. Text without both markers gives no fragment.
  for (const Case& c : cases) EXPECT_EQ(ReadHtmlFragment(c.payload), c.fragment) << c.name;
}

}  // namespace
}  // namespace tabulyx::clipboard
