// Tables are written on several threads and spliced into their pages in
// order: the pages must be the same bytes as when one thread writes them,
// in every layout, and a table that fails stops the pages after it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "document/loader.h"
#include "html/grid_writer.h"
#include "html/html_renderer.h"
#include "html/report_pages.h"
#include "platform/com/bstr.h"
#include "tests/support/temp_dir.h"

namespace tabulyx::html {
namespace {

namespace fs = std::filesystem;

// TABULYX_THREADS for the life of the object.
class ThreadsSetting {
 public:
  explicit ThreadsSetting(const char* threads) { ::setenv("TABULYX_THREADS", threads, 1); }
  ~ThreadsSetting() { ::unsetenv("TABULYX_THREADS"); }
};

// Every file below `folder`, by relative path.
std::map<std::string, std::string> Files(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file())
      files[fs::relative(entry.path(), folder).string()] = testing::ReadBytes(entry.path().string());
  }
  return files;
}

// The example report with its tables repeated `times` over under new names,
// so that the workers get runs of several tables.
std::u16string RepeatedTables(int times) {
  const std::string example = testing::ReadBytes(std::string(TABULYX_EXAMPLES_DIR) + "/report_en_1033.xml");
  const size_t open = example.find("<Tables>") + 8;
  const size_t close = example.find("</Tables>");
  const std::string tables = example.substr(open, close - open);
  std::string all;
  for (int k = 0; k < times; ++k) {
    std::string copy = tables;
    const std::string prefix = "Name=\"R" + std::to_string(k);
    for (size_t at = copy.find("<Table Name=\""); at != std::string::npos; at = copy.find("<Table Name=\"", at + 1))
      copy.replace(at + 7, 6, prefix);
    all += copy;
  }
  return com::Widen(example.substr(0, open) + all + example.substr(close));
}

TEST(ParallelTables, PagesAreTheSameWhateverTheNumberOfThreads) {
  const std::u16string report = RepeatedTables(25);
  struct Case {
    const char* what;
    std::int32_t layout;
    bool toc, annotations, indent, ids;
  } cases[] = {
      {"single document", 0, true, true, true, true},
      {"single document, no contents, flat", 0, false, false, false, false},
      {"table of contents", 1, true, true, true, false},
      {"frames", 2, true, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::map<std::string, std::string> pages[2];
    for (int run = 0; run < 2; ++run) {
      ThreadsSetting threads(run == 0 ? "1" : "4");
      testing::TempDir dir;
      HtmlRenderer renderer(RendererServices{
          .document_string = [](std::uint32_t id, std::int32_t) { return u"S" + com::Widen(std::to_string(id)); },
          .write_grid = &WriteTableGrid,
      });
      RenderSettings& s = renderer.settings();
      s.display_option = 0;  // Table Only: charts are drawn in turn
      s.embed_css = false;
      s.layout_style = c.layout;
      s.include_toc = c.toc;
      s.display_annotations = c.annotations;
      s.indent_output = c.indent;
      s.include_element_ids = c.ids;
      s.destination = dir.WFile("report.htm");
      ASSERT_FALSE(renderer.Render(report, PageTarget{s.destination, nullptr}));
      pages[run] = Files(dir.path());
    }
    ASSERT_GT(pages[0].size(), 0u);
    EXPECT_EQ(pages[1], pages[0]);
  }
}

TEST(ParallelTables, ATableThatFailsStopsThePagesAfterIt) {
  ThreadsSetting threads("2");
  testing::TempDir dir;
  std::u16string xml = u"<Document><Tables>";
  for (int i = 1; i <= 200; ++i) xml += u"<Table Name=\"T" + com::Widen(std::to_string(i)) + u"\"/>";
  auto loaded = document::LoadDocument(xml + u"</Tables></Document>");
  ASSERT_TRUE(loaded.document);
  ReportPagesServices services;
  services.write_grid = [](const document::Table& table, PageWriter& w) -> HtmlStatus {
    if (table.name == u"T30") return HtmlError{com::E_FAIL, kMsgOutputFailed, {}};
    w.StartElement("table");
    w.EndElement("table");
    return std::nullopt;
  };
  RenderSettings settings;
  settings.display_option = 0;
  settings.layout_style = 1;  // a page per table
  settings.destination = dir.WFile("report.htm");

  HtmlStatus status = WriteReport(*loaded.document, settings, services, PageTarget{settings.destination, nullptr});
  ASSERT_TRUE(status);
  EXPECT_EQ(status->message_id, kMsgOutputFailed);
  const fs::path files = fs::path(dir.path()) / "report_files";
  // Tables go to the workers in runs; the failing one is in the middle of its run.
  for (int i = 1; i < 30; ++i) EXPECT_TRUE(fs::exists(files / ("T" + std::to_string(i) + ".htm"))) << i;
  for (int i = 30; i <= 200; ++i) EXPECT_FALSE(fs::exists(files / ("T" + std::to_string(i) + ".htm"))) << i;
}

}  // namespace
}  // namespace tabulyx::html
