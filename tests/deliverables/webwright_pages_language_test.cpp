// The words of the HTML pages as a user of either language meets them: an
// English report exported by an English-speaking user reads English in
// every page of every layout (contents, links, chart notes), and a Chinese
// report exported by a Chinese-speaking user gives the pages it always
// gave, byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "deliverables/webwright/webwright_export.h"
#include "platform/com/bstr.h"
#include "tests/deliverables/exporter_objects_fixture.h"
#include "tests/support/document_words.h"
#include "tests/support/locale_environment.h"
#include "tests/support/temp_dir.h"
#include "tests/support/user_language.h"

namespace tabulyx::testing {
namespace {

const char16_t* const kLayouts[] = {u"Single Document", u"Table of Contents", u"Frame Table of Contents"};

std::string Example(const char* name) { return ReadBytes(std::string(TABULYX_EXAMPLES_DIR) + "/" + name); }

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
  const std::string report = Example("report_en_1033.xml");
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

}  // namespace
}  // namespace tabulyx::testing
