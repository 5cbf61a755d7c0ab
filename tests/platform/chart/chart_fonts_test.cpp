// Chart text with the installed fonts: Chinese falls back to a CJK font
// rather than showing unknown glyphs, and measuring agrees with shaping.
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include "platform/chart/chart_fonts.h"

namespace tabulyx::chart {
namespace {

// Asks fontconfig whether any installed font covers the zh-cn language. The pattern, language set,
// object set and font list are all destroyed before returning.
bool ChineseFontInstalled() {
  FcPattern* pattern = FcPatternCreate();
  FcLangSet* langs = FcLangSetCreate();
  FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>("zh-cn"));
  FcPatternAddLangSet(pattern, FC_LANG, langs);
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
  const bool found = fonts && fonts->nfont > 0;
  if (fonts) FcFontSetDestroy(fonts);
  FcObjectSetDestroy(objects);
  FcLangSetDestroy(langs);
  FcPatternDestroy(pattern);
  return found;
}

// The test is skipped, not failed, when no such font exists, since fallback needs one. Mixed
// Chinese and Latin text must also resolve with no unknown glyphs.
TEST(ChartFontsTest, AChineseTitleHasNoUnknownGlyphs) {
  if (!ChineseFontInstalled()) GTEST_SKIP() << "no font for Chinese is installed";
  EXPECT_EQ(UnknownGlyphCount("您对我们的服务满意吗？（地区：华东）", TextRole::kTitle), 0);
  EXPECT_EQ(UnknownGlyphCount("非常满意 Strongly agree", TextRole::kTickLabel), 0);
}

// For each role, widths must add up exactly, so a doubled word measures twice the word. Titles
// must have taller lines than tick labels, and empty text measures 0.
TEST(ChartFontsTest, MeasuredWidthsAddUpPerCharacterAndLinesHaveRoomForCjk) {
  const TextMeasurer& m = ThreadTextMeasurer();
  for (TextRole role : {TextRole::kTitle, TextRole::kTickLabel, TextRole::kLegend}) {
    EXPECT_GT(m.Width("Agree", role), 0);
    EXPECT_DOUBLE_EQ(m.Width("AgreeAgree", role), 2 * m.Width("Agree", role));
    EXPECT_GT(m.LineHeight(role), 0);
  }
  EXPECT_GT(m.LineHeight(TextRole::kTitle), m.LineHeight(TextRole::kTickLabel));
  EXPECT_EQ(m.Width("", TextRole::kLegend), 0);
}

}  // namespace
}  // namespace tabulyx::chart
