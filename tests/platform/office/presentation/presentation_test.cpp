// The presentation model as the renderers drive it: slides made with
// layouts and their placeholders, text boxes, text ranges, paste of
// clipboard HTML, embedded worksheet and chart objects and the window's
// selection.
#include "platform/office/presentation/presentation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/clipboard/clipboard.h"
#include "platform/clipboard/html_format.h"
#include "platform/office/presentation/pptx_reader.h"
#include "platform/office/presentation/pptx_writer.h"
#include "platform/office/spreadsheet/chart_source.h"

namespace tabulyx::office::presentation {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Builds an empty deck through the Status-returning factory. EXPECT is used rather than ASSERT
// because gtest's fatal assertions only work in functions returning void, so a failed New is
// reported and whatever deck holds is returned.
std::unique_ptr<Presentation> NewDeck() {
  std::unique_ptr<Presentation> deck;
  Status made = Presentation::New(deck);
  EXPECT_TRUE(made.ok()) << made.message();
  return deck;
}

// Appends a slide with the given layout at position Count() + 1, one past the last slide (1 on an
// empty deck), and hands back the slide Add wrote through its out pointer.
Slide& AddSlide(Presentation& deck, int layout) {
  Slide* slide = nullptr;
  Status added = deck.slides().Add(deck.slides().Count() + 1, layout, &slide);
  EXPECT_TRUE(added.ok()) << added.message();
  return *slide;
}

// Replaces whatever the process clipboard holds with the HTML, stored under the registered HTML
// clipboard format after BuildHtmlFormat wraps it. A failed ASSERT only returns from this helper,
// so the calling test goes on.
void PutHtmlOnClipboard(std::string_view html) {
  clipboard::Clipboard& board = clipboard::ProcessClipboard();
  auto session = board.Open();
  ASSERT_TRUE(session);
  session->Empty();
  session->SetData(board.RegisterFormat(clipboard::kHtmlFormatName), clipboard::BuildHtmlFormat(html));
}

// Leaves the process clipboard with no data at all, so a later paste finds nothing to read.
void EmptyClipboard() {
  auto session = clipboard::ProcessClipboard().Open();
  ASSERT_TRUE(session);
  session->Empty();
}

// Lists each shape's placeholder type, walking the 1-based shape collection from 1 to Count(). It
// dereferences placeholder() for every shape, so it suits only slides holding nothing but
// placeholders, as a freshly added slide does.
std::vector<std::string> PlaceholderTypes(const Slide& slide) {
  std::vector<std::string> types;
  for (int i = 1; i <= slide.shapes().Count(); ++i) types.push_back(slide.shapes().Item(i)->placeholder()->type);
  return types;
}

// 720 by 540 is a 4:3 slide; the built-in design's three layouts come in the order title, obj,
// titleOnly.
TEST(PresentationTest, ANewPresentationHasTheBuiltInDesignAndNoSlides) {
  auto deck = NewDeck();
  EXPECT_EQ(deck->page_setup().SlideWidth(), 720);
  EXPECT_EQ(deck->page_setup().SlideHeight(), 540);
  EXPECT_EQ(deck->slides().Count(), 0);
  std::vector<std::string> layouts;
  for (const SlideLayoutDesign& layout : deck->design().layouts) layouts.push_back(layout.type);
  EXPECT_THAT(layouts, ElementsAre("title", "obj", "titleOnly"));
}

// Each layout the renderers use gives its placeholders, in the layout's
// order, where the layout (or its master) puts them.
TEST(PresentationTest, SlidesStartWithTheirLayoutsPlaceholdersInPlace) {
  // One layout to check: its id, the placeholder types expected in order, the box (left, top,
  // width, height) of the first placeholder and the font size of that placeholder's text.
  struct Case {
    int layout;
    std::vector<std::string> types;
    Box first;
    double first_size;
  };
  // The title-only and object layouts share one title box, while the title layout puts its centred
  // title lower, at top 167.75.
  const Case cases[] = {
      {kLayoutTitle, {"ctrTitle", "subTitle"}, {54, 167.75, 612, 115.75}, 44},
      {kLayoutTitleOnly, {"title"}, {36, 21.625, 648, 90}, 44},
      {kLayoutObject, {"title", "obj"}, {36, 21.625, 648, 90}, 44},
  };
  for (const Case& c : cases) {
    // Tags any failure inside the loop with the layout number being checked.
    SCOPED_TRACE(c.layout);
    auto deck = NewDeck();
    Slide& slide = AddSlide(*deck, c.layout);
    EXPECT_EQ(PlaceholderTypes(slide), c.types);
    const Shape& first = *slide.shapes().Item(1);
    EXPECT_EQ(first.Type(), ShapeType::Placeholder);
    EXPECT_NEAR(first.Left(), c.first.left, 0.01);
    EXPECT_NEAR(first.Top(), c.first.top, 0.01);
    EXPECT_NEAR(first.Width(), c.first.width, 0.01);
    EXPECT_NEAR(first.Height(), c.first.height, 0.01);
    // Reading the position doesn't give the shape a box of its own: box_set stays false after
    // Left, Top, Width and Height are read.
    EXPECT_FALSE(first.box_set());
    TextFrame& frame = *slide.shapes().Item(1)->text_frame();
    EXPECT_EQ(frame.TextRange().Font().Size(), c.first_size);
  }
  // The object layout's body is the second shape, yet its placeholder index is 1.
  auto deck = NewDeck();
  const Shape& body = *AddSlide(*deck, kLayoutObject).shapes().Item(2);
  EXPECT_EQ(body.Name(), "Content Placeholder 2");
  EXPECT_NEAR(body.Top(), 126, 0.01);
  EXPECT_NEAR(body.Height(), 356.38, 0.01);
  EXPECT_EQ(body.placeholder()->index, 1u);
}

TEST(PresentationTest, SlidesAreAddedAndDeletedByPosition) {
  auto deck = NewDeck();
  Slide& a = AddSlide(*deck, kLayoutTitleOnly);
  Slide& b = AddSlide(*deck, kLayoutTitleOnly);
  Slide* first = nullptr;
  // Inserting at position 1 shifts a and b to 2 and 3, yet IDs follow creation order from 256: a
  // got 256, b 257, and the slide now first got 258.
  ASSERT_TRUE(deck->slides().Add(1, kLayoutTitle, &first).ok());
  EXPECT_EQ(first->SlideIndex(), 1);
  EXPECT_EQ(a.SlideIndex(), 2);
  EXPECT_EQ(b.SlideIndex(), 3);
  EXPECT_THAT((std::vector<std::uint32_t>{a.SlideID(), b.SlideID(), first->SlideID()}), ElementsAre(256, 257, 258));

  // With three slides the valid positions run from 1 to Count() + 1 = 4, so 5 fails and the
  // message states that range; layout 99 matches no layout, and Delete(4) names no slide.
  Status out_of_range = deck->slides().Add(5, kLayoutTitle);
  EXPECT_FALSE(out_of_range.ok());
  EXPECT_THAT(out_of_range.message(), HasSubstr("1 to 4"));
  Status unknown = deck->slides().Add(1, 99);
  EXPECT_FALSE(unknown.ok());
  EXPECT_THAT(unknown.message(), HasSubstr("layout 99"));
  EXPECT_FALSE(deck->slides().Delete(4).ok());

  // Deleting position 1 twice removes the inserted slide and then a, leaving b alone; Item returns
  // the very same Slide object, and nullptr past the end.
  ASSERT_TRUE(deck->slides().Delete(1).ok());
  ASSERT_TRUE(deck->slides().Delete(1).ok());
  EXPECT_EQ(deck->slides().Count(), 1);
  EXPECT_EQ(deck->slides().Item(1), &b);
  EXPECT_EQ(deck->slides().Item(2), nullptr);
}

TEST(PresentationTest, TextBoxesAndObjectsAreNamedAndNumberedAsPowerPointDoes) {
  auto deck = NewDeck();
  Slide& slide = AddSlide(*deck, kLayoutTitleOnly);
  // The box gets Id 3 and the name TextBox 2, one less than its Id; a new text box's text is 18
  // points.
  Shape& box = slide.shapes().AddTextbox(TextOrientation::Horizontal, 20, 90, 226.67, 45);
  EXPECT_EQ(box.Type(), ShapeType::TextBox);
  EXPECT_EQ(box.Id(), 3u);
  EXPECT_EQ(box.Name(), "TextBox 2");
  EXPECT_EQ(box.box(), (Box{20, 90, 226.67, 45}));
  EXPECT_EQ(box.text_frame()->TextRange().Font().Size(), 18);

  Shape* object = nullptr;
  // A version-less "Excel.Sheet" is stored as ProgID "Excel.Sheet.12" and carries a workbook of
  // one sheet, Sheet1; the object has no text frame, and each Activate adds one to activations.
  ASSERT_TRUE(slide.shapes().AddOLEObject(20, 135, 680, 360, u"Excel.Sheet", false, &object).ok());
  EXPECT_EQ(object->Type(), ShapeType::EmbeddedOleObject);
  EXPECT_EQ(object->Name(), "Object 3");
  ASSERT_NE(object->OLEFormat(), nullptr);
  EXPECT_EQ(object->OLEFormat()->ProgID(), "Excel.Sheet.12");
  spreadsheet::Workbook& book = object->OLEFormat()->Object();
  ASSERT_EQ(book.worksheet_count(), 1u);
  EXPECT_EQ(book.worksheet(0).name(), "Sheet1");
  EXPECT_FALSE(object->HasTextFrame());
  object->OLEFormat()->Activate();
  EXPECT_EQ(object->OLEFormat()->activations(), 1);

  // A ProgID other than a worksheet or chart is refused with its name in the message. With the
  // sixth argument true the call also fails, though lower case and a .8 suffix are accepted in the
  // chart test below.
  Status chart = slide.shapes().AddOLEObject(0, 0, 10, 10, u"Word.Document", false, nullptr);
  EXPECT_FALSE(chart.ok());
  EXPECT_THAT(chart.message(), HasSubstr("Word.Document"));
  EXPECT_FALSE(slide.shapes().AddOLEObject(0, 0, 10, 10, u"excel.sheet.8", true, nullptr).ok());

  // Refused objects add nothing, so the count is 3: title, text box and worksheet. Deleting the
  // title moves the text box to position 1, and with Ids up to 4 already given, the next text box
  // gets 5.
  EXPECT_EQ(slide.shapes().Count(), 3);
  ASSERT_TRUE(slide.shapes().Item(1)->Delete().ok());
  EXPECT_EQ(slide.shapes().Count(), 2);
  EXPECT_EQ(slide.shapes().Item(1), &box);
  // Numbers are never given twice, even after a deletion.
  EXPECT_EQ(slide.shapes().AddTextbox(TextOrientation::Upward, 0, 0, 1, 1).Id(), 5u);
}

// Layouts that say no type (as LibreOffice writes a template's) are taken
// by their placeholders.
TEST(PresentationTest, LayoutsWithoutTypesAreChosenByTheirPlaceholders) {
  // Builds a layout of type "cust" holding one placeholder per given type, so only its
  // placeholders tell what it is for.
  auto layout = [](std::string name, std::vector<std::string> types) {
    SlideLayoutDesign design;
    design.name = std::move(name);
    design.type = "cust";
    for (std::string& type : types) design.placeholders.push_back(LayoutPlaceholder{.type = std::move(type)});
    return design;
  };
  DesignPackage design;
  design.layouts = {layout("Blank", {}), layout("Title, Content", {"title", "body"}),
                    layout("Title Slide", {"ctrTitle", "subTitle"}), layout("Title Only", {"title"})};
  // "title" picks the layout with a centred title and subtitle, "obj" and "tx" the one with a
  // title and body, and "titleOnly" the one with just a title.
  EXPECT_EQ(design.LayoutFor("title")->name, "Title Slide");
  EXPECT_EQ(design.LayoutFor("obj")->name, "Title, Content");
  EXPECT_EQ(design.LayoutFor("tx")->name, "Title, Content");
  EXPECT_EQ(design.LayoutFor("titleOnly")->name, "Title Only");
  design.layouts.pop_back();
  EXPECT_EQ(design.LayoutFor("titleOnly")->name, "Title, Content");  // the first with a title
  // When no layout fits, the one layout there is still comes back rather than null.
  design.layouts = {layout("Blank", {})};
  EXPECT_EQ(design.LayoutFor("title")->name, "Blank");
}

// "Excel.Chart" embeds a chart with its data in a workbook of its own,
// which the slide shows as a native chart.
TEST(PresentationTest, ChartObjectsHoldAChartAndTheWorkbookOfItsData) {
  // Lower case and a .8 suffix still make a chart object: Kind::Chart, a non-null Chart(), and an
  // Object() that is the very workbook held in embedded_chart, as the address check shows.
  auto deck = NewDeck();
  Slide& slide = AddSlide(*deck, kLayoutTitleOnly);
  Shape* object = nullptr;
  ASSERT_TRUE(slide.shapes().AddOLEObject(20, 106, 680, 414, u"excel.chart.8", false, &object).ok());
  EXPECT_EQ(object->Type(), ShapeType::EmbeddedOleObject);
  OleObject& chart = *object->OLEFormat();
  EXPECT_EQ(chart.kind(), OleObject::Kind::Chart);
  ASSERT_NE(chart.Chart(), nullptr);
  ASSERT_EQ(chart.Object().worksheet_count(), 1u);
  EXPECT_EQ(chart.Object().worksheet(0).name(), "Sheet1");
  EXPECT_EQ(&chart.Object(), &chart.embedded_chart()->workbook);
  // A worksheet object has no chart.
  Shape* sheet = nullptr;
  // "Excel.Sheet.12" makes a worksheet object whose Chart() is null; "Excel.Charts" is refused, so
  // a longer name sharing the prefix isn't taken as a chart.
  ASSERT_TRUE(slide.shapes().AddOLEObject(0, 0, 10, 10, u"Excel.Sheet.12", false, &sheet).ok());
  EXPECT_EQ(sheet->OLEFormat()->Chart(), nullptr);
  EXPECT_FALSE(slide.shapes().AddOLEObject(0, 0, 10, 10, u"Excel.Charts", false, nullptr).ok());

  // Saved: a chart part whose data is the embedded workbook.
  spreadsheet::Worksheet& data = chart.Object().worksheet(0);
  // Cells are (row, column): B1 holds "Male", A2 "Total" and B2 the value 42. Plotted by rows over
  // A1:B2 ({1, 1, 2, 2}) with a label row and a label column, B2 is the only value, which is why
  // the saved chart XML refers to 'Sheet1'!$B$2.
  ASSERT_TRUE(data.SetText(1, 2, "Male").ok());
  ASSERT_TRUE(data.SetText(2, 1, "Total").ok());
  ASSERT_TRUE(data.SetNumber(2, 2, 42).ok());
  ASSERT_TRUE(chart.Chart()
                  ->SetSourceDataByRows(drawingml::SourceRange{"Sheet1", {1, 1, 2, 2}},
                                        spreadsheet::ChartValueReader(data), drawingml::SourceLabels{1, 1})
                  .ok());
  // The chart object is closed, then the deck is written to bytes and read back so the saved parts
  // can be checked.
  chart.Close();
  std::string bytes;
  ASSERT_TRUE(PptxBytes(*deck, bytes).ok());
  PptxPresentation saved;
  ASSERT_TRUE(ReadPptx(bytes, saved).ok());
  // Shape 0 on the saved slide is the title placeholder, so the chart's graphic frame is shape 1;
  // its box comes back unchanged.
  const PptxShape& frame = saved.slides.at(0).shapes.at(1);
  EXPECT_EQ(frame.element, "graphicFrame");
  EXPECT_EQ(frame.chart_part, "/ppt/charts/chart1.xml");
  EXPECT_THAT(frame.chart_xml, HasSubstr("'Sheet1'!$B$2"));
  EXPECT_EQ(frame.embedded_part, "/ppt/embeddings/Microsoft_Excel_Worksheet.xlsx");
  EXPECT_EQ(frame.embedded_content_type, "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
  ASSERT_TRUE(frame.box.has_value());
  EXPECT_EQ(*frame.box, (Box{20, 106, 680, 414}));
}

TEST(PresentationTest, TextRangesSetTextFontAndAlignmentOnEveryParagraph) {
  auto deck = NewDeck();
  Slide& slide = AddSlide(*deck, kLayoutTitleOnly);
  TextRange title = slide.shapes().Item(1)->text_frame()->TextRange();
  // \r separates paragraphs and \v breaks a line within one; Text() gives the same string back.
  title.SetText(u"Gender\rby age\vand region");
  EXPECT_EQ(title.Text(), u"Gender\rby age\vand region");
  // Sizes of 0.5 and 4001 are out of range and refused, leaving 28.
  ASSERT_TRUE(title.Font().SetSize(28).ok());
  EXPECT_EQ(title.Font().Size(), 28);
  EXPECT_FALSE(title.Font().SetSize(0.5).ok());
  EXPECT_FALSE(title.Font().SetSize(4001).ok());

  // The colour starts unset. Foreground reads back as scheme colour 2, and 9 is refused. Putting
  // the saved unset value back clears the colour from every run and from each paragraph's end
  // properties, while the 28-point size stays on every run.
  const TextColor inherited = title.Font().Color().Value();
  EXPECT_FALSE(inherited.IsSet());
  title.Font().Color().SetRGB(0xC00000);
  EXPECT_EQ(title.Font().Color().RGB(), 0xC00000u);
  ASSERT_TRUE(title.Font().Color().SetSchemeColor(static_cast<int>(SchemeColor::Foreground)).ok());
  EXPECT_EQ(title.Font().Color().SchemeColor(), 2);
  EXPECT_FALSE(title.Font().Color().SetSchemeColor(9).ok());
  title.Font().Color().SetValue(inherited);
  for (const TextParagraph& p : slide.shapes().Item(1)->text_frame()->body().paragraphs()) {
    EXPECT_FALSE(p.end.color.IsSet());
    for (const TextRun& run : p.runs) {
      EXPECT_FALSE(run.font.color.IsSet());
      EXPECT_EQ(run.font.size, 28);
    }
  }

  // Alignment 3 is accepted and 0 refused.
  ASSERT_TRUE(title.ParagraphFormat().SetAlignment(3).ok());
  EXPECT_EQ(title.ParagraphFormat().Alignment(), 3);
  EXPECT_FALSE(title.ParagraphFormat().SetAlignment(0).ok());
  // New text keeps the size and alignment of the text it replaces.
  title.SetText(u" ");
  EXPECT_EQ(title.Font().Size(), 28);
  EXPECT_EQ(title.ParagraphFormat().Alignment(), 3);
}

TEST(PresentationTest, PasteSpecialTurnsClipboardHtmlIntoFormattedParagraphs) {
  auto deck = NewDeck();
  Slide& slide = AddSlide(*deck, kLayoutTitleOnly);
  Shape& box = slide.shapes().AddTextbox(TextOrientation::Horizontal, 20, 90, 226, 45);
  TextRange range = box.text_frame()->TextRange();
  ASSERT_TRUE(range.ParagraphFormat().SetAlignment(2).ok());
  // Alignment 2 set before the paste shows up as Center on both pasted paragraphs. The <br>
  // becomes the paragraph break \r, and the div's style gives 10 points and Arial.
  PutHtmlOnClipboard("<div style='font-size: 10pt; font-family: Arial'>Base: <b>all</b> adults<br>"
                     "<font color=\"#C00000\">weighted</font> x<sup>2</sup></div>");
  ASSERT_TRUE(range.PasteSpecial().ok());
  EXPECT_EQ(range.Text(), u"Base: all adults\rweighted x2");
  const auto& paragraphs = box.text_frame()->body().paragraphs();
  ASSERT_EQ(paragraphs.size(), 2u);
  for (const TextParagraph& p : paragraphs) EXPECT_EQ(p.alignment, ParagraphAlignment::Center);
  // The first paragraph splits into "Base: ", "all" and " adults"; only the <b> run has bold set,
  // and the others leave it unset (nullopt, not false). The font colour and <sup> carry over, and
  // pasting selects the text in the box.
  ASSERT_EQ(paragraphs[0].runs.size(), 3u);
  EXPECT_EQ(paragraphs[0].runs[1].text, "all");
  EXPECT_EQ(paragraphs[0].runs[1].font.bold, true);
  EXPECT_EQ(paragraphs[0].runs[0].font.bold, std::nullopt);
  EXPECT_EQ(paragraphs[0].runs[0].font.size, 10);
  EXPECT_EQ(paragraphs[0].runs[0].font.font_name, "Arial");
  EXPECT_EQ(paragraphs[1].runs[0].font.color, TextColor::Rgb(0xC00000));
  EXPECT_EQ(paragraphs[1].runs.back().font.position, TextPosition::Superscript);
  EXPECT_EQ(deck->selection().kind(), Selection::Kind::Text);
  EXPECT_EQ(deck->selection().shape(), &box);

  // The renderer sets one colour over what was pasted.
  ASSERT_TRUE(range.Font().Color().SetSchemeColor(2).ok());
  // The run pasted as RGB C00000 now reads the Foreground scheme colour.
  EXPECT_EQ(paragraphs[1].runs[0].font.color, TextColor::Scheme(SchemeColor::Foreground));

  // Plain Paste gives the same text; PasteSpecial as Text drops the formatting, leaving one run in
  // the first paragraph.
  ASSERT_TRUE(range.Paste().ok());
  EXPECT_EQ(range.Text(), u"Base: all adults\rweighted x2");
  ASSERT_TRUE(range.PasteSpecial(PasteDataType::Text).ok());
  EXPECT_EQ(box.text_frame()->body().paragraphs()[0].runs.size(), 1u);

  // With an empty clipboard, PasteSpecial fails, names the clipboard and leaves the range's text
  // as it was.
  EmptyClipboard();
  range.SetText(u"kept");
  Status nothing = range.PasteSpecial();
  EXPECT_FALSE(nothing.ok());
  EXPECT_THAT(nothing.message(), HasSubstr("clipboard"));
  EXPECT_EQ(range.Text(), u"kept");
}

// Selecting a slide gives Slides and selecting text gives Text. Deleting the shape whose text was
// selected falls back to its slide, Unselect gives None, and deleting the selected slide leaves no
// slide selected.
TEST(PresentationTest, TheWindowSelectionFollowsSelectAndDeletion) {
  auto deck = NewDeck();
  Slide& slide = AddSlide(*deck, kLayoutTitleOnly);
  slide.Select();
  EXPECT_EQ(deck->selection().kind(), Selection::Kind::Slides);
  EXPECT_EQ(deck->selection().slide(), &slide);
  slide.shapes().Item(1)->text_frame()->TextRange().Select();
  EXPECT_EQ(deck->selection().kind(), Selection::Kind::Text);
  ASSERT_TRUE(slide.shapes().Item(1)->Delete().ok());
  EXPECT_EQ(deck->selection().kind(), Selection::Kind::Slides);
  deck->selection().Unselect();
  EXPECT_EQ(deck->selection().kind(), Selection::Kind::None);
  slide.Select();
  ASSERT_TRUE(deck->slides().Delete(1).ok());
  EXPECT_EQ(deck->selection().slide(), nullptr);
}

// Width 960 is accepted (16:9 with the 540 height); heights 0 and 5000 are refused and leave 540.
TEST(PresentationTest, SlideSizeStaysWithinWhatPowerPointOffers) {
  auto deck = NewDeck();
  ASSERT_TRUE(deck->page_setup().SetSlideWidth(960).ok());
  EXPECT_EQ(deck->page_setup().SlideWidth(), 960);
  EXPECT_FALSE(deck->page_setup().SetSlideHeight(0).ok());
  EXPECT_FALSE(deck->page_setup().SetSlideHeight(5000).ok());
  EXPECT_EQ(deck->page_setup().SlideHeight(), 540);
}

}  // namespace
}  // namespace tabulyx::office::presentation
