// Reading a document subtree by subtree.
#include "platform/xml/subtree_stream.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "platform/com/bstr.h"
#include "platform/parallel/allocator.h"

namespace tabulyx::xml {
namespace {

struct Visit {
  size_t path;
  std::string xml;
};

// Runs ReadSubtrees and records each visit in the order the visitor is called. Visits made before
// a parse failure are still returned. The ParseResult is copied out only when the caller passes a
// pointer, so tests that ignore failure can leave it out.
std::vector<Visit> Read(const std::u16string& text, const std::vector<SubtreePath>& paths, ParseResult* result = nullptr) {
  std::vector<Visit> visits;
  ParseResult r = ReadSubtrees(text, paths, [&](size_t path, const Document& doc) {
    // The serialized subtree is narrowed to UTF-8 so that the tests compare plain strings.
    visits.push_back({path, com::Narrow(doc.Serialize())});
  });
  if (result) *result = r;
  return visits;
}

// The index of each entry is the path number handed to the visitor: 0 is Document, 1 is
// Document/DataSet and 2 is Document/Tables/Table. The tests below show that a match whose flag is
// true comes back without its children, while a false flag keeps the whole subtree.
const std::vector<SubtreePath> kReportPaths = {
    {"Document", true}, {"Document/DataSet", true}, {"Document/Tables/Table", false}};

TEST(SubtreeStreamTest, VisitsMatchesInDocumentOrder) {
  ParseResult result;
  // The expected visits are Document, DataSet, T1 and T2. Other matches no path, and the Table
  // that sits directly under Document does not match Document/Tables/Table, so these five
  // candidates give only four visits.
  auto visits = Read(u"<Document Description=\"d\">\n  <DataSet Description=\"s\"><x/></DataSet>\n"
                     u"  <Tables>\n    <Table Name=\"T1\"><Axes><Axis Name=\"Side\"/></Axes></Table>\n"
                     u"    <Other/>\n    <Table Name=\"T2\">text &amp; more</Table>\n  </Tables>\n"
                     u"  <Table Name=\"NotUnderTables\"/>\n</Document>",
                     kReportPaths, &result);
  ASSERT_TRUE(result) << result.Describe();
  ASSERT_EQ(visits.size(), 4u);
  EXPECT_EQ(visits[0].path, 0u);
  // The shallow match keeps its attributes even though its children are left out.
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
                 // Only path 2 subtrees hold Axes elements, so the Document visit on path 0 is
                 // skipped here.
                 if (path != 2) return;
                 // The XPath is relative to the visited Table, which is the document element of
                 // the subtree's own Document.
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
  // Empty text gives no visits and a failed result.
  EXPECT_FALSE(Read(u"", kReportPaths, &result).size());
  EXPECT_FALSE(result);
}

TEST(SubtreeStreamTest, VisitorExceptionsReachTheCaller) {
  // An exception thrown in the visitor is not turned into a failed ParseResult; it leaves
  // ReadSubtrees.
  EXPECT_THROW(ReadSubtrees(u"<Document><Tables><Table/></Tables></Document>", kReportPaths,
                            [](size_t path, const Document&) {
                              if (path == 2) throw std::runtime_error("stop");
                            }),
               std::runtime_error);
}

// However the reading is shared out (in turn, or the parse ahead on a
// thread of its own), visits stay on the caller's thread, in order; a
// visitor that gives up stops the parse, and a parse that fails says why
// after the visits before the fault.
TEST(SubtreeStreamTest, ManySubtreesAreVisitedInOrderOnTheCallersThread) {
  std::u16string text = u"<Document><Tables>";
  // This builds 500 tables named T0 to T499, each with a child element, so every path 2 visit has
  // content to carry.
  for (int i = 0; i < 500; ++i) text += u"<Table Name=\"T" + com::Widen(std::to_string(i)) + u"\"><x/></Table>";
  // This is taken before the closing tags are appended, so Document and Tables stay open. It ends
  // with a Table whose x element is never closed.
  const std::u16string truncated = text + u"<Table><x></Table>";
  text += u"</Tables></Document>";
  // Switched on for the loop and switched back off after it.
  parallel::AssumeAllocatorScalesAcrossThreads(true);
  struct Case {
    const char* threads;
    SubtreeReading reading;
  };
  // The four cases cross a TABULYX_THREADS value of 1 or 2 with each SubtreeReading mode.
  for (const Case& c : {Case{"1", SubtreeReading::InTurn}, Case{"2", SubtreeReading::InTurn},
                        Case{"1", SubtreeReading::ParseAhead}, Case{"2", SubtreeReading::ParseAhead}}) {
    SCOPED_TRACE(std::string(c.threads) + (c.reading == SubtreeReading::ParseAhead ? " ahead" : " in turn"));
    ::setenv("TABULYX_THREADS", c.threads, 1);
    const auto caller = std::this_thread::get_id();
    std::vector<std::u16string> names;
    ParseResult result = ReadSubtrees(
        text, kReportPaths,
        [&](size_t path, const Document& doc) {
          // Even when the parse runs ahead on another thread, each visit must arrive on the
          // calling thread.
          EXPECT_EQ(std::this_thread::get_id(), caller);
          if (path == 2) names.push_back(doc.DocumentElement().AttributeOr("Name"));
        },
        c.reading);
    EXPECT_TRUE(result);
    ASSERT_EQ(names.size(), 500u);
    // The names must run T0, T1, ... T499, which checks that document order is kept.
    for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(names[i], u"T" + com::Widen(std::to_string(i)));

    size_t visits = 0;
    EXPECT_THROW(ReadSubtrees(
                     text, kReportPaths,
                     [&](size_t path, const Document&) {
                       // The visitor throws on the third Table. A visits count that is still 3
                       // afterwards shows that no further visit was delivered, even while a parse
                       // was running ahead.
                       if (path == 2 && ++visits == 3) throw std::runtime_error("stop");
                     },
                     c.reading),
                 std::runtime_error);
    EXPECT_EQ(visits, 3u) << "no visit after the visitor gave up";

    visits = 0;
    result = ReadSubtrees(
        truncated, kReportPaths, [&](size_t path, const Document&) { visits += path == 2; }, c.reading);
    EXPECT_FALSE(result);
    EXPECT_FALSE(result.reason.empty());
    // All 500 complete tables are visited before the unclosed one makes the parse fail.
    EXPECT_EQ(visits, 500u);
    ::unsetenv("TABULYX_THREADS");
  }
  parallel::AssumeAllocatorScalesAcrossThreads(false);
}

}  // namespace
}  // namespace tabulyx::xml
