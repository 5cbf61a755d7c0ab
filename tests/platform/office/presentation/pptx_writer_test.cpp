// Presentations saved as .pptx and read back: slides and their layouts,
// placeholders, texts, text boxes and worksheet objects; design templates
// kept as they are where nothing refers to what was deleted; the checks
// of the schema validator and LibreOffice; the same bytes every time.
#include "platform/office/presentation/pptx_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "platform/com/bstr.h"
#include "platform/office/package/package_reader.h"
#include "platform/office/presentation/pptx_reader.h"
#include "platform/office/spreadsheet/xlsx_reader.h"
#include "platform/office/spreadsheet/xlsx_writer.h"
#include "tests/platform/office/presentation/sample_deck_fixture.h"
#include "tests/support/office_conformance.h"
#include "tests/support/temp_dir.h"

namespace tabulyx::office::presentation {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using tabulyx::testing::ReadBytes;
using tabulyx::testing::TempDir;
using tabulyx::testing::WriteTextFile;

// Writes the deck to bytes and parses them back. Either failure is recorded with its message, and
// whatever was read is still returned.
PptxPresentation ReadBack(const Presentation& deck) {
  std::string bytes;
  Status written = PptxBytes(deck, bytes);
  EXPECT_TRUE(written.ok()) << written.message();
  PptxPresentation read;
  Status parsed = ReadPptx(bytes, read);
  EXPECT_TRUE(parsed.ok()) << parsed.message();
  return read;
}

// Builds a deck from the sample template's bytes. On failure it records the message and returns a
// null pointer.
std::unique_ptr<Presentation> FromTemplate() {
  std::unique_ptr<Presentation> deck;
  Status made = Presentation::NewFromDesign(samples::SampleTemplateBytes(), deck);
  EXPECT_TRUE(made.ok()) << made.message();
  return deck;
}

// Compares each side of a box within a thousandth of a point, since positions such as 680/3 are
// not exact in binary.
void ExpectNear(const Box& actual, const Box& expected) {
  EXPECT_NEAR(actual.left, expected.left, 0.001);
  EXPECT_NEAR(actual.top, expected.top, 0.001);
  EXPECT_NEAR(actual.width, expected.width, 0.001);
  EXPECT_NEAR(actual.height, expected.height, 0.001);
}

// What a command prints.
std::string Output(const std::string& command) {
  // Reads the command's standard output in 4096-byte chunks until fread returns 0. If popen fails,
  // the result is empty.
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    ::pclose(pipe);
  }
  return out;
}

// The pages of a PDF that show a picture, from poppler's list of its
// images ("page num type ..."), each page once.
std::vector<int> PagesWithPictures(const std::string& pdf) {
  std::vector<int> pages;
  std::istringstream lines(Output("pdfimages -list '" + pdf + "' 2>/dev/null"));
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    int page = 0, number = 0;
    std::string type;
    // Header lines do not parse as two numbers and a word, so only data rows count. Dropping
    // repeats by comparing with the last page kept relies on rows arriving in page order: rows for
    // pages 2, 2, 3 give {2, 3}. If pdfimages is absent, the list is empty.
    if (fields >> page >> number >> type && type == "image" &&
        (pages.empty() || pages.back() != page)) {
      pages.push_back(page);
    }
  }
  return pages;
}

// The width and height of a PNG picture.
std::pair<int, int> PictureSize(const std::string& png) {
  // Input shorter than 24 bytes, or without "PNG" at offset 1, gives {0, 0}. Otherwise width and
  // height are the big-endian 32-bit numbers at offsets 16 and 20, where the PNG header chunk
  // holds them.
  if (png.size() < 24 || png.compare(1, 3, "PNG") != 0) return {0, 0};
  auto number = [&](size_t at) {
    return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
           (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
  };
  return {number(16), number(20)};
}

// The worksheet objects are made on the worker threads: whatever their
// number, the bytes are those of one thread.
TEST(PptxWriterTest, TheSamePresentationGivesTheSameBytesOnAnyNumberOfThreads) {
  // Five more copies of the sample slides give many worksheet objects to share among threads. The
  // test relies on the writer reading TABULYX_THREADS on each call, so setting it between the two
  // calls changes the thread count.
  auto deck = samples::SampleDeck();
  for (int i = 0; i < 5; ++i) samples::AddSampleSlides(*deck);
  std::string one, several;
  ::setenv("TABULYX_THREADS", "1", 1);
  ASSERT_TRUE(PptxBytes(*deck, one).ok());
  ::setenv("TABULYX_THREADS", "3", 1);
  ASSERT_TRUE(PptxBytes(*deck, several).ok());
  ::unsetenv("TABULYX_THREADS");
  EXPECT_EQ(one, several);
  // Two sample decks built separately must also give the same bytes.
  std::string again;
  ASSERT_TRUE(PptxBytes(*samples::SampleDeck(), again).ok());
  ASSERT_TRUE(PptxBytes(*samples::SampleDeck(), several).ok());
  EXPECT_EQ(again, several);
}

TEST(PptxWriterTest, SlidesReadBackWithTheirLayoutsTextsAndPlaces) {
  const PptxPresentation read = ReadBack(*samples::SampleDeck());
  EXPECT_EQ(read.main_content_type, "application/vnd.openxmlformats-officedocument.presentationml.presentation.main+xml");
  EXPECT_EQ(read.slide_width, 720);
  EXPECT_EQ(read.slide_height, 540);
  ASSERT_EQ(read.slides.size(), 2u);

  const PptxSlide& title = read.slides[0];
  EXPECT_EQ(title.layout_type, "title");
  ASSERT_EQ(title.shapes.size(), 2u);
  EXPECT_EQ(title.shapes[0].placeholder_type, "ctrTitle");
  EXPECT_EQ(title.shapes[0].Text(), "Brand tracking, wave 12");
  EXPECT_EQ(title.shapes[1].placeholder_type, "subTitle");
  EXPECT_EQ(title.shapes[1].placeholder_index, 1u);
  EXPECT_EQ(title.shapes[1].Text(), "All adults 18+ 调查");
  // Placeholders left where their layout puts them leave the place to it.
  EXPECT_FALSE(title.shapes[0].box);

  const PptxSlide& table = read.slides[1];
  EXPECT_EQ(table.layout_type, "titleOnly");
  // The table slide holds the title, three text boxes and the worksheet object, in that order.
  ASSERT_EQ(table.shapes.size(), 5u);
  EXPECT_EQ(table.shapes[0].Text(), "Table 1: Age by gender");
  EXPECT_EQ(table.shapes[0].paragraphs[0].runs[0].size, 32);
  const char* alignments[] = {"l", "ctr", "r"};
  for (int i = 0; i < 3; ++i) {
    const PptxShape& box = table.shapes[static_cast<size_t>(1 + i)];
    SCOPED_TRACE(box.name);
    EXPECT_TRUE(box.text_box);
    ASSERT_TRUE(box.box);
    // The three boxes split the 680 points between the 20-point margins into thirds: i = 1 gives a
    // left of 20 + 226.667 = 246.667.
    EXPECT_NEAR(box.box->left, 20 + i * 680.0 / 3, 0.001);
    EXPECT_NEAR(box.box->top, 111.625, 0.001);
    EXPECT_NEAR(box.box->width, 680.0 / 3, 0.001);
    EXPECT_NEAR(box.box->height, 45, 0.001);
    ASSERT_EQ(box.paragraphs.size(), 1u);
    EXPECT_EQ(box.paragraphs[0].alignment, alignments[i]);
    for (const PptxRun& run : box.paragraphs[0].runs) {
      EXPECT_EQ(run.size, 10);
      EXPECT_EQ(run.typeface, "Arial");
      EXPECT_EQ(run.color, "tx1");
    }
  }
  EXPECT_EQ(table.shapes[2].paragraphs[0].runs[1].text, "header");
  EXPECT_EQ(table.shapes[2].paragraphs[0].runs[1].bold, true);

  const PptxShape& object = table.shapes[4];
  EXPECT_EQ(object.element, "graphicFrame");
  EXPECT_EQ(object.name, "Object 5");
  EXPECT_EQ(object.prog_id, "Excel.Sheet.12");
  ASSERT_TRUE(object.box);
  // The object sits right below the text boxes, at 111.625 + 45 = 156.625, and reaches 156.625 +
  // 363.375 = 520, twenty points above the 540-point bottom.
  ExpectNear(*object.box, Box{20, 156.625, 680, 363.375});
  EXPECT_EQ(object.embedded_part, "/ppt/embeddings/Microsoft_Excel_Worksheet.xlsx");
  EXPECT_EQ(object.embedded_content_type, "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
  spreadsheet::XlsxWorkbook workbook;
  // The embedded workbook is parsed as an xlsx package of its own.
  ASSERT_TRUE(spreadsheet::ReadXlsx(object.embedded_bytes, workbook).ok());
  ASSERT_EQ(workbook.sheets.size(), 1u);
  const spreadsheet::XlsxSheet& sheet = workbook.sheets[0];
  EXPECT_EQ(sheet.Cell(1, 6)->value, spreadsheet::CellValue::Text("Gender"));
  EXPECT_EQ(sheet.Cell(4, 7)->value, spreadsheet::CellValue::Number(0.28));
  EXPECT_EQ(sheet.Cell(4, 7)->format.number_format, "0%");
  EXPECT_THAT(sheet.merges, Contains(spreadsheet::CellRange{1, 6, 1, 7}));
  // Closed, the object records what it shows: A1 to the table's last cell.
  EXPECT_EQ(workbook.ole_size, (spreadsheet::CellRange{1, 1, 6, 7}));
  // The picture fills the object's frame at two pixels a point.
  EXPECT_EQ(object.picture_part, "/ppt/media/image1.png");
  // 680 by 363.375 points at two pixels a point gives 1360 by 726.75 pixels, which becomes 727.
  EXPECT_EQ(PictureSize(object.picture_bytes), std::make_pair(1360, 727));
}

TEST(PptxWriterTest, TextRunsKeepTheirFontPartsAndLineBreaks) {
  std::unique_ptr<Presentation> deck;
  ASSERT_TRUE(Presentation::New(deck).ok());
  Slide* slide = nullptr;
  ASSERT_TRUE(deck->slides().Add(1, kLayoutTitleOnly, &slide).ok());
  // Upward orientation is written as vert270.
  Shape& box = slide->shapes().AddTextbox(TextOrientation::Upward, 10, 20, 30, 40);
  TextRange range = box.text_frame()->TextRange();
  // \r starts a new paragraph while \v breaks the line inside one, so two paragraphs come back.
  // The & and < characters must survive the XML round trip unchanged.
  range.SetText(u"a & <b>\vsecond\rnext");
  range.Font().Color().SetRGB(0x1F497D);
  range.Font().SetItalic(true);
  const PptxPresentation read = ReadBack(*deck);
  // shapes[0] is the title placeholder of the title-only layout, so the text box is shapes[1].
  const PptxShape& shape = read.slides[0].shapes[1];
  EXPECT_EQ(shape.vertical, "vert270");
  EXPECT_EQ(shape.Text(), "a & <b>\vsecond\rnext");
  ASSERT_EQ(shape.paragraphs.size(), 2u);
  for (const PptxRun& run : shape.paragraphs[0].runs) {
    EXPECT_EQ(run.color, "1F497D");
    EXPECT_EQ(run.italic, true);
  }
}

TEST(PptxWriterTest, ATemplatesDesignIsKeptAndItsDeletedSlidesLeaveNothingBehind) {
  auto deck = FromTemplate();
  EXPECT_EQ(deck->page_setup().SlideWidth(), 960);
  ASSERT_EQ(deck->slides().Count(), 2);
  // The template's first slide is kept from the template and has no shapes of its own in the
  // model.
  EXPECT_TRUE(deck->slides().Item(1)->kept());
  EXPECT_EQ(deck->slides().Item(1)->shapes().Count(), 0);
  Slide* table = nullptr;
  ASSERT_TRUE(deck->slides().Add(3, kLayoutObject, &table).ok());
  // 301 is one past 300, the highest id among the template's slides (see the next test).
  EXPECT_EQ(table->SlideID(), 301u);
  ASSERT_EQ(table->shapes().Count(), 2);  // no date or footer placeholder on a new slide
  const Shape& title = *table->shapes().Item(1);
  const Shape& content = *table->shapes().Item(2);
  ExpectNear(title.box(), Box{66, 28.75, 828, 104.375});  // the master's place
  EXPECT_EQ(title.text_frame()->default_font_size(), 40);
  EXPECT_NEAR(content.Top(), 149.606, 0.001);  // the layout's own place
  Slide* titled = nullptr;
  ASSERT_TRUE(deck->slides().Add(1, kLayoutTitle, &titled).ok());
  EXPECT_EQ(titled->shapes().Item(1)->placeholder()->type, "ctrTitle");
  Slide* only = nullptr;
  ASSERT_TRUE(deck->slides().Add(5, kLayoutTitleOnly, &only).ok());
  EXPECT_EQ(only->layout()->type, "obj");  // the template has no title-only layout

  // Before the deletes the order is: new title slide, template slide 1, template slide 2, table
  // slide, title-only slide. Deleting position 2 twice removes both template slides and leaves
  // three.
  ASSERT_TRUE(deck->slides().Delete(2).ok());
  ASSERT_TRUE(deck->slides().Delete(2).ok());
  const PptxPresentation read = ReadBack(*deck);
  EXPECT_EQ(read.main_content_type, "application/vnd.openxmlformats-officedocument.presentationml.presentation.main+xml");
  EXPECT_EQ(read.slide_width, 960);
  ASSERT_EQ(read.slides.size(), 3u);
  EXPECT_EQ(read.slides[0].layout_part, "/ppt/slideLayouts/slideLayout2.xml");
  EXPECT_EQ(read.slides[1].layout_part, "/ppt/slideLayouts/slideLayout1.xml");
  EXPECT_EQ(read.slides[1].id, 301u);
  // The new slides take the names the deleted ones left free.
  EXPECT_EQ(read.slides[0].part_name, "/ppt/slides/slide1.xml");
  // image1 must stay, while the notes slide, image2 and the VBA project part must be gone from the
  // saved package.
  EXPECT_THAT(read.part_names, Contains("/ppt/media/image1.png"));
  for (const char* gone : {"/ppt/notesSlides/notesSlide1.xml", "/ppt/media/image2.png", "/ppt/vbaProject.bin"}) {
    EXPECT_THAT(read.part_names, Not(Contains(gone)));
  }
  std::string bytes;
  ASSERT_TRUE(PptxBytes(*deck, bytes).ok());
  package::PackageReader reader;
  ASSERT_TRUE(reader.Open(bytes).ok());
  std::string presentation;
  ASSERT_TRUE(reader.ReadPart("/ppt/presentation.xml", presentation).ok());
  // The custom show and section lists must not appear in presentation.xml, while its default text
  // size does.
  EXPECT_THAT(presentation, Not(HasSubstr("custShowLst")));
  EXPECT_THAT(presentation, Not(HasSubstr("sectionLst")));
  EXPECT_THAT(presentation, HasSubstr("<a:defRPr sz=\"2000\"/>"));
}

TEST(PptxWriterTest, ATemplatesOwnSlidesNotDeletedAreWrittenAsTheyWere) {
  auto deck = FromTemplate();
  // Inserted at position 2, between the template's slides, the new slide takes the first free
  // name, slide3.xml. The template slides keep slide1.xml and slide2.xml and their ids 256 and
  // 300.
  ASSERT_TRUE(deck->slides().Add(2, kLayoutObject).ok());
  std::string bytes;
  ASSERT_TRUE(PptxBytes(*deck, bytes).ok());
  PptxPresentation read;
  ASSERT_TRUE(ReadPptx(bytes, read).ok());
  std::vector<std::string> parts;
  for (const PptxSlide& slide : read.slides) parts.push_back(slide.part_name);
  EXPECT_THAT(parts, ElementsAre("/ppt/slides/slide1.xml", "/ppt/slides/slide3.xml", "/ppt/slides/slide2.xml"));
  EXPECT_EQ(read.slides[0].id, 256u);
  EXPECT_EQ(read.slides[2].id, 300u);
  EXPECT_THAT(read.part_names, Contains("/ppt/notesSlides/notesSlide1.xml"));
  // Its table reads back cell by cell, the one a merge covers marked so.
  ASSERT_EQ(read.slides[2].shapes.size(), 1u);
  const PptxShape& table = read.slides[2].shapes[0];
  EXPECT_EQ(table.element, "graphicFrame");
  EXPECT_EQ(table.table_rows, 2u);
  EXPECT_EQ(table.table_columns, 2u);
  ASSERT_EQ(table.table_cells.size(), 4u);
  const PptxTableCell& heading = table.table_cells[0];
  EXPECT_EQ(heading.columns, 2u);
  EXPECT_FALSE(heading.covered);
  ASSERT_EQ(heading.paragraphs.size(), 1u);
  EXPECT_EQ(heading.paragraphs[0].Text(), "Region");
  EXPECT_EQ(heading.paragraphs[0].runs[0].size, 14.0);
  EXPECT_EQ(heading.paragraphs[0].runs[0].bold, true);
  // The cell covered by the merge is still listed and marked covered, so a 2 by 2 table gives four
  // cells.
  EXPECT_TRUE(table.table_cells[1].covered);
  EXPECT_EQ(table.table_cells[2].row, 2u);
  EXPECT_EQ(table.table_cells[2].paragraphs[0].runs[0].italic, true);
  EXPECT_EQ(table.table_cells[3].column, 2u);
  EXPECT_EQ(table.table_cells[3].paragraphs[0].Text(), "South\vEast");
  package::PackageReader original, saved;
  ASSERT_TRUE(original.Open(samples::SampleTemplateBytes()).ok());
  ASSERT_TRUE(saved.Open(bytes).ok());
  // These template parts must come out byte for byte as they were.
  for (const char* part : {"/ppt/slides/slide1.xml", "/ppt/slideMasters/slideMaster1.xml", "/ppt/media/image2.png"}) {
    std::string before, after;
    ASSERT_TRUE(original.ReadPart(part, before).ok());
    ASSERT_TRUE(saved.ReadPart(part, after).ok());
    EXPECT_EQ(before, after) << part;
  }
  // Counts the relationships of template slide 1 whose type ends in "/slide", that is, its links
  // to other slides.
  auto slide_links = [](const std::string& package_bytes) {
    package::PackageReader reader;
    std::vector<package::Relationship> relationships;
    EXPECT_TRUE(reader.Open(package_bytes).ok());
    EXPECT_TRUE(reader.Relationships("/ppt/slides/slide1.xml", relationships).ok());
    return std::count_if(relationships.begin(), relationships.end(),
                         [](const package::Relationship& r) { return r.type.ends_with("/slide"); });
  };
  EXPECT_EQ(slide_links(bytes), 1);
  // A link to a template slide that was deleted goes with it.
  ASSERT_TRUE(deck->slides().Delete(3).ok());
  // Position 3 here is template slide 2, the target of that link, so deleting it also removes the
  // link from slide 1.
  ASSERT_TRUE(PptxBytes(*deck, bytes).ok());
  EXPECT_EQ(slide_links(bytes), 0);
}

TEST(PptxWriterTest, FilesThatAreNoDesignTemplateAreRefusedSayingWhy) {
  TempDir dir;
  const std::string legacy = dir.File("brand.pot");
  // The bytes written to brand.pot must be refused with a message naming PowerPoint 97-2003.
  // book.potx gets a valid xlsx package built from the sample deck's worksheet object: a package,
  // but not a presentation.
  WriteTextFile(legacy, std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(504, '\0'));
  const std::string text = dir.File("notes.potx");
  WriteTextFile(text, "not a package");
  std::string workbook;
  ASSERT_TRUE(spreadsheet::XlsxBytes(samples::SampleDeck()->slides().Item(2)->shapes().Item(5)->OLEFormat()->Object(),
                                     workbook)
                  .ok());
  const std::string book = dir.File("book.potx");
  WriteTextFile(book, workbook);
  struct Case {
    std::string path;
    std::string says;
  };
  const Case cases[] = {
      {legacy, "PowerPoint 97-2003"},
      {text, "not a PowerPoint presentation or template"},
      {book, "not a PowerPoint presentation or template"},
      {dir.File("missing.potx"), "cannot be read"},
  };
  for (const Case& c : cases) {
    std::unique_ptr<Presentation> deck;
    Status opened = Presentation::NewFromTemplate(com::Widen(c.path), deck);
    EXPECT_FALSE(opened.ok()) << c.path;
    EXPECT_THAT(opened.message(), HasSubstr(c.says));
    // Every refusal names the path as well as the reason.
    EXPECT_THAT(opened.message(), HasSubstr(c.path));
  }
}

TEST(PptxWriterTest, AFailedSaveLeavesTheExistingFileAsItWas) {
  TempDir dir;
  const std::string path = dir.File("deck.pptx");
  WriteTextFile(path, "old");
  // With false as the last argument an existing file is not replaced and its old bytes stay. A
  // missing folder fails with the path in the message, and with true the file is replaced.
  Status refused = SavePptx(*samples::SampleDeck(), com::Widen(path), false);
  EXPECT_FALSE(refused.ok());
  EXPECT_EQ(ReadBytes(path), "old");
  Status missing = SavePptx(*samples::SampleDeck(), com::Widen(dir.File("no/deck.pptx")), true);
  EXPECT_FALSE(missing.ok());
  EXPECT_THAT(missing.message(), HasSubstr("no/deck.pptx"));
  ASSERT_TRUE(SavePptx(*samples::SampleDeck(), com::Widen(path), true).ok());
  EXPECT_NE(ReadBytes(path), "old");
}

// What readers meet: every part valid against the schemas (the embedded
// workbooks too), and LibreOffice opens and converts the files.
TEST(PptxWriterTest, PresentationsPassTheValidatorAndOpenInLibreOffice) {
  TempDir dir;
  const std::string blank = dir.File("blank.pptx");
  // blank is the sample deck; templated comes from the template, with the sample slides added and
  // its first slide deleted.
  ASSERT_TRUE(SavePptx(*samples::SampleDeck(), com::Widen(blank), true).ok());
  auto designed = FromTemplate();
  samples::AddSampleSlides(*designed);
  ASSERT_TRUE(designed->slides().Delete(1).ok());
  const std::string templated = dir.File("templated.pptx");
  ASSERT_TRUE(SavePptx(*designed, com::Widen(templated), true).ok());
  for (const std::string& path : {blank, templated}) EXPECT_EQ(tabulyx::testing::OoxmlProblems(path), "") << path;
  // The picture checks below read the PDFs that this conversion leaves in dir.
  ASSERT_EQ(tabulyx::testing::LibreOfficeProblems({blank, templated}, dir.path(), dir.path()), "");
  // When ReadersLeftOut is true, the picture checks are skipped.
  if (tabulyx::testing::ReadersLeftOut()) return;
  // The table slides show the pictures of their worksheets.
  EXPECT_THAT(PagesWithPictures(dir.File("blank.pdf")), ElementsAre(2));
  EXPECT_THAT(PagesWithPictures(dir.File("templated.pdf")), Contains(3));
}

}  // namespace
}  // namespace tabulyx::office::presentation
