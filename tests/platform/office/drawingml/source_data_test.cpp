// Series from a source range by rows, as SetSourceData makes them: which
// rows and columns are labels, references, caches, and the refusals.
#include "platform/office/drawingml/source_data.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/platform/office/drawingml/chart_fixture.h"

namespace tabulyx::office::drawingml {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;

TEST(SourceDataTest, RowsAreSeriesWithCategoriesAboveAndNamesBefore) {
  std::vector<Series> series;
  // Empty SourceLabels lets the cells decide: here the top row gives the categories and the first
  // column the series names.
  ASSERT_TRUE(SeriesFromRows(testing::SampleRange(), testing::SampleGrid().Reader(), {}, series).ok());
  ASSERT_EQ(series.size(), 2u);
  // References are absolute and quote the sheet name, so column A of row 2 becomes 'T1_Ch'!$A$2.
  EXPECT_EQ(series[0].name.reference, "'T1_Ch'!$A$2");
  EXPECT_EQ(series[0].name.text, "Tea");
  EXPECT_EQ(series[1].name.text, "Coffee");
  EXPECT_EQ(series[1].categories.reference, "'T1_Ch'!$B$1:$D$1");
  EXPECT_THAT(series[1].categories.levels, ElementsAre(ElementsAre("North", "South", "East")));
  EXPECT_EQ(series[1].values.reference, "'T1_Ch'!$B$3:$D$3");
  // A cell without a number gives std::nullopt for that point, not zero, and the points after it
  // keep their places.
  EXPECT_THAT(series[1].values.points, ElementsAre(5.0, std::nullopt, 7.0));
}

TEST(SourceDataTest, ValuesAreCachedWithTheFormatsOfTheirCells) {
  std::vector<Series> series;
  ASSERT_TRUE(SeriesFromRows(testing::SampleRange(), testing::SampleGrid().Reader(), {}, series,
                             testing::SampleFormats()).ok());
  ASSERT_EQ(series.size(), 2u);
  EXPECT_EQ(series[0].values.format_code, "0%");
  EXPECT_TRUE(series[0].values.point_formats.empty());
  // A series takes its first value cell's format; a point of another keeps its own.
  EXPECT_EQ(series[1].values.format_code, "0.0");
  // Index 2 is the third of three points, whose own "0.00" differs from the series' "0.0".
  EXPECT_THAT(series[1].values.point_formats, ElementsAre(Pair(2u, "0.00")));

  // No format read, or a cell without one in any spelling: Excel's "General".
  for (const CellFormatReader& none : {CellFormatReader(), CellFormatReader([](int, int) { return std::string("GENERAL"); }),
                                       CellFormatReader([](int, int) { return std::string(); })}) {
    // The same vector is reused in each pass, so the check on series[1] passes only if each call
    // replaces the earlier result rather than appending.
    ASSERT_TRUE(SeriesFromRows(testing::SampleRange(), testing::SampleGrid().Reader(), {}, series, none).ok());
    EXPECT_EQ(series[1].values.format_code, "General");
    EXPECT_TRUE(series[1].values.point_formats.empty());
  }
}

TEST(SourceDataTest, LabelRowsAndColumnsFollowTheCells) {
  struct Case {
    const char* what;
    testing::Grid grid;
    SourceRange range;
    SourceLabels labels;
    size_t series;
    const char* first_name;        // of the first series
    const char* categories;        // their reference
    const char* first_values;      // the first series' reference
  } cases[] = {
      {"numbers only: all data",
       {{{{1, 1}, 1.0}, {{1, 2}, 2.0}, {{2, 1}, 3.0}, {{2, 2}, 4.0}}}, {"S", {1, 1, 2, 2}}, {}, 2, "", "", "'S'!$A$1:$B$1"},
      {"a numeric first column: names none, the text row labels",
       {{{{1, 1}, "x"}, {{1, 2}, "y"}, {{2, 1}, 3.0}, {{2, 2}, 4.0}}}, {"S", {1, 1, 2, 2}}, {}, 1, "", "'S'!$A$1:$B$1", "'S'!$A$2:$B$2"},
      {"text top-left corner: both labels",
       {{{{1, 1}, "corner"}, {{1, 2}, "y"}, {{2, 1}, "n"}, {{2, 2}, 4.0}}}, {"S", {1, 1, 2, 2}}, {}, 1, "n", "'S'!$B$1", "'S'!$B$2"},
      {"an empty range still has one label row and column",
       {}, {"S", {5, 5, 6, 6}}, {}, 1, "", "'S'!$F$5", "'S'!$F$6"},
      {"two label columns: names joined",
       {{{{2, 1}, "Drinks,"}, {{2, 2}, "Tea"}, {{2, 3}, 1.0}}}, {"My data", {1, 1, 2, 3}}, {.columns = 2}, 1, "Drinks, Tea",
       "'My data'!$C$1", "'My data'!$C$2"},
  };
  // Ranges are first row, first column, last row, last column. A numeric top-left cell means no
  // labels, so both rows become series. An empty E5:F6 still gives up row 5 and column E to
  // labels, which leaves F6 as the only data cell.
  for (const Case& c : cases) {
    std::vector<Series> series;
    Status status = SeriesFromRows(c.range, c.grid.Reader(), c.labels, series);
    ASSERT_TRUE(status.ok()) << c.what << ": " << status.message();
    ASSERT_EQ(series.size(), c.series) << c.what;
    // With two label columns the name joins "Drinks," and "Tea" with one space.
    EXPECT_EQ(series[0].name.text, c.first_name) << c.what;
    EXPECT_EQ(series[0].categories.reference, c.categories) << c.what;
    EXPECT_EQ(series[0].values.reference, c.first_values) << c.what;
  }
}

TEST(SourceDataTest, SeveralLabelRowsGiveCategoryLevels) {
  testing::Grid grid;
  grid.cells = {{{1, 3}, "Region"}, {{2, 3}, "North"}, {{2, 4}, "South"}, {{3, 2}, "Tea"}, {{3, 3}, 1.0}};
  std::vector<Series> series;
  // In A1:D3, two label rows and two label columns leave C3:D3 as data. The categories span C1:D2
  // and the name A3:B3.
  ASSERT_TRUE(SeriesFromRows({"S", {1, 1, 3, 4}}, grid.Reader(), {.rows = 2, .columns = 2}, series).ok());
  ASSERT_EQ(series.size(), 1u);
  // The empty D1 comes out as an empty string in the outer category level.
  EXPECT_EQ(series[0].categories.reference, "'S'!$C$1:$D$2");
  // The row next to the data first.
  EXPECT_THAT(series[0].categories.levels, ElementsAre(ElementsAre("North", "South"), ElementsAre("Region", "")));
  EXPECT_EQ(series[0].name.reference, "'S'!$A$3:$B$3");
}

TEST(SourceDataTest, RangesWithoutUsableDataAreRefused) {
  // Starting with one default series lets each case check that a refusal leaves the output vector
  // as it was.
  std::vector<Series> series(1);
  testing::Grid grid;
  struct Case {
    SourceRange range;
    SourceLabels labels;
    const char* reason;
  } cases[] = {
      {{"S", {0, 1, 2, 2}}, {}, "is not a range of the worksheet"},
      {{"S", {3, 1, 2, 2}}, {}, "is not a range of the worksheet"},
      {{"S", {1, 1, 2, 2}}, {.rows = 2}, "has no data after its label rows and columns"},
      {{"S", {1, 1, 2, 2}}, {.columns = -1}, "has no data after its label rows and columns"},
      {{"S", {1, 1, 257, 3}}, {}, "has more than 255 series"},
  };
  // Row 0 lies outside the sheet, and first row 3 lies after last row 2. Two label rows in a
  // two-row range leave no data, and a negative label count counts as no data. Rows 1 to 257 less
  // one label row give 256 series, one over 255.
  for (const Case& c : cases) {
    Status status = SeriesFromRows(c.range, grid.Reader(), c.labels, series);
    EXPECT_THAT(status.message(), HasSubstr(c.reason));
    EXPECT_EQ(series.size(), 1u) << "the series were changed";
  }
}

}  // namespace
}  // namespace tabulyx::office::drawingml
