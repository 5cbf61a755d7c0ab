/*
 * Builds sample content for the presentation tests. AddSampleSlides appends a title slide and a
 * title-only slide to a deck. On the second slide, three header text boxes are filled by pasting
 * HTML through the process clipboard, and an embedded worksheet is filled by FillSampleTable.
 * SampleDeck runs AddSampleSlides on a new presentation. SampleTemplateBytes assembles, part by
 * part, a package for a macro-enabled template with a master, two layouts, a theme, images, a
 * notes slide, a custom show and a section, and returns its bytes. Each paste replaces what the
 * process clipboard holds.
 */
#include "tests/platform/office/presentation/sample_deck_fixture.h"

#include <gtest/gtest.h>

#include "platform/clipboard/clipboard.h"
#include "platform/clipboard/html_format.h"
#include "platform/office/drawingml/theme_part.h"
#include "platform/office/package/package_writer.h"

namespace tabulyx::office::presentation::samples {
namespace {

using spreadsheet::BorderLine;
using spreadsheet::CellRange;
using spreadsheet::FormatChange;
using spreadsheet::HorizontalAlignment;

// Puts the HTML on the process clipboard and pastes it into range with PasteSpecial. The inner
// braces end the clipboard session's lifetime before the paste reads the clipboard.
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

// Writes a 6-row, 4-column crosstab whose first column is c. Row 1 has a "Gender" heading merged
// over c+2 and c+3, and row 2 the two genders. Rows 3 to 6 have an "Age" label merged down column
// c, row labels in c+1 and values in c+2 and c+3. With c = 4 the table fills D1:G6.
void FillSampleTable(spreadsheet::Worksheet& sheet, int c) {
  // A failed ASSERT only leaves this lambda, so each failing step is recorded and the rest of the
  // table still gets written.
  auto ok = [](Status s) { ASSERT_TRUE(s.ok()) << s.message(); };
  ok(sheet.SetText(1, c + 2, "Gender"));
  ok(sheet.Merge({1, c + 2, 1, c + 3}));
  ok(sheet.SetText(2, c + 2, "Male"));
  ok(sheet.SetText(2, c + 3, "Female 女性"));
  ok(sheet.SetText(3, c, "Age"));
  ok(sheet.Merge({3, c, 6, c}));
  const char* rows[] = {"Base", "18-34 years of age, all regions", "35+", "Net: any"};
  // Row 3 holds base counts; rows 4 to 6 hold proportions, which the "0%" format below shows as
  // percentages, e.g. 0.6875 as 69%.
  const double values[][2] = {{412, 398}, {0.3125, 0.28}, {0.6875, 0.72}, {1, 1}};
  for (int i = 0; i < 4; ++i) {
    ok(sheet.SetText(3 + i, c + 1, rows[i]));
    for (int j = 0; j < 2; ++j) ok(sheet.SetNumber(3 + i, c + 2 + j, values[i][j]));
  }
  const CellRange all{1, c, 6, c + 3};
  ok(sheet.Format(all, FormatChange{.left = BorderLine::Thin, .top = BorderLine::Thin, .bottom = BorderLine::Thin,
                                     .right = BorderLine::Thin}));
  // The two heading rows are bold, filled and centred; the Age column is bold, centred vertically
  // and turned 90 degrees.
  ok(sheet.Format({1, c + 2, 2, c + 3}, FormatChange{.bold = true, .fill = 0xDCE6F1, .horizontal = HorizontalAlignment::Center}));
  ok(sheet.Format({3, c, 6, c}, FormatChange{.bold = true, .vertical = spreadsheet::VerticalAlignment::Center, .orientation = 90}));
  ok(sheet.Format({4, c + 2, 6, c + 3}, FormatChange{.number_format = "0%"}));
  // The long label in row 4 wraps, with row 4 set to 25.5 high and the label column to 16 wide.
  ok(sheet.Format({4, c + 1, 4, c + 1}, FormatChange{.wrap = true}));
  // The "Net: any" row is italic and red.
  ok(sheet.Format({6, c + 1, 6, c + 3}, FormatChange{.italic = true, .font_color = 0xC00000}));
  ok(sheet.SetRowHeight(4, 4, 25.5));
  ok(sheet.SetColumnWidth(c + 1, c + 1, 16));
}

// Appends two slides after any already there: a title slide whose first two placeholders take the
// title and subtitle, and a title-only slide laid out below its heading.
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
  // On the default 720 × 540 deck, width is 680 (a margin of 20 each side), annotation is 45, and
  // header is 21.625 + 90 = 111.625, the bottom of the title placeholder.
  const double width = deck.page_setup().SlideWidth() - 40;
  const double annotation = deck.page_setup().SlideHeight() / 12;
  const double header = slide->shapes().Item(1)->Top() + slide->shapes().Item(1)->Height();
  const char* aligned[] = {"Left header", "Centre <b>header</b>", "Right header"};
  for (int i = 0; i < 3; ++i) {
    // Three boxes side by side below the title, each a third of the width: x = 20, 246.67 and
    // 473.33, each 226.67 wide.
    Shape& box = slide->shapes().AddTextbox(TextOrientation::Horizontal, 20 + i * width / 3, header, width / 3, annotation);
    TextRange text = box.text_frame()->TextRange();
    // Alignments 1, 2 and 3 go with the left, centre and right headers. The colour is set after
    // the paste so that it lies over the pasted runs.
    ASSERT_TRUE(text.ParagraphFormat().SetAlignment(i + 1).ok());
    Paste(text, std::string("<div style='font-size: 10pt; font-family: Arial'>") + aligned[i] + "</div>");
    ASSERT_TRUE(text.Font().Color().SetSchemeColor(2).ok());
  }
  // The worksheet object fills the rest: on the default deck, top is 156.625 and height is 540 −
  // 156.625 − 20 = 363.375.
  const double top = header + annotation;
  Shape* object = nullptr;
  ASSERT_TRUE(slide->shapes().AddOLEObject(20, top, width, deck.page_setup().SlideHeight() - top - 20, u"Excel.Sheet",
                                           false, &object)
                  .ok());
  // Activated, gridlines hidden, default row height set and the table filled, then activated a
  // second time and closed.
  object->OLEFormat()->Activate();
  object->OLEFormat()->SetDisplayGridlines(false);
  spreadsheet::Worksheet& sheet = object->OLEFormat()->Object().worksheet(0);
  ASSERT_TRUE(sheet.SetDefaultRowHeight(12.75).ok());
  FillSampleTable(sheet, 4);
  object->OLEFormat()->Activate();
  object->OLEFormat()->Close();
}

namespace {

// Namespace declarations for the a, r and p prefixes, put on the root element of each part below.
const std::string kNs =
    "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
    "xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\"";
// The group-shape properties that open each shape tree below.
const std::string kTree =
    "<p:nvGrpSpPr><p:cNvPr id=\"1\" name=\"\"/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr><p:grpSpPr/>";
// kRel prefixes short relationship type names; kPml prefixes PresentationML content types.
const std::string kRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
const std::string kPml = "application/vnd.openxmlformats-officedocument.presentationml.";

// A placeholder shape with one empty paragraph. An empty xfrm gives the placeholder no position of
// its own, so under OOXML it takes one from its layout or master.
std::string Ph(int id, const std::string& name, const std::string& ph, const std::string& xfrm) {
  return "<p:sp><p:nvSpPr><p:cNvPr id=\"" + std::to_string(id) + "\" name=\"" + name +
         "\"/><p:cNvSpPr/><p:nvPr>" + ph + "</p:nvPr></p:nvSpPr><p:spPr>" + xfrm +
         "</p:spPr><p:txBody><a:bodyPr/><a:lstStyle/><a:p><a:endParaRPr/></a:p></p:txBody></p:sp>";
}

// Offsets and sizes are in EMUs, 12700 to a point: x = 838200 is 66 points.
std::string Xfrm(int x, int y, int cx, int cy) {
  return "<a:xfrm><a:off x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/><a:ext cx=\"" +
         std::to_string(cx) + "\" cy=\"" + std::to_string(cy) + "\"/></a:xfrm>";
}

// A picture shape named Logo whose image is relationship rId9 of the part holding it, sized 914400
// × 457200 EMUs, one inch by half an inch.
std::string Picture(int id) {
  return "<p:pic><p:nvPicPr><p:cNvPr id=\"" + std::to_string(id) +
         "\" name=\"Logo\"/><p:cNvPicPr/><p:nvPr/></p:nvPicPr><p:blipFill><a:blip r:embed=\"rId9\"/>"
         "<a:stretch><a:fillRect/></a:stretch></p:blipFill><p:spPr>" + Xfrm(0, 0, 914400, 457200) +
         "<a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></p:spPr></p:pic>";
}

// A table as PowerPoint draws one: a heading over both columns, then two cells.
std::string Table(int id) {
  // A cell with the given tc attributes and one paragraph holding the given runs.
  auto cell = [](const std::string& attributes, const std::string& runs) {
    return "<a:tc" + attributes + "><a:txBody><a:bodyPr/><a:lstStyle/><a:p>" + runs +
           "</a:p></a:txBody><a:tcPr/></a:tc>";
  };
  // An en-GB run with the given rPr attributes.
  auto run = [](const std::string& properties, const std::string& text) {
    return "<a:r><a:rPr lang=\"en-GB\"" + properties + "/><a:t>" + text + "</a:t></a:r>";
  };
  // Two 1828800-EMU columns make the 3657600-wide frame, and two 370840 rows make it 741680 high.
  // The heading spans both columns with gridSpan, so that row's second cell is an hMerge cell with
  // only an empty paragraph. In row 2, South and East share one paragraph split by a:br.
  return "<p:graphicFrame><p:nvGraphicFramePr><p:cNvPr id=\"" + std::to_string(id) +
         "\" name=\"Table 1\"/><p:cNvGraphicFramePr><a:graphicFrameLocks noGrp=\"1\"/></p:cNvGraphicFramePr>"
         "<p:nvPr/></p:nvGraphicFramePr><p:xfrm><a:off x=\"914400\" y=\"1828800\"/><a:ext cx=\"3657600\" "
         "cy=\"741680\"/></p:xfrm><a:graphic><a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/table\">"
         "<a:tbl><a:tblPr firstRow=\"1\"/><a:tblGrid><a:gridCol w=\"1828800\"/><a:gridCol w=\"1828800\"/></a:tblGrid>"
         "<a:tr h=\"370840\">" + cell(" gridSpan=\"2\"", run(" sz=\"1400\" b=\"1\"", "Region")) +
         cell(" hMerge=\"1\"", "<a:endParaRPr lang=\"en-GB\"/>") + "</a:tr><a:tr h=\"370840\">" +
         cell("", run(" i=\"1\"", "North")) + cell("", run("", "South") + "<a:br/>" + run("", "East")) +
         "</a:tr></a:tbl></a:graphicData></a:graphic></p:graphicFrame>";
}

// The eight bytes of the PNG file signature; each image part below is these followed by a few
// bytes of text.
const std::string kPng("\x89PNG\r\n\x1a\n", 8);

}  // namespace

std::string SampleTemplateBytes() {
  xml::StringSink out;
  package::PackageWriter package(out);
  auto add = [&](const std::string& name, const std::string& type, const std::string& xml) {
    ASSERT_TRUE(package.AddPart(name, type, xml).ok()) << name;
  };
  // Relationship types without a colon get the kRel prefix; full URIs, such as the vbaProject one,
  // pass through as given.
  auto rel = [&](const std::string& source, const std::string& id, const std::string& type, const std::string& target) {
    ASSERT_TRUE(package.AddRelationshipWithId(source, id, type.find(':') == std::string::npos ? kRel + type : type, target).ok());
  };
  const std::string main = "/ppt/presentation.xml";
  rel("/", "rId1", "officeDocument", "ppt/presentation.xml");
  rel(main, "rId1", "slideMaster", "slideMasters/slideMaster1.xml");
  rel(main, "rId2", "theme", "theme/theme1.xml");
  rel(main, "rId3", "http://schemas.microsoft.com/office/2006/relationships/vbaProject", "vbaProject.bin");
  rel(main, "rId5", "slide", "slides/slide1.xml");
  rel(main, "rId6", "slide", "slides/slide2.xml");
  // Slide IDs 256 and 300 aren't consecutive. The size 12192000 × 6858000 EMUs is 960 × 540
  // points, and the default text size 2000 is 20 points, since sz counts hundredths. The custom
  // show Short holds only slide 2, and the Intro section lists both slides.
  add(main, "application/vnd.ms-powerpoint.template.macroEnabled.main+xml",
      "<p:presentation " + kNs + "><p:sldMasterIdLst><p:sldMasterId id=\"2147483648\" r:id=\"rId1\"/></p:sldMasterIdLst>"
      "<p:sldIdLst><p:sldId id=\"256\" r:id=\"rId5\"/><p:sldId id=\"300\" r:id=\"rId6\"/></p:sldIdLst>"
      "<p:sldSz cx=\"12192000\" cy=\"6858000\"/><p:notesSz cx=\"6858000\" cy=\"9144000\"/>"
      "<p:custShowLst><p:custShow name=\"Short\" id=\"0\"><p:sldLst><p:sld r:id=\"rId6\"/></p:sldLst></p:custShow>"
      "</p:custShowLst><p:defaultTextStyle><a:lvl1pPr><a:defRPr sz=\"2000\"/></a:lvl1pPr></p:defaultTextStyle>"
      "<p:extLst><p:ext uri=\"{521415D9-36F7-43E2-AB2F-B90AF26B5E84}\"><p14:sectionLst "
      "xmlns:p14=\"http://schemas.microsoft.com/office/powerpoint/2010/main\"><p14:section name=\"Intro\" "
      "id=\"{2C5E8F3A-0E4B-4B5C-9D3A-1B2C3D4E5F60}\"><p14:sldIdLst><p14:sldId id=\"256\"/><p14:sldId id=\"300\"/>"
      "</p14:sldIdLst></p14:section></p14:sectionLst></p:ext></p:extLst></p:presentation>");
  // The VBA part is just the text "macros", stored under the vbaProject content type.
  add("/ppt/vbaProject.bin", "application/vnd.ms-office.vbaProject", "macros");
  const std::string master = "/ppt/slideMasters/slideMaster1.xml";
  rel(master, "rId1", "slideLayout", "../slideLayouts/slideLayout1.xml");
  rel(master, "rId2", "slideLayout", "../slideLayouts/slideLayout2.xml");
  rel(master, "rId3", "theme", "../theme/theme1.xml");
  rel(master, "rId9", "image", "../media/image1.png");
  // The master holds a title and a body placeholder with boxes of their own, plus the Logo
  // picture, whose rId9 is the master's image1.png; its title style is 40 points (sz 4000).
  add(master, kPml + "slideMaster+xml",
      "<p:sldMaster " + kNs + "><p:cSld><p:spTree>" + kTree +
      Ph(2, "Title Placeholder 1", "<p:ph type=\"title\"/>", Xfrm(838200, 365125, 10515600, 1325563)) +
      Ph(3, "Text Placeholder 2", "<p:ph type=\"body\" idx=\"1\"/>", Xfrm(838200, 1825625, 10515600, 4351338)) +
      Picture(4) +
      "</p:spTree></p:cSld><p:clrMap bg1=\"lt1\" tx1=\"dk1\" bg2=\"lt2\" tx2=\"dk2\" accent1=\"accent1\" "
      "accent2=\"accent2\" accent3=\"accent3\" accent4=\"accent4\" accent5=\"accent5\" accent6=\"accent6\" "
      "hlink=\"hlink\" folHlink=\"folHlink\"/><p:sldLayoutIdLst><p:sldLayoutId id=\"2147483649\" r:id=\"rId1\"/>"
      "<p:sldLayoutId id=\"2147483650\" r:id=\"rId2\"/></p:sldLayoutIdLst><p:txStyles><p:titleStyle><a:lvl1pPr>"
      "<a:defRPr sz=\"4000\"/></a:lvl1pPr></p:titleStyle></p:txStyles></p:sldMaster>");
  const std::string layout1 = "/ppt/slideLayouts/slideLayout1.xml";
  rel(layout1, "rId1", "slideMaster", "../slideMasters/slideMaster1.xml");
  // Layout 1, type obj: its title has no xfrm and so takes the master's box, while the content
  // placeholder has its own. Date and footer placeholders follow.
  add(layout1, kPml + "slideLayout+xml",
      "<p:sldLayout " + kNs + " type=\"obj\"><p:cSld name=\"Title and Content\"><p:spTree>" + kTree +
      Ph(2, "Title 1", "<p:ph type=\"title\"/>", "") + Ph(3, "Content Placeholder 2", "<p:ph idx=\"1\"/>", Xfrm(838200, 1900000, 10515600, 4000000)) +
      Ph(4, "Date Placeholder 3", "<p:ph type=\"dt\" sz=\"half\" idx=\"10\"/>", "") +
      Ph(5, "Footer Placeholder 4", "<p:ph type=\"ftr\" sz=\"quarter\" idx=\"11\"/>", "") +
      "</p:spTree></p:cSld></p:sldLayout>");
  const std::string layout2 = "/ppt/slideLayouts/slideLayout2.xml";
  rel(layout2, "rId1", "slideMaster", "../slideMasters/slideMaster1.xml");
  // Layout 2, type title: a centred title and a subtitle, each with a box of its own.
  add(layout2, kPml + "slideLayout+xml",
      "<p:sldLayout " + kNs + " type=\"title\"><p:cSld name=\"Title Slide\"><p:spTree>" + kTree +
      Ph(2, "Title 1", "<p:ph type=\"ctrTitle\"/>", Xfrm(1524000, 1122363, 9144000, 2387600)) +
      Ph(3, "Subtitle 2", "<p:ph type=\"subTitle\" idx=\"1\"/>", Xfrm(1524000, 3602038, 9144000, 1655762)) +
      "</p:spTree></p:cSld></p:sldLayout>");
  add("/ppt/theme/theme1.xml", "application/vnd.openxmlformats-officedocument.theme+xml", drawingml::ThemePartXml());
  add("/ppt/media/image1.png", "image/png", kPng + "logo");
  const std::string slide1 = "/ppt/slides/slide1.xml";
  // Slide 1 uses layout 2 and has a notes slide, its own rId9 image (image2.png, not the master's
  // image1.png) and a slide relationship to slide 2.
  rel(slide1, "rId1", "slideLayout", "../slideLayouts/slideLayout2.xml");
  rel(slide1, "rId2", "notesSlide", "../notesSlides/notesSlide1.xml");
  rel(slide1, "rId9", "image", "../media/image2.png");
  rel(slide1, "rId3", "slide", "slide2.xml");  // as a link to the next slide has
  add(slide1, kPml + "slide+xml",
      "<p:sld " + kNs + "><p:cSld><p:spTree>" + kTree + Picture(2) + "</p:spTree></p:cSld></p:sld>");
  add("/ppt/media/image2.png", "image/png", kPng + "photo");
  const std::string notes = "/ppt/notesSlides/notesSlide1.xml";
  // The notes slide points back to slide 1.
  rel(notes, "rId1", "slide", "../slides/slide1.xml");
  add(notes, kPml + "notesSlide+xml", "<p:notes " + kNs + "><p:cSld><p:spTree>" + kTree + "</p:spTree></p:cSld></p:notes>");
  const std::string slide2 = "/ppt/slides/slide2.xml";
  // Slide 2 uses layout 1 and holds the table.
  rel(slide2, "rId1", "slideLayout", "../slideLayouts/slideLayout1.xml");
  add(slide2, kPml + "slide+xml",
      "<p:sld " + kNs + "><p:cSld><p:spTree>" + kTree + Table(2) + "</p:spTree></p:cSld></p:sld>");
  // Finish completes the package, and Take hands back the bytes written to the sink.
  EXPECT_TRUE(package.Finish().ok());
  return out.Take();
}

// A new presentation with the sample slides appended. EXPECT is used here since gtest's ASSERT
// can't stand in a function returning a value.
std::unique_ptr<Presentation> SampleDeck() {
  std::unique_ptr<Presentation> deck;
  EXPECT_TRUE(Presentation::New(deck).ok());
  AddSampleSlides(*deck);
  return deck;
}

}  // namespace tabulyx::office::presentation::samples
