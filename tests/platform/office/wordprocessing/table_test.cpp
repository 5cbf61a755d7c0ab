// Word tables as the renderer builds them: where Tables.Add puts a table,
// cells merged across and down under both ways of numbering cells after a
// vertical merge, selections grown over cells, heading rows, rows turned
// into text, and deleting a table.
#include <gtest/gtest.h>

#include "platform/office/wordprocessing/document.h"
#include "platform/office/wordprocessing/selection.h"

namespace tabulyx::office::wordprocessing {
namespace {

// Fixture with one document; Add inserts a table at the selection's current range and returns it,
// or null on failure.
class TableTest : public ::testing::Test {
 protected:
  Table* Add(int rows, int columns) {
    Table* table = nullptr;
    EXPECT_TRUE(doc.AddTable(doc.selection().range(), rows, columns, &table).ok());
    return table;
  }
  // The grid spans of a row's cells, "c" marking a continuation cell.
  static std::string Shape(const Table& t, int row) {
    // Rows are 1-based. Each cell writes its grid_span, plus "r" when it starts a vertical merge;
    // for example "1r 1" is a restart cell followed by a plain cell.
    std::string shape;
    for (const auto& cell : t.rows()[static_cast<size_t>(row - 1)]->cells()) {
      if (!shape.empty()) shape += ' ';
      shape += std::to_string(cell->grid_span);
      if (cell->vertical_merge == VerticalMerge::Continue) shape += 'c';
      if (cell->vertical_merge == VerticalMerge::Restart) shape += 'r';
    }
    return shape;
  }
  // Stops only this helper when no cell has that number, since CellAt returns null there.
  void Type(Table* t, int row, int column, std::string_view text) {
    Cell* cell = t->CellAt(row, column);
    ASSERT_TRUE(cell) << row << "," << column;
    doc.selection().Select(cell->ContentSpan());
    ASSERT_TRUE(doc.selection().TypeText(text).ok());
  }
  Document doc;
};

TEST_F(TableTest, ATableGoesBeforeAParagraphItStartsAndSplitsOneItEnds) {
  Table* first = Add(2, 3);
  ASSERT_TRUE(first);
  ASSERT_EQ(doc.body().blocks().size(), 2u);
  EXPECT_EQ(AsTable(doc.body().blocks()[0]), first);
  EXPECT_EQ(first->RowCount(), 2);
  // A new table shares the text width equally, TextWidth / 3 per column with integer division.
  EXPECT_EQ(first->grid, std::vector<int>(3, doc.page().TextWidth() / 3));

  Paragraph* after = doc.body().LastParagraph();
  doc.selection().Select(Span::At({after, 0}));
  ASSERT_TRUE(doc.selection().TypeText("Note").ok());
  // The insertion point is at the end of "Note", so the table goes after that paragraph, and a new
  // empty paragraph follows the table.
  Table* second = Add(1, 1);
  // "Note" stays before the table; an empty paragraph follows it.
  ASSERT_EQ(doc.body().blocks().size(), 4u);
  EXPECT_EQ(AsParagraph(doc.body().blocks()[1])->Text(), "Note");
  EXPECT_EQ(AsTable(doc.body().blocks()[2]), second);
  EXPECT_EQ(AsParagraph(doc.body().blocks()[3])->Text(), "");

  Table* too_wide = nullptr;
  // 63 columns are accepted; 64 are refused.
  EXPECT_FALSE(doc.AddTable(doc.selection().range(), 1, 64, &too_wide).ok());
  EXPECT_TRUE(doc.AddTable(doc.selection().range(), 1, 63, &too_wide).ok());
}

// One top variable of three categories over one side variable of two: the
// headings merged as the renderer merges them.
TEST_F(TableTest, MergingAcrossAndDownShapesTheHeadingsUnderBothNumberings) {
  // Runs the same merges under both numbering modes; SCOPED_TRACE labels any failure with the
  // mode.
  for (auto numbering : {MergedCellNumbering::Counted, MergedCellNumbering::Skipped}) {
    SCOPED_TRACE(numbering == MergedCellNumbering::Counted ? "counted" : "skipped");
    Document d;
    d.merged_cell_numbering = numbering;
    Table* t = nullptr;
    ASSERT_TRUE(d.AddTable(d.selection().range(), 4, 5, &t).ok());
    // Row 1, columns 3 to 5 become one cell spanning 3; column 1 of rows 3 and 4 is merged down.
    ASSERT_TRUE(t->Merge(*t->CellAt(1, 3), *t->CellAt(1, 5)).ok());
    ASSERT_TRUE(t->Merge(*t->CellAt(3, 1), *t->CellAt(4, 1)).ok());
    EXPECT_EQ(Shape(*t, 1), "1 1 3");
    EXPECT_EQ(Shape(*t, 3), "1r 1 1 1 1");
    EXPECT_EQ(Shape(*t, 4), "1c 1 1 1 1");
    // Row 4's second category: Word cell 2, or 1 when the continuation
    // cell is passed over.
    Cell* category = t->CellAtGrid(4, 1);
    if (numbering == MergedCellNumbering::Counted) {
      EXPECT_EQ(t->CellAt(4, 2), category);
      EXPECT_EQ(t->CellNumber(category), 2);
    } else {
      EXPECT_EQ(t->CellAt(4, 1), category);
      EXPECT_EQ(t->CellNumber(category), 1);
      // When continuation cells are skipped, row 4 has only four numbered cells.
      EXPECT_EQ(t->CellAt(4, 5), nullptr);
    }
    // Cell 1 of row 1 and the second grid column of row 2 form a 2 by 2 rectangle. Both rows get
    // span 2, row 1 restarting and row 2 continuing the vertical merge.
    ASSERT_TRUE(t->Merge(*t->CellAt(1, 1), *t->CellAtGrid(2, 1)).ok());
    EXPECT_EQ(Shape(*t, 1), "2r 3");
    EXPECT_EQ(Shape(*t, 2), "2c 1 1 1");
  }
}

TEST_F(TableTest, TheProbeFindsTheSecondCellOfTheMergedRowOnlyWhenContinuationsCount) {
  for (auto numbering : {MergedCellNumbering::Counted, MergedCellNumbering::Skipped}) {
    Document d;
    d.merged_cell_numbering = numbering;
    Table* t = nullptr;
    ASSERT_TRUE(d.AddTable(d.selection().range(), 2, 2, &t).ok());
    ASSERT_TRUE(t->Merge(*t->CellAt(1, 1), *t->CellAt(2, 1)).ok());
    // Row 2's cell 2 exists only when its continuation cell counts as cell 1.
    EXPECT_EQ(t->CellAt(2, 2) != nullptr, numbering == MergedCellNumbering::Counted);
  }
}

TEST_F(TableTest, CellsThatMakeNoRectangleAreNotMerged) {
  Table* u = Add(2, 3);
  ASSERT_TRUE(u->Merge(*u->CellAt(1, 1), *u->CellAt(1, 2)).ok());
  // After the first merge, row 1's cell 2 starts at grid column 2 while row 2's cell 2 starts at
  // column 1, so they form no rectangle and row 2 is left as it was.
  EXPECT_FALSE(u->Merge(*u->CellAt(1, 2), *u->CellAt(2, 2)).ok()) << "row 1 has no cell starting at grid column 1";
  EXPECT_EQ(Shape(*u, 2), "1 1 1");
}

TEST_F(TableTest, MergedCellsKeepTheTextOfTheCellsThatHadSome) {
  Table* t = Add(1, 3);
  Type(t, 1, 2, "b");
  Type(t, 1, 3, "c");
  // Moves the selection out of the cells before they are merged.
  doc.selection().Select(Span::At({doc.body().LastParagraph(), 0}));
  ASSERT_TRUE(t->Merge(*t->CellAt(1, 1), *t->CellAt(1, 3)).ok());
  // Non-empty texts are joined by "\r" and end with the cell mark "\r\a"; the empty first cell
  // adds nothing.
  EXPECT_EQ(t->CellAt(1, 1)->RangeText(), "b\rc\r\a");
}

TEST_F(TableTest, ASelectionGrownDownOverCellsMergesThem) {
  Table* t = Add(3, 2);
  Type(t, 2, 1, "Region");
  doc.selection().Select(t->CellAt(2, 1)->ContentSpan());
  // Extending one line down covers rows 2 and 3 of column 1. Merging leaves the selection on the
  // merged cell's text.
  EXPECT_EQ(doc.selection().MoveDown(Unit::Line, 1, Movement::Extend), 1);
  ASSERT_TRUE(doc.selection().MergeCells().ok());
  EXPECT_EQ(Shape(*t, 2), "1r 1");
  EXPECT_EQ(Shape(*t, 3), "1c 1");
  EXPECT_EQ(doc.selection().cell(), t->CellAt(2, 1));
  EXPECT_EQ(doc.selection().Text(), "Region");
}

TEST_F(TableTest, MovingDownALineFromACellEntersTheCellBelowAndThenLeavesTheTable) {
  Table* t = Add(2, 3);
  Type(t, 1, 2, "Male");
  // The first move goes from row 1 to row 2 in the same column; the second leaves the table, since
  // row 2 is the last.
  EXPECT_EQ(doc.selection().MoveDown(Unit::Line, 1), 1);
  EXPECT_EQ(doc.selection().cell(), t->CellAt(2, 2));
  ASSERT_TRUE(doc.selection().TypeText("A").ok());
  // A cell's range text ends with "\r\a".
  EXPECT_EQ(t->CellAt(2, 2)->RangeText(), "A\r\a");
  EXPECT_EQ(doc.selection().MoveDown(Unit::Line, 1), 1);
  EXPECT_FALSE(doc.selection().InTable());
}

TEST_F(TableTest, AStyleGivenToASelectedCellReachesEveryParagraphInIt) {
  int cell_style = -1;
  ASSERT_TRUE(doc.styles().Add("Cell TopBottom", StyleType::Paragraph, 0, {}, &cell_style).ok());
  Table* t = Add(1, 2);
  // The "\r" ends "12%", leaving an empty second paragraph in the cell.
  Type(t, 1, 1, "12%\r");
  doc.selection().Select(t->CellAt(1, 1)->ContentSpan());
  ASSERT_TRUE(doc.selection().SetStyle("Cell TopBottom").ok());
  const auto& blocks = t->CellAt(1, 1)->content().blocks();
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(AsParagraph(blocks[0])->style, cell_style);
  EXPECT_EQ(AsParagraph(blocks[1])->style, cell_style) << "the cell's empty last paragraph too";
  // A paragraph with no style set has style -1.
  EXPECT_EQ(AsParagraph(t->CellAt(1, 2)->content().blocks()[0])->style, -1);
}

TEST_F(TableTest, HeadingRowsRunFromTheTopAndNoRowBreaksWhenAsked) {
  Table* t = Add(4, 2);
  // Two heading rows from the top mean rows 1 and 2. Asking for 5 rows in a 4-row table is
  // refused.
  ASSERT_TRUE(t->SetHeadingFormat(2, true).ok());
  t->SetAllowBreakAcrossPages(false);
  EXPECT_TRUE(t->rows()[0]->heading_format);
  EXPECT_TRUE(t->rows()[1]->heading_format);
  EXPECT_FALSE(t->rows()[2]->heading_format);
  for (const auto& row : t->rows()) EXPECT_FALSE(row->allow_break_across_pages);
  EXPECT_FALSE(t->SetHeadingFormat(5, true).ok());
}

TEST_F(TableTest, ARowConvertedToTextBecomesATabbedParagraphWhereTheTableWas) {
  Table* t = Add(1, 3);
  Type(t, 1, 1, "Left");
  Type(t, 1, 3, "Right");
  Span converted;
  // Cells are joined by the separator, so the empty middle cell gives two tabs in a row; the
  // one-row table is replaced by the paragraph.
  ASSERT_TRUE(doc.ConvertRowToText(t, 1, '\t', &converted).ok());
  ASSERT_EQ(doc.body().blocks().size(), 2u);
  EXPECT_EQ(AsParagraph(doc.body().blocks()[0])->Text(), "Left\t\tRight");
  EXPECT_EQ(converted.start.paragraph, AsParagraph(doc.body().blocks()[0]));
  EXPECT_EQ(doc.selection().range().start.paragraph, converted.start.paragraph) << "the selection stays in the text";

  // A middle row splits its table in two around the text.
  doc.selection().Select(Span::At({doc.body().LastParagraph(), 0}));
  // Blocks become: paragraph, one-row table, "middle", one-row table, trailing empty paragraph,
  // five in all.
  Table* u = Add(3, 1);
  Type(u, 2, 1, "middle");
  ASSERT_TRUE(doc.ConvertRowToText(u, 2, '\t', &converted).ok());
  ASSERT_EQ(doc.body().blocks().size(), 5u);
  EXPECT_EQ(AsTable(doc.body().blocks()[1])->RowCount(), 1);
  EXPECT_EQ(AsParagraph(doc.body().blocks()[2])->Text(), "middle");
  EXPECT_EQ(AsTable(doc.body().blocks()[3])->RowCount(), 1);
}

TEST_F(TableTest, DeletingATableMovesItsAnchorsToTheParagraphAfterIt) {
  Table* t = Add(2, 2);
  Type(t, 2, 2, "x");
  ASSERT_TRUE(doc.AddBookmark("inside", doc.selection().range()).ok());
  // DeleteTable returns a position in the paragraph after the table. The selection and any
  // bookmark that was inside move there.
  const Position after = doc.DeleteTable(t);
  EXPECT_EQ(doc.body().blocks().size(), 1u);
  EXPECT_EQ(doc.selection().range().start, after);
  EXPECT_EQ(doc.FindBookmark("inside")->span.start, after);
}

}  // namespace
}  // namespace tabulyx::office::wordprocessing
