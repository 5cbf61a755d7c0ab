#include "tests/platform/office/presentation/sample_deck_fixture.h"

#include <gtest/gtest.h>

#include "platform/clipboard/clipboard.h"
#include "platform/clipboard/html_format.h"

namespace tabulyx::office::presentation::samples {
namespace {

using spreadsheet::BorderLine;
using spreadsheet::CellRange;
using spreadsheet::FormatChange;
using spreadsheet::HorizontalAlignment;

void Paste(TextRange range, std::string_view html) {
  clipboard::Clipboard& board = clipboard::ProcessClipboard();
  {
    auto session = board.Open();
    ASSERT_TRUE(session);
    session->Empty();
    session->SetData(board.RegisterFormat(clipboard::kHtmlFormatName), clipboard::BuildHtmlFormat(html));
  }
  ASSERT_TRUE(range.PasteSpecial().ok());
}

}  // namespace

void FillSampleTable(spreadsheet::Worksheet& sheet, int c) {
  auto ok = [](Status s) { ASSERT_TRUE(s.ok()) << s.message(); };
  ok(sheet.SetText(1, c + 2, "Gender"));
  ok(sheet.Merge({1, c + 2, 1, c + 3}));
  ok(sheet.SetText(2, c + 2, "Male"));
  ok(sheet.SetText(2, c + 3, "Female 女性"));
  ok(sheet.SetText(3, c, "Age"));
  ok(sheet.Merge({3, c, 6, c}));
  const char* rows[] = {"Base", "18-34 years of age, all regions", "35+", "Net: any"};
  const double values[][2] = {{412, 398}, {0.3125, 0.28}, {0.6875, 0.72}, {1, 1}};
  for (int i = 0; i < 4; ++i) {
    ok(sheet.SetText(3 + i, c + 1, rows[i]));
    for (int j = 0; j < 2; ++j) ok(sheet.SetNumber(3 + i, c + 2 + j, values[i][j]));
  }
  const CellRange all{1, c, 6, c + 3};
  ok(sheet.Format(all, FormatChange{.left = BorderLine::Thin, .top = BorderLine::Thin, .bottom = BorderLine::Thin,
                                     .right = BorderLine::Thin}));
  ok(sheet.Format({1, c + 2, 2, c + 3}, FormatChange{.bold = true, .fill = 0xDCE6F1, .horizontal = HorizontalAlignment::Center}));
  ok(sheet.Format({3, c, 6, c}, FormatChange{.bold = true, .vertical = spreadsheet::VerticalAlignment::Center, .orientation = 90}));
  ok(sheet.Format({4, c + 2, 6, c + 3}, FormatChange{.number_format = "0%"}));
  ok(sheet.Format({4, c + 1, 4, c + 1}, FormatChange{.wrap = true}));
  ok(sheet.Format({6, c + 1, 6, c + 3}, FormatChange{.italic = true, .font_color = 0xC00000}));
  ok(sheet.SetRowHeight(4, 4, 25.5));
  ok(sheet.SetColumnWidth(c + 1, c + 1, 16));
}

void AddSampleSlides(Presentation& deck) {
  Slide* title = nullptr;
  ASSERT_TRUE(deck.slides().Add(deck.slides().Count() + 1, kLayoutTitle, &title).ok());
  title->shapes().Item(1)->text_frame()->TextRange().SetText(u"Brand tracking, wave 12");
  title->shapes().Item(2)->text_frame()->TextRange().SetText(u"All adults 18+ 调查");

  Slide* slide = nullptr;
  ASSERT_TRUE(deck.slides().Add(deck.slides().Count() + 1, kLayoutTitleOnly, &slide).ok());
  TextRange heading = slide->shapes().Item(1)->text_frame()->TextRange();
  heading.SetText(u"Table 1: Age by gender");
  ASSERT_TRUE(heading.Font().SetSize(32).ok());
  const double width = deck.page_setup().SlideWidth() - 40;
  const double annotation = deck.page_setup().SlideHeight() / 12;
  const double header = slide->shapes().Item(1)->Top() + slide->shapes().Item(1)->Height();
  const char* aligned[] = {"Left header", "Centre <b>header</b>", "Right header"};
  for (int i = 0; i < 3; ++i) {
    Shape& box = slide->shapes().AddTextbox(TextOrientation::Horizontal, 20 + i * width / 3, header, width / 3, annotation);
    TextRange text = box.text_frame()->TextRange();
    ASSERT_TRUE(text.ParagraphFormat().SetAlignment(i + 1).ok());
    Paste(text, std::string("<div style='font-size: 10pt; font-family: Arial'>") + aligned[i] + "</div>");
    ASSERT_TRUE(text.Font().Color().SetSchemeColor(2).ok());
  }
  const double top = header + annotation;
  Shape* object = nullptr;
  ASSERT_TRUE(slide->shapes().AddOLEObject(20, top, width, deck.page_setup().SlideHeight() - top - 20, u"Excel.Sheet",
                                           false, &object)
                  .ok());
  object->OLEFormat()->Activate();
  object->OLEFormat()->SetDisplayGridlines(false);
  spreadsheet::Worksheet& sheet = object->OLEFormat()->Object().worksheet(0);
  ASSERT_TRUE(sheet.SetDefaultRowHeight(12.75).ok());
  FillSampleTable(sheet, 4);
  object->OLEFormat()->Activate();
}

std::unique_ptr<Presentation> SampleDeck() {
  std::unique_ptr<Presentation> deck;
  EXPECT_TRUE(Presentation::New(deck).ok());
  AddSampleSlides(*deck);
  return deck;
}

}  // namespace tabulyx::office::presentation::samples
