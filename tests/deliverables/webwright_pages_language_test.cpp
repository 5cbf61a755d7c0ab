// The words of the HTML pages as a user of either language meets them: an
// English report exported by an English-speaking user reads English in
// every page of every layout (contents, links, chart notes), and a Chinese
// report exported by a Chinese-speaking user gives the pages it always
// gave, byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "deliverables/webwright/webwright_export.h"
#include "platform/com/bstr.h"
#include "tests/deliverables/exporter_objects_fixture.h"
#include "tests/support/document_words.h"
#include "tests/support/examples.h"
#include "tests/support/locale_environment.h"
#include "tests/support/temp_dir.h"
#include "tests/support/user_language.h"

namespace tabulyx::testing {
namespace {

const char16_t* const kLayouts[] = {u"Single Document", u"Table of Contents", u"Frame Table of Contents"};

// Exports `report` with charts (the chart component built beside the core
// is registered for the tests) into `folder`/report.htm in `layout`;
// special element charts per variable give the notes of tables without
// such elements.
void ExportPages(const std::string& report, const std::u16string& layout, const std::string& folder) {
  deliverables::CWebwrightExport exporter;
  ASSERT_EQ(exporter.PutPropertiesXml(SettingsXml({{u"Destination", com::Widen(folder + "/report.htm")},
                                                   {u"LayoutStyle", layout},
                                                   {u"DisplayOption", u"Table and Chart"},
                                                   {u"ChartSpecialElements", u"Per Variable"}})),
            com::S_OK);
  com::Variant result;
  ASSERT_EQ(exporter.Export(com::Widen(report), &result), com::S_OK) << LastErrorText();
}

// The pages and style sheets below `folder`, by their paths.
std::vector<std::filesystem::path> Pages(const std::string& folder) {
  std::vector<std::filesystem::path> pages;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string extension = entry.path().extension().string();
    if (extension == ".htm" || extension == ".html" || extension == ".css") pages.push_back(entry.path());
  }
  return pages;
}

TEST(WebwrightPagesLanguage, AnEnglishReportHasNoHanCharacterInAnyPage) {
  ScopedLocaleVariables english({.lang = "C.UTF-8"});
  const std::string report = ExampleBytes("report_en_1033.xml");
  for (const char16_t* layout : kLayouts) {
    SCOPED_TRACE(com::Narrow(layout));
    TempDir dir;
    ExportPages(report, layout, dir.path());
    const std::vector<std::filesystem::path> pages = Pages(dir.path());
    EXPECT_FALSE(pages.empty());
    bool noted = false;
    for (const std::filesystem::path& page : pages) {
      const std::string text = ReadBytes(page.string());
      EXPECT_FALSE(HasHanUtf8(text)) << page;
      noted = noted || text.find("Cannot produce a special element chart") != std::string::npos;
    }
    // The notes were written: the scan covered them.
    EXPECT_TRUE(noted);
  }
}

// The pages of the worked example as a Chinese report (LocaleId 2052), one
// folder a layout, as the export wrote them before it spoke English:
// tests/deliverables/data/chinese_pages/ (their pictures left out). A
// deliberate change of the pages renews them with the pages this test
// exports.
const char* const kGoldenFolders[] = {"single", "contents", "frames"};

std::string GoldenFolder(const char* layout) {
  return std::string(TABULYX_SOURCE_DIR) + "/tests/deliverables/data/chinese_pages/" + layout;
}

// The pages below `folder`, each by its path in it.
std::vector<std::string> RelativePages(const std::string& folder) {
  std::vector<std::string> names;
  for (const std::filesystem::path& page : Pages(folder))
    names.push_back(std::filesystem::relative(page, folder).generic_string());
  std::sort(names.begin(), names.end());
  return names;
}

// The worked example under a survey name of its own.
std::string WorkedExample() {
  std::string report = ExampleBytes("html_worked_example.xml");
  const std::string name = "<DataSet Description=\"";
  const size_t from = report.find(name) + name.size();
  return report.replace(from, report.find('"', from) - from, "Worked example");
}

// Whoever exports it: a Chinese-speaking user, and an English-speaking one.
TEST(WebwrightPagesLanguage, AChineseReportGivesTheSamePagesAsEver) {
  const std::string report = WithLocaleId(WorkedExample(), "2052");
  for (size_t n = 0; n < 2 * std::size(kLayouts); ++n) {
    const size_t i = n % std::size(kLayouts);
    const char* user = n < std::size(kLayouts) ? "zh_CN.UTF-8" : "C.UTF-8";
    ScopedLocaleVariables locale({.lang = user});
    SCOPED_TRACE(com::Narrow(kLayouts[i]) + " exported under " + user);
    TempDir dir;
    ExportPages(report, kLayouts[i], dir.path());
    const std::string golden = GoldenFolder(kGoldenFolders[i]);
    const std::vector<std::string> pages = RelativePages(dir.path());
    ASSERT_EQ(pages, RelativePages(golden));
    for (const std::string& page : pages)
      EXPECT_TRUE(ReadBytes(dir.File(page)) == ReadBytes(golden + "/" + page)) << page << " differs";
  }
}

}  // namespace
}  // namespace tabulyx::testing
