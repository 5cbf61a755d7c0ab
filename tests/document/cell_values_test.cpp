// Value rows: values by attribute number, empty and missing cells, several layers, escaping, and the store itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/cell_values.h"
#include "tests/document/document_fixture.h"

namespace tabulyx::document {
namespace {

using testing::LoadOk;
using testing::OneTable;
using testing::U8;

// The values of row `row` as written, "-" for an absent value.
std::string RowText(const CellValues& values, size_t row) {
  // An empty value and a missing one both print as "-", so this text cannot tell them apart.
  std::string text;
  for (size_t i = 0; i < values.ValueCount(row); ++i) {
    const auto value = values.Value(row, i);
    text += (i ? "|" : "") + (value.empty() ? std::string("-") : std::string(value));
  }
  return text;
}

TEST(CellValueRows, ValuesAreReadByAttributeNumber) {
  struct Case { const char* what; const char* row; const char* values; };
  for (const Case& c : {
           // Value number n lands at index n-1, so "c1 c3" leaves a gap at index 1. Only "c"
           // followed by digits counts: c0, C1, c01 and c1x are ignored in the "not value names"
           // case. Escaped text whose unescaped form is well-formed mark-up is kept unescaped;
           // "&lt;5" and "a &amp; b" are not, so they stay escaped.
           Case{"as written", R"(<row name="r" c1="1" c2="2"/>)", "1|2"},
           Case{"empty first value", R"(<row name="r" c1="" c2="2"/>)", "-|2"},
           Case{"no identifier", R"(<row c1="1" c2="2"/>)", "1|2"},
           Case{"missing middle value", R"(<row name="r" c1="1" c3="3"/>)", "1|-|3"},
           Case{"out of order", R"(<row c2="2" id="x" c1="1"/>)", "1|2"},
           Case{"not value names", R"(<row c="a" c0="b" C1="c" c01="d" c1x="e" c2="2"/>)", "-|2"},
           Case{"no values", R"(<row name="r"/>)", ""},
           Case{"content skipped", R"(<row c1="1"><c2>9</c2>text</row>)", "1"},
           Case{"lone less-than escaped", R"(<row c1="&lt;5" c2="a &amp; b" c3="&lt;b&gt;x&lt;/b&gt;"/>)",
                "&lt;5|a &amp; b|<b>x</b>"},
       }) {
    auto document = LoadOk(OneTable(std::string("<CellValues><Layer>") + c.row + "</Layer></CellValues>"));
    const CellValues& values = document->tables[0].cell_values;
    ASSERT_EQ(values.RowCount(), 1u) << c.what;
    EXPECT_EQ(RowText(values, 0), c.values) << c.what;
  }
}

TEST(CellValueRows, RowsOfEveryLayerFollowInOrder) {
  // Only rows inside Layer elements are read. The row under Other and the bare row are skipped, so
  // the rows come out as a, b, c.
  auto document = LoadOk(OneTable(R"(<CellValues><Layer><row c1="a"/><row c1="b"/></Layer><Other><row c1="x"/></Other>
    <row c1="y"/><Layer><row c1="c"/></Layer></CellValues>)"));
  const CellValues& values = document->tables[0].cell_values;
  ASSERT_EQ(values.RowCount(), 3u);
  EXPECT_EQ(RowText(values, 2), "c");
}

TEST(CellValueRows, UnpopulatedTablesKeepNoValues) {
  // A missing IsPopulated attribute (the empty string) and "false" both discard the CellValues
  // that are present.
  for (const char* populated : {"", R"(IsPopulated="false")"}) {
    auto document = LoadOk(OneTable(R"(<CellValues><Layer><row c1="1"/></Layer></CellValues>)", populated));
    EXPECT_EQ(document->tables[0].cell_values.RowCount(), 0u);
    EXPECT_FALSE(document->tables[0].HasValues());
  }
}

TEST(CellValueRows, ValueByDataPositionUsesTheCellItemCount) {
  auto document = LoadOk(OneTable(R"(<CellItems><CellItem/><CellItem Type="ColPercent"/><CellItem Type="RowPercent"/></CellItems>
    <CellValues><Layer><row c1="a0" c2="a1" c3="a2" c4="b0" c5="b1" c6="b2"/><row c4="d0"/></Layer></CellValues>)"));
  const Table& table = document->tables[0];
  struct Case { size_t row, column, item; const char* value; };
  // With K=3 cell items, Value(row, column, item) reads c(3*column+item+1). So (0,1,2) reads c6 =
  // "b2", and (1,1,0) reads c4 = "d0". An item index of K or more, a column past the row, or a row
  // past the end each give "".
  for (const Case& c : {Case{0, 0, 2, "a2"}, Case{0, 1, 0, "b0"}, Case{0, 1, 2, "b2"}, Case{1, 0, 0, ""},
                        Case{1, 1, 0, "d0"}, Case{1, 1, 1, ""}, Case{0, 0, 3, ""}, Case{0, 2, 0, ""}, Case{5, 0, 0, ""}}) {
    EXPECT_EQ(table.Value(c.row, c.column, c.item), c.value) << c.row << "," << c.column << "," << c.item;
  }
}

TEST(CellValueStore, KeepsTheFirstOfRepeatedNumbersAndSeparatesRows) {
  CellValues values;
  // Numbers given to AddRow are zero-based indexes. Of the two entries at index 2, the first ("c")
  // is kept, giving "a|-|c".
  std::vector<std::pair<std::uint32_t, std::string_view>> row = {{2, "c"}, {0, "a"}, {2, "again"}};
  values.AddRow(row);
  row = {};
  values.AddRow(row);
  row = {{1, "z"}};
  values.AddRow(row);
  // The rows are read only after Compact.
  values.Compact();
  ASSERT_EQ(values.RowCount(), 3u);
  EXPECT_EQ(RowText(values, 0), "a|-|c");
  EXPECT_EQ(values.ValueCount(1), 0u);
  EXPECT_EQ(RowText(values, 2), "-|z");
  EXPECT_FALSE(values.HasValue(2, 0));
  EXPECT_TRUE(values.HasValue(2, 1));
  // Row 3 was never added; reading it gives a count of 0 and an empty value rather than a failure.
  EXPECT_EQ(values.ValueCount(3), 0u);
  EXPECT_TRUE(values.Value(3, 0).empty());
}

// Short ends serve until a table's texts pass 64 KiB; the rows kept before
// must read the same after the switch to wide ends.
TEST(CellValueStore, RowsReadTheSameAcrossTheWideningOfEnds) {
  CellValues values;
  const std::string long_text(40000, 'x');
  // The first row holds about 40000 bytes of text, and the second adds as much again. That carries
  // the total past 64 KiB in the middle of the rows.
  std::vector<std::pair<std::uint32_t, std::string_view>> row = {{0, "a"}, {2, long_text}};
  values.AddRow(row);
  row = {{1, long_text}, {3, "b"}};  // passes 64 KiB
  values.AddRow(row);
  row = {{0, "c"}};
  values.AddRow(row);
  values.Compact();
  ASSERT_EQ(values.RowCount(), 3u);
  EXPECT_EQ(RowText(values, 0), "a|-|" + long_text);
  EXPECT_EQ(RowText(values, 1), "-|" + long_text + "|-|b");
  EXPECT_EQ(RowText(values, 2), "c");
}

}  // namespace
}  // namespace tabulyx::document
