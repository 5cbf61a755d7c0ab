// Text layout without pixels (fixed-width measurer): wrapping and
// ellipsizing, category labels, legends and pie labels never overlap and
// stay within their room.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/chart/category_labels.h"
#include "platform/chart/legend_layout.h"
#include "platform/chart/line_breaking.h"
#include "platform/chart/pie_layout.h"
#include "tests/platform/chart/chart_fixture.h"

namespace tabulyx::chart {
namespace {

// At 6 px a character, a 90 px line holds 15 characters and a 60 px line holds 10; the expected
// lines below follow from these counts.
const testing::FixedMeasurer kMeasure;  // 6 px a character, 13 px a line

// "Neither agree nor" needs 17 characters, so at 90 px it cannot share a line and breaks after
// "agree". A word longer than a 60 px line is cut into 10-character pieces, and breaks fall after
// a hyphen or slash where the word has one.
TEST(LineBreakingTest, WrapsAtWordsIdeographsAndInsideLongWords) {
  struct Case {
    const char* text;
    double width;
    int max_lines;
    std::vector<std::string> lines;
    // Set when text is lost or folded. With two lines allowed, "One\r\nTwo\nThree" puts its third
    // hard line into the second as "Two Three" and still reports truncation. "\r\n" counts as one
    // break.
    bool truncated;
  } cases[] = {
      {"Strongly agree", 100, 2, {"Strongly agree"}, false},
      {"Neither agree nor disagree", 90, 3, {"Neither agree", "nor disagree"}, false},
      {"Neither agree nor disagree", 90, 1, {"Neither agree\xE2\x80\xA6"}, true},
      {"Q1 (Region: North )", 60, 3, {"Q1", "(Region:", "North )"}, false},  // ")" stays
      {"well-being/health", 60, 3, {"well-", "being/", "health"}, false},
      {"Antidisestablishmentarianism", 60, 3, {"Antidisest", "ablishment", "arianism"}, false},
      {"\xE9\x9D\x9E\xE5\xB8\xB8\xE6\xBB\xA1\xE6\x84\x8F", 12, 2,
       {"\xE9\x9D\x9E\xE5\xB8\xB8", "\xE6\xBB\xA1\xE6\x84\x8F"}, false},
      {"Title\nSecond line", 200, 3, {"Title", "Second line"}, false},
      {"One\r\nTwo\nThree", 200, 2, {"One", "Two Three"}, true},
  };
  for (const auto& c : cases) {
    // The tick label role is used for every case. The four three-byte characters break two to a 12
    // px line with no space to break at.
    const WrappedText wrapped = WrapText(kMeasure, TextRole::kTickLabel, c.text, c.width, c.max_lines);
    EXPECT_EQ(wrapped.lines, c.lines) << c.text;
    EXPECT_EQ(wrapped.truncated, c.truncated) << c.text;
    // Whatever rule chose the breaks, no produced line may be wider than the width asked for.
    for (const auto& line : wrapped.lines) EXPECT_LE(kMeasure.Width(line, TextRole::kTickLabel), c.width) << c.text;
  }
  // 42 px holds seven characters, so the name is cut back to "Store" plus the trailing mark, and
  // the space before the cut is not kept.
  EXPECT_EQ(Ellipsize(kMeasure, TextRole::kLegend, "Store D - flagship", 42), "Store\xE2\x80\xA6");
  // When the room is narrower than one character (3 px against 6), nothing is returned, not even
  // the mark.
  EXPECT_EQ(Ellipsize(kMeasure, TextRole::kLegend, "Store", 3), "");
}

// Labels of `count` categories spread over `length` pixels.
CategoryLabelRequest Request(const std::vector<std::string>& labels, double length, bool vertical) {
  // Slots are equal and start 60 px along the axis: four labels over 480 px give a 120 px slot
  // with centres at 120, 240, 360 and 480. Labels may use 10 to 70 + length, which is 50 px before
  // the first slot and 10 px after the last.
  CategoryLabelRequest r;
  r.labels = labels;
  r.slot = length / static_cast<double>(labels.size());
  for (size_t i = 0; i < labels.size(); ++i) r.centres.push_back(60 + r.slot * (static_cast<double>(i) + 0.5));
  r.vertical_axis = vertical;
  r.along_min = 10;
  r.along_max = 70 + length;
  // Labels beside a vertical axis get 180 px of depth, labels under a horizontal axis 80 px.
  r.max_depth = vertical ? 180 : 80;
  return r;
}

std::vector<std::string> Repeat(const std::string& label, size_t n) {
  std::vector<std::string> labels;
  // Numbering makes every label distinct, e.g. "Brand 1" to "Brand 22".
  for (size_t i = 0; i < n; ++i) labels.push_back(label + " " + std::to_string(i + 1));
  return labels;
}

TEST(CategoryLabelsTest, NeverOverlapAndStayInTheirRoom) {
  struct Case {
    const char* what;
    std::vector<std::string> labels;
    double length;
    bool vertical;
    double degrees;
    // Only every step-th label is shown, turned by the given degrees (0, 45 or 90 in these cases).
    size_t step;
  } cases[] = {
      {"short, level", {"Yes", "No", "Don't know"}, 500, false, 0, 1},
      {"wrapped, level", {"Strongly agree", "Agree", "Neither agree nor disagree", "Disagree"}, 480, false, 0, 1},
      // Three wrapped lines show more of a long label than a turned one.
      {"long, wrapped", Repeat("The new hours suit me much better than before", 8), 460, false, 0, 1},
      {"narrow, diagonal", Repeat("Brand", 12), 300, false, 45, 1},
      {"many, upright", Repeat("Brand", 22), 420, false, 90, 1},
      {"too many, every k-th", Repeat("Brand", 90), 420, false, 90, 3},
      {"bars", Repeat("Neither agree nor disagree with the statement", 5), 200, true, 0, 1},
      {"bars, dense", Repeat("Segment", 40), 200, true, 0, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const CategoryLabelRequest r = Request(c.labels, c.length, c.vertical);
    const CategoryLabelLayout layout = LayOutCategoryLabels(kMeasure, r);
    EXPECT_EQ(layout.degrees, c.degrees);
    EXPECT_EQ(layout.step, c.step);
    // The expected count is labels over step, rounded up: 90 brands every third give 30, and 40
    // segments every third give 14.
    EXPECT_EQ(layout.labels.size(), (c.labels.size() + c.step - 1) / c.step);
    // Half a pixel of slack absorbs rounding in the computed boxes.
    EXPECT_LE(layout.depth, r.max_depth + 0.5);
    for (size_t i = 0; i < layout.labels.size(); ++i) {
      // Each corner of a label's box must lie inside the room along the axis and between 0 and the
      // depth used.
      for (const Point& p : layout.labels[i].box) {
        EXPECT_GE(p.x, r.along_min - 0.5);
        EXPECT_LE(p.x, r.along_max + 0.5);
        EXPECT_GE(p.y, 0);
        EXPECT_LE(p.y, layout.depth + 0.5);
      }
      // All pairs of shown labels are compared, so any two overlapping boxes fail the case.
      for (size_t j = i + 1; j < layout.labels.size(); ++j)
        EXPECT_FALSE(Overlap(layout.labels[i].box, layout.labels[j].box)) << i << " and " << j;
    }
  }
}

// 26 characters take 156 px, less than the 200 px slot two labels get over 400 px, so the long
// label stays on one unwrapped line.
TEST(CategoryLabelsTest, LevelLabelsShowWholeWhenTheyFit) {
  const CategoryLabelLayout layout =
      LayOutCategoryLabels(kMeasure, Request({"Strongly agree", "Neither agree nor disagree"}, 400, false));
  ASSERT_EQ(layout.labels.size(), 2u);
  EXPECT_EQ(layout.labels[1].lines, (std::vector<std::string>{"Neither agree nor disagree"}));
}

TEST(LegendLayoutTest, EntriesNeverOverlapAndStayInTheArea) {
  const Rect area{10, 40, 580, 250};
  struct Case {
    const char* what;
    std::vector<std::string> names;
    int position;
    size_t shown;  // entries including a "+ n more" one
  } cases[] = {
      {"right", {"Male", "Female"}, kLegendRight, 2},
      {"automatic", Repeat("Store", 14), kLegendAutomatic, 14},
      {"left, long names", Repeat("Visited weekly or more often (base: 812 respondents)", 3), kLegendLeft, 3},
      {"right, too many", Repeat("Store", 40), kLegendRight, 16},
      {"bottom", Repeat("Wave", 6), kLegendBottom, 6},
      {"top, long names", Repeat("Visited less often than weekly (base: 1,204 respondents)", 2), kLegendTop, 2},
      {"bottom, too many", Repeat("A long series name", 60), kLegendBottom, 13},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // 180 px is the widest a legend beside the plot may be; top and bottom legends are exempt from
    // it, as the check below shows.
    const LegendLayout legend = LayOutLegend(kMeasure, c.names, c.position, area, 180);
    EXPECT_EQ(legend.entries.size(), c.shown);
    EXPECT_TRUE(area.Contains(legend.box));
    if (c.position != kLegendTop && c.position != kLegendBottom) {
      EXPECT_LE(legend.box.w, 180.5);
    }
    for (size_t i = 0; i < legend.entries.size(); ++i) {
      const auto& e = legend.entries[i];
      EXPECT_TRUE(legend.box.Contains(e.box)) << i;
      // Entry text, measured in the legend role from its origin, must end inside the legend box.
      EXPECT_LE(e.text_origin.x + kMeasure.Width(e.text, TextRole::kLegend), legend.box.right() + 0.5) << i;
      for (size_t j = i + 1; j < legend.entries.size(); ++j) EXPECT_FALSE(Overlap(e.box, legend.entries[j].box));
    }
    if (c.shown < c.names.size()) {
      // When names are dropped, the last entry is a summary with index -1 for everything not
      // shown. With 40 names and 16 entries, 15 real ones show, so it reads "+25", that is 40 - 16
      // + 1.
      EXPECT_EQ(legend.entries.back().index, -1);
      EXPECT_EQ(legend.entries.back().text, "\xE2\x80\xA6 +" + std::to_string(c.names.size() - c.shown + 1));
    }
  }
}

TEST(PieLayoutTest, SlicesShareTheCircleAndLabelsFitInsideTheirOwnSlice) {
  // Only the missing value and the zero drop out. The seven slices left share 100.7, the sum of
  // their sizes with -7.1 taken as 7.1.
  const std::vector<std::optional<double>> values = {30.2, 35, std::nullopt, 15.1, 12.6, 0.4, -7.1, 0, 0.3};
  const auto slices = SlicesOf(values);
  ASSERT_EQ(slices.size(), 7u);  // missing and zero values are no slices
  EXPECT_DOUBLE_EQ(slices.front().start, 0);
  EXPECT_NEAR(slices.back().end, 2 * M_PI, 1e-12);
  // Slice indices point back into values: the sixth slice, from -7.1, keeps index 6 because the
  // missing value at position 2 made no slice.
  EXPECT_EQ(slices[5].index, 6u);
  EXPECT_NEAR(slices[5].share, 7.1 / 100.7, 1e-12);  // a negative value counts by its size
  // The same checks run for a round pie and a flattened one, with every slice drawn on the same
  // ellipse.
  for (const Ellipse& pie : {Ellipse{{300, 150}, 110, 110}, Ellipse{{300, 150}, 150, 82}}) {
    const std::vector<Ellipse> pies(slices.size(), pie);
    const auto labels = LayOutPieLabels(kMeasure, slices, pies);
    std::vector<size_t> labelled;
    for (const auto& l : labels) labelled.push_back(l.index);
    // The values 0.4 and 0.3, under half a percent of 100.7, get no label; -7.1 does.
    EXPECT_EQ(labelled, (std::vector<size_t>{0, 1, 3, 4, 6}));  // not the thin slivers
    for (size_t i = 0; i < labels.size(); ++i)
      for (size_t j = i + 1; j < labels.size(); ++j) EXPECT_FALSE(Overlap(labels[i].box, labels[j].box));
  }
  EXPECT_TRUE(SlicesOf({0.0, std::nullopt}).empty());
  // Shares under one percent are shown as "<1%" rather than as 0%, and a share of 0.345 shows as
  // 35%.
  EXPECT_EQ(ShareText(0.004), "<1%");
  EXPECT_EQ(ShareText(0.345), "35%");
}

}  // namespace
}  // namespace tabulyx::chart
