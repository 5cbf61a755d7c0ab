// Paste-special of "HTML Format" into cells: one line per cell, the
// formatting the runs share on the cell, the rest kept run by run.
#include <gtest/gtest.h>

#include "platform/clipboard/clipboard.h"
#include "platform/clipboard/html_format.h"
#include "platform/office/excel/application.h"

namespace tabulyx::office::excel {
namespace {

using spreadsheet::CellRange;
using spreadsheet::FontOverrides;
using spreadsheet::RichString;
using spreadsheet::Rgb;

class PasteHtmlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application.AddWorkbook();
    sheet = &application.ActiveWorkbook()->book().worksheet(0);
  }
  std::optional<CellRange> Paste(std::string_view html) {
    clipboard::Clipboard& board = clipboard::ProcessClipboard();
    {
      auto session = board.Open();
      EXPECT_TRUE(session);
      session->Empty();
      session->SetData(board.RegisterFormat(clipboard::kHtmlFormatName), clipboard::BuildHtmlFormat(html));
    }
    return application.PasteHtml(*sheet, 2, 1);
  }
  Application application;
  spreadsheet::Worksheet* sheet = nullptr;
};

TEST_F(PasteHtmlTest, EachLineTakesItsCommonFontOnTheCellAndKeepsItsRuns) {
  const auto pasted = Paste(
      "<FONT FACE = \"Arial\"SIZE = 3><b>Base:</b> all adults<br><i>Weighted</i><br>"
      "<font color=\"#c00000\">red <u>and</u> <s>gone</s></font><br><font face=\"Verdana\">V</font> default</FONT>");
  ASSERT_TRUE(pasted);
  EXPECT_EQ(*pasted, (CellRange{2, 1, 5, 1}));

  // Bold differs: the cell has what both parts share, each part its weight.
  EXPECT_EQ(sheet->ValueAt(2, 1).text, "Base: all adults");
  EXPECT_EQ(sheet->FormatAt(2, 1).font, (spreadsheet::Font{.name = "Arial", .size = 12}));
  ASSERT_TRUE(sheet->RichTextAt(2, 1));
  EXPECT_EQ(*sheet->RichTextAt(2, 1), (RichString{{"Base:", {.bold = true}}, {" all adults", {.bold = false}}}));

  // One font for the whole line: a plain text in that font, as before.
  EXPECT_FALSE(sheet->RichTextAt(3, 1));
  EXPECT_EQ(sheet->ValueAt(3, 1).text, "Weighted");
  EXPECT_TRUE(sheet->FormatAt(3, 1).font.italic);
  EXPECT_EQ(sheet->FormatAt(3, 1).font.size, 12);

  EXPECT_EQ(sheet->FormatAt(4, 1).font.color, Rgb(0xC00000));
  ASSERT_TRUE(sheet->RichTextAt(4, 1));
  EXPECT_EQ(*sheet->RichTextAt(4, 1),
            (RichString{{"red ", {.underline = false, .strike = false}},
                        {"and", {.underline = true, .strike = false}},
                        {" ", {.underline = false, .strike = false}},
                        {"gone", {.underline = false, .strike = true}}}));

  // Faces differ: each part keeps its own.
  ASSERT_TRUE(sheet->RichTextAt(5, 1));
  EXPECT_EQ(*sheet->RichTextAt(5, 1), (RichString{{"V", {.name = "Verdana"}}, {" default", {.name = "Arial"}}}));
  EXPECT_EQ(sheet->FormatAt(5, 1).font.name, "Arial");
}

// Raised and lowered runs keep their place on the line; the rest of the
// line is the cell's baseline text.
TEST_F(PasteHtmlTest, SuperscriptAndSubscriptRunsStayRaisedAndLowered) {
  ASSERT_TRUE(Paste("Area in m<sup>2</sup><br>H<sub>2</sub>O<br><sup>all raised</sup>"));
  using spreadsheet::FontPosition;
  ASSERT_TRUE(sheet->RichTextAt(2, 1));
  EXPECT_EQ(*sheet->RichTextAt(2, 1), (RichString{{"Area in m", {}}, {"2", {.position = FontPosition::Superscript}}}));
  ASSERT_TRUE(sheet->RichTextAt(3, 1));
  EXPECT_EQ(*sheet->RichTextAt(3, 1),
            (RichString{{"H", {}}, {"2", {.position = FontPosition::Subscript}}, {"O", {}}}));
  ASSERT_TRUE(sheet->RichTextAt(4, 1)) << "a raised line is not the cell's plain text";
  EXPECT_EQ(sheet->ValueAt(4, 1).text, "all raised");
}

TEST_F(PasteHtmlTest, FontsExcelWouldRefuseAreLeftToTheCellAndTheTextKept) {
  ASSERT_TRUE(Paste("<span style=\"font-size:900pt\">huge</span> <font face=\"" + std::string(40, 'F') +
                    "\">long name</font>"));
  EXPECT_EQ(sheet->ValueAt(2, 1).text, "huge long name");
  ASSERT_TRUE(sheet->RichTextAt(2, 1));
  EXPECT_EQ(sheet->RichTextAt(2, 1)->front().font, (FontOverrides{.size = 409}));
  EXPECT_EQ(sheet->FormatAt(2, 1).font.name, "Arial");
}

TEST_F(PasteHtmlTest, NoHtmlOnTheClipboardPastesNothing) {
  {
    auto session = clipboard::ProcessClipboard().Open();
    ASSERT_TRUE(session);
    session->Empty();
  }
  EXPECT_FALSE(application.PasteHtml(*sheet, 1, 1));
  EXPECT_EQ(sheet->KindAt(1, 1), spreadsheet::CellKind::Empty);
}

}  // namespace
}  // namespace tabulyx::office::excel
