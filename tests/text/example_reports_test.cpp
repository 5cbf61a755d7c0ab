// The shared example reports render whole, one block per table, each leaf reading its own row.
#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "platform/com/bstr.h"
#include "platform/xml/dom.h"
#include "tests/text/render_fixture.h"

namespace tabulyx::text::testing {
namespace {

using ExampleReportTest = RenderTest;
using Lines = std::vector<std::string>;

// The TitleHeader texts of the report's tables, in order.
Lines TableTitles(const std::string& report) {
  xml::Document doc;
  EXPECT_TRUE(doc.LoadUtf8(report));
  Lines titles;
  for (xml::Node title : doc.SelectNodes("/Document/Tables/Table/Annotations/Annotation[@Position = 'TitleHeader']")) {
    titles.push_back(com::Narrow(title.AttributeOr("Text")));
  }
  return titles;
}

// The report with every cell value replaced by "<row name>#<attribute number>",
// so the output shows where each cell was read from.
std::string TagCellsWithTheirSource(const std::string& report) {
  const std::regex row(R"~(<row name="([^"]*)"([^>]*)/>)~");
  const std::regex cell(R"~(c([0-9]+)="[^"]*")~");
  std::string tagged;
  std::size_t copied = 0;
  for (auto m = std::sregex_iterator(report.begin(), report.end(), row); m != std::sregex_iterator(); ++m) {
    const std::string name = (*m)[1];
    tagged += report.substr(copied, m->position() - copied);
    tagged += "<row name=\"" + name + "\"" + std::regex_replace((*m)[2].str(), cell, "c$1=\"" + name + "#$1\"") + "/>";
    copied = m->position() + m->length();
  }
  return tagged + report.substr(copied);
}

Lines Fields(const std::string& line) {
  Lines fields;
  std::size_t start = 0;
  for (std::size_t end; (end = line.find('\t', start)) != std::string::npos; start = end + 1) {
    fields.push_back(line.substr(start, end - start));
  }
  return fields;
}

TEST_F(ExampleReportTest, EveryLeafRowReadsTheRowNamedForIt) {
  // Rows are named "variable{element}" down the nesting; with names shown,
  // each leaf's cells must all come from one row ending in its own element,
  // in ascending attribute order.
  for (const char* name : {"report_en_1033.xml", "report_de_1031.xml"}) {
    const Lines lines = RenderLines(TagCellsWithTheirSource(ReadExample(name)),
                                    {{"FieldDelimiter", "", "9"}, {"UseElementLabels", "", "0"}});
    std::size_t cells = 0;
    std::string leaf;
    for (const std::string& line : lines) {
      const Lines fields = Fields(line);
      if (fields.size() < 2 || fields[1].find('#') == std::string::npos) continue;
      if (!fields[0].empty()) leaf = fields[0].substr(1, fields[0].size() - 2);
      std::string row;
      long previous = 0;
      for (std::size_t i = 1; i < fields.size(); ++i) {
        if (fields[i] == R"("")") continue;
        const std::string value = fields[i].substr(1, fields[i].size() - 2);
        const std::size_t hash = value.rfind('#');
        const std::string source = value.substr(0, hash);
        const long number = std::stol(value.substr(hash + 1));
        ++cells;
        if (row.empty()) row = source;
        EXPECT_EQ(source, row) << name << ": " << line;
        EXPECT_TRUE(source.ends_with("{" + leaf + "}")) << name << ": " << leaf << " read " << source;
        EXPECT_GT(number, previous) << name << ": " << line;
        previous = number;
      }
    }
    EXPECT_GT(cells, 100u) << name;
  }
}

TEST_F(ExampleReportTest, EveryTableIsOneBlockOpenedByItsTitle) {
  for (const char* name : {"report_en_1033.xml", "report_de_1031.xml"}) {
    const std::string report = ReadExample(name);
    const Lines titles = TableTitles(report);
    ASSERT_FALSE(titles.empty()) << name;

    const Lines lines = RenderLines(report);
    ASSERT_GT(lines.size(), 4u) << name;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "\f"), static_cast<long>(titles.size())) << name;
    EXPECT_EQ(lines.back(), "\f") << name;
    // Each block starts after the prologue or after the previous block's
    // table delimiter, with the quoted title.
    Lines openings = {lines[4]};
    for (std::size_t i = 4; i + 1 < lines.size(); ++i) {
      if (lines[i] == "\f") openings.push_back(lines[i + 1]);
    }
    Lines expected;
    for (const std::string& title : titles) expected.push_back("\"" + title + "\",");
    EXPECT_EQ(openings, expected) << name;
  }
}

TEST_F(ExampleReportTest, EnglishReportStartsAsLaidOutByHand) {
  const Lines lines = RenderLines(ReadExample("report_en_1033.xml"));
  ASSERT_GT(lines.size(), 15u);
  // Prologue; then table 1: hidden "refused" column and hidden "ubase" row
  // are skipped, nets are rows of their own, heading ids form a line.
  EXPECT_EQ(Lines(lines.begin(), lines.begin() + 16),
            (Lines{"",
                   "\"Snack Brand Tracker \u2013 <b>Wave 12 (Q3 2024)</b>\"",
                   R"("Quarterly brand health study<br/><i>UK adults aged 18+, online panel</i>")",
                   "",
                   R"("<b>Q1.</b> Unprompted brand awareness <i>by Total, Household size</i>",)",
                   R"("<b>Base: All respondents</b>",)",
                   R"("",)",
                   R"("<i>Weighted data</i>",)",
                   R"(,"Total","Household size",,)",
                   R"(,Total,1,2,3-4,5 or more,,)",
                   R"(,"A","B","C","D","E",,)",
                   R"("<b>Q1.</b> Unprompted brand awareness",)",
                   R"("Base","1223.5","188.0","351.8","289.7","296.5",)",
                   R"~("<i>Any brand (net)</i>","1118.5","172.5","318.1","267.2","273.9",)~",
                   R"~("Premium brands (net)","802.5","131.9","238.6","178.5","215.0",)~",
                   R"("Acme","450.5","63.0","154.1","97.1","120.7",)"}));
}

}  // namespace
}  // namespace tabulyx::text::testing
