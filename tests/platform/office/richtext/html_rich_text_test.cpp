// HTML mark-up to lines of formatted runs, including the mark-up that
// annotations really carry and mark-up that is broken or hostile.
#include "platform/office/richtext/html_rich_text.h"

#include <gtest/gtest.h>

#include "platform/clipboard/html_format.h"
#include "platform/com/bstr.h"

namespace tabulyx::office {
namespace {

// A compact picture of rich text: lines joined by "|", each run as
// "[flags:text]" with b, i, u, s (strike), ^ (superscript), _ (subscript),
// the font name, size and colour when set;
// unformatted runs as their plain text.
std::string Describe(const RichText& text) {
  // Flags are appended in a fixed order (b, i, u, s, ^, _, then name, size, colour), so expected
  // strings must list them in that order; a bold, italic, underlined run "all" gives "[biu:all]".
  std::string out;
  for (size_t l = 0; l < text.size(); ++l) {
    // The '|' goes only between lines, so an empty RichText and a single empty line both give "",
    // and "a||b" stands for an empty middle line.
    if (l > 0) out += '|';
    for (const RichTextRun& run : text[l].runs) {
      std::string flags;
      if (run.font.bold) flags += 'b';
      if (run.font.italic) flags += 'i';
      if (run.font.underline) flags += 'u';
      if (run.font.strike) flags += 's';
      if (run.font.position == TextPosition::Superscript) flags += '^';
      if (run.font.position == TextPosition::Subscript) flags += '_';
      // A space comes before the name, size and colour, so a run with only a font name reads "[
      // Arial:f]", with nothing between "[" and the space.
      if (!run.font.name.empty()) flags += " " + com::Narrow(run.font.name);
      if (run.font.size > 0) {
        char size[16];
        // %g drops trailing zeros: 13.5 prints " 13.5pt" and 36.0 prints " 36pt".
        std::snprintf(size, sizeof size, " %gpt", run.font.size);
        flags += size;
      }
      if (run.font.color) {
        char color[16];
        // The colour prints as six upper-case hex digits, so navy (0x000080) shows as " #000080".
        std::snprintf(color, sizeof color, " #%06X", *run.font.color);
        flags += color;
      }
      // A run with no flags is written bare, so plain and formatted runs join directly: "n" and
      // then bold "b" give "n[b:b]".
      out += flags.empty() ? com::Narrow(run.text) : "[" + flags + ":" + com::Narrow(run.text) + "]";
    }
  }
  return out;
}

// The font cases show the mapping: size 4 and +1 give 13.5pt, while sizes below 1 or above 7 give
// the values of 1 and 7 (7.5pt and 36pt). CSS 16px gives 12pt (16 × 0.75). An unknown colour name
// leaves the run plain.
TEST(HtmlRichTextTest, FormattingLinesEntitiesAndWhiteSpace) {
  struct Case {
    std::u16string html;
    std::string lines;
  };
  const Case cases[] = {
      {u"plain", "plain"},
      {u"", ""},
      {u"<b>Total</b> &amp; <i>more</i>", "[b:Total] & [i:more]"},
      {u"<STRONG>s</STRONG><em>e</em><u>u</u><b><i><u>all</u></i></b>", "[b:s][i:e][u:u][biu:all]"},
      {u"<s>a</s><STRIKE>b</STRIKE> <del>c</del><ins>d</ins>", "[s:ab] [s:c][u:d]"},
      {u"a<br>b<BR/>c", "a|b|c"},
      {u"m<sup>2</sup> H<SUB>2</SUB>O <b>x<sup>n</sup></b>", "m[^:2] H[_:2]O [b:x][b^:n]"},
      {u"<span style=\"vertical-align: super\">s</span><span style=\"vertical-align:sub\">u<span "
       u"style=\"vertical-align:baseline\">b</span></span><sup><sub>l</sub>s</sup>",
       "[^:s][_:u]b[_:l][^:s]"},
      {u"a<br><br>b<br>", "a||b"},
      {u"<br>", ""},
      {u"<p>one</p><p>two</p>", "one|two"},
      {u"a<div>b</div>c", "a|b|c"},
      {u"<div><p>nested</p></div>", "nested"},
      {u"<ul><li>x</li><li>y</li></ul>", "x|y"},
      {u"<table><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr></table>", "a b|c"},
      {u"  lots   of\n\twhite  space  ", "lots of white space"},
      {u"<b>bold </b>next", "[b:bold ]next"},
      {u"a&nbsp;&nbsp;b", "a\xC2\xA0\xC2\xA0" "b"},
      {u"&lt;tag&gt; &quot;q&quot; &apos;a&apos; &#169; &#x4E2D; &eacute; &euro;",
       "<tag> \"q\" 'a' \xC2\xA9 \xE4\xB8\xAD \xC3\xA9 \xE2\x82\xAC"},
      {u"&unknown; &amp &#xD800; &#0; &#;", "&unknown; &amp \xEF\xBF\xBD \xEF\xBF\xBD &#;"},
      {u"<font face=\"Arial, sans-serif\" size=\"4\" color=\"#FF0000\">f</font>", "[ Arial 13.5pt #FF0000:f]"},
      {u"<font size=1>1</font><font size=7>7</font><font size=+1>p</font><font size=-5>m</font><font size=9>9</font>",
       "[ 7.5pt:1][ 36pt:7][ 13.5pt:p][ 7.5pt:m][ 36pt:9]"},
      {u"<font color=navy>n</font><font color='#abc'>s</font><font color=00ff00>g</font><font color=nonsense>x</font>",
       "[ #000080:n][ #AABBCC:s][ #00FF00:g]x"},
      {u"<span style=\"font-weight:bold; color:#336699; font-size:10pt; font-family:'Times New Roman'\">s</span>",
       "[b Times New Roman 10pt #336699:s]"},
      {u"<span style=\"font-style:italic;text-decoration:underline;font-size:16px\">s</span>", "[iu 12pt:s]"},
      {u"<span style=\"text-decoration:underline line-through\">x</span>", "[us:x]"},
      {u"<s><u><span style=\"text-decoration:none\">n</span></u></s>", "n"},
      {u"<b><span style=\"font-weight:normal\">n</span>b</b>", "n[b:b]"},
      {u"<unknown attr=1>kept</unknown> <o:p>office</o:p>", "kept office"},
      {u"<script>alert(1)</script>a<style>b{}</style><title>t</title>c", "ac"},
      {u"<!-- comment -->a<!DOCTYPE html><?xml x?>b", "ab"},
  };
  // The narrowed HTML goes into the failure message, so a failing case names its input.
  for (const Case& c : cases) EXPECT_EQ(Describe(HtmlToRichText(c.html)), c.lines) << com::Narrow(c.html);
}

// These cases show the rules: end tags that match nothing are ignored, and a tag, attribute,
// comment or script left open at the end swallows everything after it.
TEST(HtmlRichTextTest, BrokenMarkupIsReadAsBrowsersReadIt) {
  struct Case {
    std::u16string html;
    std::string lines;
  };
  const Case cases[] = {
      {u"x < y and y > z", "x < y and y > z"},
      {u"a<b", "a"},                          // a tag cut off by the end is dropped
      {u"<b>never closed", "[b:never closed]"},
      {u"</b>stray end</i>", "stray end"},
      {u"<b><i>x</b>y</i>z", "[bi:x][i:y]z"},  // elements left open inside keep their formatting
      {u"<b attr=\"unterminated>text", ""},
      {u"<!-- unterminated comment", ""},
      {u"<script>no end", ""},
      {u"<</b>>", "<>"},
      {u"</ b>x</>y", "xy"},
      {u"<p", ""},
      {u"<font size=\"\" color=\"\" face=\"\">f</font>", "f"},
      {u"<span style=\"color\">s</span><span style=\";;:;font-weight:bold !important\">t</span>", "s[b:t]"},
      {u"</br>after", "|after"},
  };
  for (const Case& c : cases) EXPECT_EQ(Describe(HtmlToRichText(c.html)), c.lines) << com::Narrow(c.html);
}

// 200,000 nested open elements followed by 100,000 "</u>" that close nothing. The result must
// still be a single line "x" that keeps the outer bold.
TEST(HtmlRichTextTest, DeepOrLongHostileMarkupStaysCheap) {
  std::u16string deep;
  for (int i = 0; i < 100000; ++i) deep += u"<b><i>";
  deep += u"x";
  for (int i = 0; i < 100000; ++i) deep += u"</u>";
  RichText text = HtmlToRichText(deep);
  ASSERT_EQ(text.size(), 1u);
  EXPECT_EQ(text[0].PlainText(), u"x");
  EXPECT_TRUE(text[0].runs[0].font.bold);

  std::u16string many_lines;
  // A trailing <br> adds no empty last line (see the "a<br><br>b<br>" case), so 10,000 "l<br>"
  // pairs give exactly 10,000 lines.
  for (int i = 0; i < 10000; ++i) many_lines += u"l<br>";
  EXPECT_EQ(HtmlToRichText(many_lines).size(), 10000u);
}

TEST(HtmlRichTextTest, ClipboardPayloadGivesTheFragmentsLines) {
  // The fragment is wrapped into a clipboard HTML payload and read back. Its non-ASCII UTF-8 bytes
  // must survive as they are in the bold run.
  std::string payload = clipboard::BuildHtmlFormat("<b>Gr\xC3\xB6\xC3\x9F" "e</b><br>Zeile 2");
  auto text = RichTextFromHtmlFormat(payload);
  ASSERT_TRUE(text);
  EXPECT_EQ(Describe(*text), "[b:Gr\xC3\xB6\xC3\x9F" "e]|Zeile 2");
  // Text without the payload's header gives nullopt, not an empty rich text.
  EXPECT_EQ(RichTextFromHtmlFormat("no payload"), std::nullopt);
}

}  // namespace
}  // namespace tabulyx::office
