// Chart pictures in the page: files, links, page breaks, sizes, and what
// stops a render.
#include <gtest/gtest.h>

#include <filesystem>

#include "html/charts/chart_writer.h"
#include "platform/com/bstr.h"
#include "platform/registry/active_registry.h"
#include "platform/registry/registry.h"
#include "tests/html/charts/chart_report_fixture.h"

namespace tabulyx::testing {
namespace {

// Side A has three categories and top G has two, so a per-element structure yields three charts
// for each table.
TableDef Crosstab(const std::string& name = "T1") {
  return {.name = name, .side = {{"A", Categories("a", 3)}}, .top = {{"G", Categories("g", 2)}}};
}

class ChartPicturesTest : public ::testing::Test {
 protected:
  // Turning special charts off leaves only category charts in the counts and picture names below.
  ChartPicturesTest() {
    render_.settings().category_structure = html::kPerElement;  // three charts per table
    render_.settings().special_structure = html::kNoChart;
  }
  // Searches again from one past each hit, so overlapping occurrences are counted too.
  size_t Count(const std::u16string& text) const {
    size_t n = 0;
    for (size_t at = render_.page().find(text); at != std::u16string::npos; at = render_.page().find(text, at + 1)) ++n;
    return n;
  }
  ChartRender render_;
};

TEST_F(ChartPicturesTest, PicturesAreGifFilesInTheFilesFolderNamedByTableAndNumber) {
  ASSERT_FALSE(render_.Render(TablesXml({Crosstab("T1"), Crosstab("T2")})));
  // Each picture must be a real GIF: its first four bytes are the signature "GIF8".
  for (const char* file : {"T1_1.gif", "T1_2.gif", "T1_3.gif", "T2_1.gif", "T2_3.gif"}) {
    const std::string bytes = ReadBytes(render_.dir().File(std::string("report_files/") + file));
    EXPECT_EQ(bytes.substr(0, 4), "GIF8") << file;
  }
  // T2's second picture must appear exactly once, with its alt text and the two line breaks that
  // follow it.
  EXPECT_EQ(Count(u"<img class=\"TableImage\" src=\"report_files/T2_2.gif\" alt=\"A label\"/><br/><br/>"), 1u);
}

TEST_F(ChartPicturesTest, LinksFollowTheImageLocationTheSubPageAndEscapeSpaces) {
  struct Case {
    const char* name;
    std::int32_t layout;
    const char16_t* location;
    const char16_t* src;
  } cases[] = {
      {"T1", 0, u"", u"report_files/T1_1.gif"},
      {"My T", 0, u"", u"report_files/My%20T_1.gif"},
      {"T1", 0, u"http://example.com/charts of Q3/", u"http://example.com/charts%20of%20Q3/T1_1.gif"},
      {"T1", 1, u"", u"T1_1.gif"},  // in the table's own page inside the files folder
  };
  // The cases render one after another with the same fixture and folder. Layout 1 puts the table
  // in its own page inside report_files, so the src there is relative to that folder. Spaces in
  // the image location and in the table name become %20.
  for (const Case& c : cases) {
    render_.settings().layout_style = c.layout;
    render_.settings().chart_image_location = c.location;
    ASSERT_FALSE(render_.Render(TablesXml({Crosstab(c.name)})));
    // With layout 0 the text is taken from the kept page, so only the sub-page read matters.
    std::string page = ReadBytes(render_.dir().File(c.layout == 0 ? "" : "report_files/" + std::string(c.name) + ".htm"));
    const std::u16string text = c.layout == 0 ? render_.page() : com::Widen(page);
    EXPECT_NE(text.find(std::u16string(u"src=\"") + c.src + u"\""), std::u16string::npos) << com::Narrow(c.src);
    EXPECT_TRUE(std::filesystem::exists(render_.dir().File("report_files/" + std::string(c.name) + "_1.gif")));
  }
}

TEST_F(ChartPicturesTest, PageBreaksSeparateChartsByDisplayOption) {
  const std::u16string kBreak = u"<P style=\"page-break-before: always\"></P>";
  struct Case {
    std::int32_t option;
    bool breaks;
    size_t expected;  // in a one-table report: charts and what follows them
  } cases[] = {
      {1, true, 3},   // Table and Chart: before every chart
      {2, true, 3},   // Chart and Table: between charts (2), then before the table (1)
      {3, true, 2},   // Chart Only: between charts
      {1, false, 0},
  };
  // Settings persist between cases, and each case sets both fields it depends on.
  for (const Case& c : cases) {
    render_.settings().display_option = c.option;
    render_.settings().printing_page_break = c.breaks;
    ASSERT_FALSE(render_.Render(TablesXml({Crosstab()})));
    EXPECT_EQ(Count(kBreak), c.expected) << c.option;
  }
}

// While the scope lives, an empty registry is the active one, so no chart component can be found.
TEST_F(ChartPicturesTest, WithoutAChartComponentTheRenderStopsWith2023) {
  registry::Registry empty;
  registry::ScopedActiveRegistry scope(empty);
  const auto failure = render_.Render(TablesXml({Crosstab()}));
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->message_id, html::kMsgNoChartComponent);
}

TEST_F(ChartPicturesTest, AComponentFailureStopsTheRenderWith2022AndItsReason) {
  // A folder where the second picture should go: the component cannot save it.
  std::filesystem::create_directories(render_.dir().File("report_files/T1_2.gif"));
  const auto failure = render_.Render(TablesXml({Crosstab()}));
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->message_id, html::kMsgChartFailed);
  ASSERT_EQ(failure->inserts.size(), 2u);
  EXPECT_EQ(failure->inserts[0], u"A label");
  EXPECT_EQ(failure->inserts[1], u"T1");
  ASSERT_TRUE(failure->cause);
  EXPECT_FALSE(failure->cause->description.empty());
  EXPECT_EQ(render_.Charts().size(), 1u);
}

// As the cases show, locale 1031 uses a comma as the decimal separator and a dot to group
// thousands. A trailing percent sign is dropped in every locale.
TEST_F(ChartPicturesTest, LocaleNumbersAndPercentSignsChartAsNumbers) {
  struct Case {
    int locale;
    const char* text;
    double value;
  } cases[] = {{1033, "45%", 45}, {1031, "45,5", 45.5}, {1031, "1.234,5%", 1234.5}, {0, "12.25%", 12.25}};
  for (const Case& c : cases) {
    // TableDef::value is a plain function pointer, so the lambda cannot capture anything. A static
    // local lets it read the current case's text anyway.
    static const char* text;
    text = c.text;
    TableDef t = Crosstab();
    t.value = [](int, int, int) { return std::string(text); };
    ASSERT_FALSE(render_.Render(TablesXml({t}, c.locale)));
    const auto charts = render_.Charts();
    ASSERT_FALSE(charts.empty());
    // Every cell holds the same text, so checking the first value of the first series is enough.
    EXPECT_DOUBLE_EQ(*charts[0].series[0].values[0], c.value) << c.text << " in " << c.locale;
  }
}

}  // namespace
}  // namespace tabulyx::testing
