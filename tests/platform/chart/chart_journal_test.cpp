// The journal: the exact line recorded for a chart, appended only for
// pictures that were saved, and only when the variable names a file.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdlib>

#include "platform/chart/chart_journal.h"
#include "platform/com/bstr.h"
#include "tests/platform/chart/chart_fixture.h"
#include "tests/support/temp_dir.h"

namespace tabulyx {
namespace {

// The expected line fixes the format. Keys come in a fixed order. Quotes, backslashes, newline,
// tab and control characters are escaped, while other UTF-8 bytes pass through. NaN is written as
// null and 1e21 in exponent form, and a newline ends the line.
TEST(ChartJournalTest, RecordsTheChartAsGivenWithJsonEscapes) {
  chart::ChartModel model;
  model.type = chart::kPie3D;
  model.title = "Q1 \"Satisfied\"\n\xE6\xBB\xA1\xE6\x84\x8F\t\x01";
  model.value_axis_title = "C:\\data";
  model.number_format_text = "0\"%\"";
  model.minimum = 0;
  model.maximum = 12.5;
  model.legend_shown = true;
  model.legend_position = chart::kLegendBottom;
  model.series.push_back({"Male", {"Yes", "No"}, {45, std::nan("")}});
  model.series.push_back({"Female", {}, {1e21}});
  EXPECT_EQ(chart::JournalLine(model, "/out/T1_1.gif", "gif", 600, 300),
            "{\"file\": \"/out/T1_1.gif\", \"filter\": \"gif\", \"width\": 600, \"height\": 300, \"type\": 58, "
            "\"title\": \"Q1 \\\"Satisfied\\\"\\n\xE6\xBB\xA1\xE6\x84\x8F\\t\\u0001\", \"category_axis_title\": \"\", "
            "\"value_axis_title\": \"C:\\\\data\", \"number_format\": \"0\\\"%\\\"\", \"minimum\": 0, "
            "\"maximum\": 12.5, \"legend\": {\"shown\": true, \"position\": 2}, \"series\": ["
            "{\"name\": \"Male\", \"categories\": [\"Yes\", \"No\"], \"values\": [45, null]}, "
            "{\"name\": \"Female\", \"categories\": [], \"values\": [1e+21]}]}\n");
}

// The journal path comes from the environment variable. It is set for the first three exports and
// unset before the fourth.
TEST(ChartJournalTest, EachSavedPictureAppendsOneLineAndFailuresNone) {
  testing::TempDir dir;
  const std::string journal = dir.File("journal.jsonl");
  ASSERT_EQ(::setenv(chart::kJournalVariable, journal.c_str(), 1), 0);
  auto chart = testing::NewChartSpace();
  testing::FillSurveyChart(*chart, chart::kColumnClustered);
  ASSERT_EQ(chart->ExportPicture(com::Widen(dir.File("a.gif")), u"gif", 600, 300), com::S_OK);
  // This export into a folder that does not exist fails, so it must not add a line.
  EXPECT_NE(chart->ExportPicture(com::Widen(dir.File("missing/b.gif")), u"gif", 600, 300), com::S_OK);
  ASSERT_EQ(chart->ExportPicture(com::Widen(dir.File("c.png")), u"png", 640, 320), com::S_OK);
  ::unsetenv(chart::kJournalVariable);
  ASSERT_EQ(chart->ExportPicture(com::Widen(dir.File("d.gif")), u"gif", 600, 300), com::S_OK);

  const std::string text = testing::ReadBytes(journal);
  // There must be exactly two lines, for a.gif and c.png. The failed b.gif adds none, and d.gif
  // adds none because the variable was unset by then.
  ASSERT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
  const std::string first = text.substr(0, text.find('\n'));
  // rfind with position 0 only matches at the start, so this checks that the first line begins
  // with the file, filter, size, type and escaped title.
  EXPECT_EQ(first.rfind("{\"file\": \"" + dir.File("a.gif") + "\", \"filter\": \"gif\", \"width\": 600, \"height\": 300, "
                        "\"type\": 0, \"title\": \"Q1. The service met my needs\\nBase: all respondents\"", 0), 0u)
      << first;
  EXPECT_NE(text.find("\"file\": \"" + dir.File("c.png") + "\", \"filter\": \"png\", \"width\": 640"), std::string::npos);
}

}  // namespace
}  // namespace tabulyx
