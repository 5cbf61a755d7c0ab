// Reading a document subtree by subtree.
#include "platform/xml/subtree_stream.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/com/bstr.h"

namespace tabulyx::xml {
namespace {

struct Visit {
  size_t path;
  std::string xml;
};

std::vector<Visit> Read(const std::u16string& text, const std::vector<SubtreePath>& paths, ParseResult* result = nullptr) {
  std::vector<Visit> visits;
  ParseResult r = ReadSubtrees(text, paths, [&](size_t path, const Document& doc) {
    visits.push_back({path, com::Narrow(doc.Serialize())});
  });
  if (result) *result = r;
  return visits;
}

const std::vector<SubtreePath> kReportPaths = {
    {"Document", true}, {"Document/DataSet", true}, {"Document/Tables/Table", false}};

TEST(SubtreeStreamTest, VisitsMatchesInDocumentOrder) {
  ParseResult result;
  auto visits = Read(u"<Document Description=\"d\">\n  <DataSet Description=\"s\"><x/></DataSet>\n"
                     u"  <Tables>\n    <Table Name=\"T1\"><Axes><Axis Name=\"Side\"/></Axes></Table>\n"
                     u"    <Other/>\n    <Table Name=\"T2\">text &amp; more</Table>\n  </Tables>\n"
                     u"  <Table Name=\"NotUnderTables\"/>\n</Document>",
                     kReportPaths, &result);
  ASSERT_TRUE(result) << result.Describe();
  ASSERT_EQ(visits.size(), 4u);
  EXPECT_EQ(visits[0].path, 0u);
  EXPECT_EQ(visits[0].xml, "<Document Description=\"d\"/>\n");  // shallow: no content
  EXPECT_EQ(visits[1].xml, "<DataSet Description=\"s\"/>\n");
  EXPECT_EQ(visits[2].path, 2u);
  // Layout whitespace is dropped; text with content is kept.
  EXPECT_EQ(visits[2].xml, "<Table Name=\"T1\"><Axes><Axis Name=\"Side\"/></Axes></Table>\n");
  EXPECT_EQ(visits[3].xml, "<Table Name=\"T2\">text &amp; more</Table>\n");
}

TEST(SubtreeStreamTest, SubtreesCanBeNavigatedWithXPath) {
  std::vector<std::u16string> names;
  ReadSubtrees(u"<Document><Tables><Table><Axes><Axis Name=\"Top\"/><Axis Name=\"Side\"/></Axes></Table></Tables></Document>",
               kReportPaths, [&](size_t path, const Document& doc) {
                 if (path != 2) return;
                 for (Node axis : doc.DocumentElement().SelectNodes("Axes/Axis[@Name = 'Side']"))
                   names.push_back(axis.AttributeOr("Name"));
               });
  EXPECT_EQ(names, std::vector<std::u16string>{u"Side"});
}

TEST(SubtreeStreamTest, MalformedTextFailsWithTheReasonAfterEarlierVisits) {
  ParseResult result;
  auto visits = Read(u"<Document><Tables><Table/>\n<Table>", kReportPaths, &result);
  EXPECT_FALSE(result);
  EXPECT_EQ(visits.size(), 2u);
  EXPECT_EQ(result.line, 2);
  EXPECT_FALSE(result.reason.empty());
  EXPECT_FALSE(Read(u"", kReportPaths, &result).size());
  EXPECT_FALSE(result);
}

TEST(SubtreeStreamTest, VisitorExceptionsReachTheCaller) {
  EXPECT_THROW(ReadSubtrees(u"<Document><Tables><Table/></Tables></Document>", kReportPaths,
                            [](size_t path, const Document&) {
                              if (path == 2) throw std::runtime_error("stop");
                            }),
               std::runtime_error);
}

}  // namespace
}  // namespace tabulyx::xml
