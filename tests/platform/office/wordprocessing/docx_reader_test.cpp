// Documents made from a template read from its package: the body's
// paragraphs, runs and bookmarks, what the engine does not edit kept as it
// stood (tables, hyperlinks, markers, the section), every part the main
// part reaches kept with its relationships' ids, macros left out, and
// files that are no Word package refused with a clear reason.
#include <gtest/gtest.h>

#include "platform/office/package/package_writer.h"
#include "platform/office/package/unpacked_package.h"
#include "platform/office/spreadsheet/xlsx_writer.h"
#include "platform/office/wordprocessing/docx_reader.h"
#include "platform/office/wordprocessing/docx_writer.h"
#include "platform/office/wordprocessing/selection.h"
#include "tests/platform/office/wordprocessing/docx_fixture.h"
#include "tests/support/office_conformance.h"
#include "tests/support/temp_dir.h"

namespace tabulyx::office::wordprocessing {
namespace {

using testing::SavedDocx;

// Namespace URIs used when building the template's XML parts by hand.
constexpr char kW[] = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr char kR[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr char kRelTypes[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// Builds one Relationship element. A type without ':' is a short name appended to kRelTypes; a
// type containing ':' is taken as a full URI, as for the macro project.
std::string Rel(const char* id, const std::string& type, const char* target) {
  return std::string("<Relationship Id=\"") + id + "\" Type=\"" + (type.find(':') == std::string::npos ? kRelTypes + type : type) +
         "\" Target=\"" + target + "\"/>";
}

// A template as Word would save one: styles, numbering, a header with a
// picture, a body with a bookmark over two runs, a table holding the end of
// another bookmark, a hyperlink and a comment marker; a macro project.
std::string TemplatePackage(const std::string& main_type =
                                "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml") {
  const std::string rels_head = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  // The body has three blocks. The first is a paragraph with a style, numbering, a paraId, the
  // Intro bookmark over two runs with a proofErr between them, a comment marker, a hyperlink and
  // the start of Split. The second is a table whose cell holds Split's end. The third is a
  // paragraph "Last " followed by an empty Export bookmark.
  const std::string document =
      std::string("<w:document xmlns:w=\"") + kW + "\" xmlns:r=\"" + kR +
      "\" xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" "
      "xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\" mc:Ignorable=\"w14\"><w:body>"
      "<w:p w14:paraId=\"1A2B3C4D\"><w:pPr><w:pStyle w:val=\"Heading1\"/><w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr></w:pPr>"
      "<w:bookmarkStart w:id=\"4\" w:name=\"Intro\"/><w:r><w:rPr><w:b/></w:rPr><w:t>Hello </w:t></w:r><w:proofErr w:type=\"spellStart\"/>"
      "<w:r><w:t>world</w:t></w:r><w:bookmarkEnd w:id=\"4\"/><w:commentRangeStart w:id=\"0\"/>"
      "<w:hyperlink r:id=\"rId9\"><w:r><w:t>site</w:t></w:r></w:hyperlink>"
      "<w:bookmarkStart w:id=\"5\" w:name=\"Split\"/></w:p>"
      "<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/></w:tblPr><w:tblGrid><w:gridCol w:w=\"2000\"/></w:tblGrid>"
      "<w:tr><w:tc><w:p><w:bookmarkEnd w:id=\"5\"/><w:r><w:t>kept</w:t></w:r></w:p></w:tc></w:tr></w:tbl>"
      "<w:p><w:r><w:t xml:space=\"preserve\">Last </w:t></w:r><w:bookmarkStart w:id=\"6\" w:name=\"Export\"/><w:bookmarkEnd w:id=\"6\"/></w:p>"
      "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rId7\"/><w:pgSz w:w=\"12240\" w:h=\"15840\"/>"
      "<w:pgMar w:top=\"1440\" w:right=\"1440\" w:bottom=\"1440\" w:left=\"1440\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/></w:sectPr>"
      "</w:body></w:document>";
  // Heading1 sets w:sz to 32. The reader test expects font size 16 from it, since the value counts
  // half-points.
  const std::string styles = std::string("<w:styles xmlns:w=\"") + kW +
                             "\"><w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/></w:style>"
                             "<w:style w:type=\"paragraph\" w:styleId=\"Heading1\"><w:name w:val=\"heading 1\"/><w:basedOn w:val=\"Normal\"/>"
                             "<w:pPr><w:outlineLvl w:val=\"0\"/></w:pPr><w:rPr><w:sz w:val=\"32\"/></w:rPr></w:style></w:styles>";
  // One numbering definition with numId 1, which the first paragraph's numPr points at.
  const std::string numbering = std::string("<w:numbering xmlns:w=\"") + kW +
                                "\"><w:abstractNum w:abstractNumId=\"0\"><w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"decimal\"/>"
                                "<w:lvlText w:val=\"%1.\"/></w:lvl></w:abstractNum><w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num></w:numbering>";
  const std::string header = std::string("<w:hdr xmlns:w=\"") + kW + "\" xmlns:r=\"" + kR + "\"><w:p><w:r><w:t>Header</w:t></w:r></w:p></w:hdr>";
  // rId7 is the header the section references. rId8 is the macro project, which the saved copy
  // must drop. rId9 is the external hyperlink, which the saved copy must keep.
  const std::string doc_rels = rels_head + Rel("rId2", "styles", "styles.xml") + Rel("rId3", "numbering", "numbering.xml") +
                               Rel("rId7", "header", "header1.xml") +
                               Rel("rId8", "http://schemas.microsoft.com/office/2006/relationships/vbaProject", "vbaProject.bin") +
                               "<Relationship Id=\"rId9\" Type=\"" + std::string(kRelTypes) +
                               "hyperlink\" Target=\"https://example.org/\" TargetMode=\"External\"/></Relationships>";
  // The header's own relationships reach the picture, so keeping the header also has to keep
  // media/logo.png.
  const std::string header_rels = rels_head + Rel("rId1", "image", "media/logo.png") + "</Relationships>";
  // Defaults cover rels, xml, png and bin. The main part's override carries main_type, which lets
  // a test make the package claim another kind of document.
  const std::string types =
      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
      "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
      "<Default Extension=\"xml\" ContentType=\"application/xml\"/><Default Extension=\"png\" ContentType=\"image/png\"/>"
      "<Default Extension=\"bin\" ContentType=\"application/vnd.ms-office.vbaProject\"/>"
      "<Override PartName=\"/word/document.xml\" ContentType=\"" + main_type + "\"/>"
      "<Override PartName=\"/word/styles.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
      "<Override PartName=\"/word/numbering.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml\"/>"
      "<Override PartName=\"/word/header1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml\"/>"
      "</Types>";
  const std::string png = testing::TinyPng(4, 4);
  const std::string package_rels = rels_head + Rel("rId1", "officeDocument", "word/document.xml") + "</Relationships>";
  // Paths here have no leading slash, unlike the part names that SavedDocx looks up.
  const package::PackageFileEntry files[] = {
      {"[Content_Types].xml", types}, {"_rels/.rels", package_rels}, {"word/document.xml", document},
      {"word/_rels/document.xml.rels", doc_rels}, {"word/styles.xml", styles}, {"word/numbering.xml", numbering},
      {"word/header1.xml", header}, {"word/_rels/header1.xml.rels", header_rels}, {"word/media/logo.png", png},
      {"word/vbaProject.bin", "macros"},
  };
  // Finish must complete the package before Take hands out its bytes.
  xml::StringSink sink;
  package::PackageWriter writer(sink);
  EXPECT_TRUE(package::AddUnpackedFiles(files, writer).ok());
  EXPECT_TRUE(writer.Finish().ok());
  return sink.Take();
}

TEST(DocxReaderTest, TheBodyComesInAsParagraphsWithBookmarksAndKeptBlocks) {
  std::unique_ptr<Document> doc;
  Status read = ReadDocx(TemplatePackage(), doc);
  ASSERT_TRUE(read.ok()) << read.message();
  const auto& blocks = doc->body().blocks();
  // The table stays a RawBlock between the two paragraphs, so the body holds exactly three blocks.
  ASSERT_EQ(blocks.size(), 3u);
  const Paragraph* first = AsParagraph(blocks[0]);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->style, doc->styles().Find("Heading 1"));
  // Numbering stays as a raw paragraph property.
  EXPECT_TRUE(first->props.Find("numPr"));
  // Text() gives both runs' text followed by one \x01 character; the hyperlink's "site" does not
  // appear in it.
  EXPECT_EQ(first->Text(), "Hello world\x01");
  ASSERT_TRUE(std::holds_alternative<RawBlock>(blocks[1]));
  EXPECT_EQ(AsParagraph(blocks[2])->Text(), "Last ");

  // Bookmarks whose both ends lie in paragraphs are the document's; one
  // that ends inside a kept table stays mark-up.
  ASSERT_TRUE(doc->FindBookmark("Intro"));
  // Intro covers offsets 0 to 11, the 11 characters of "Hello world" across two runs; the proofErr
  // between them adds nothing.
  EXPECT_EQ(doc->FindBookmark("Intro")->span, (Span{{const_cast<Paragraph*>(first), 0}, {const_cast<Paragraph*>(first), 11}}));
  // Export starts at offset 5, right after "Last ".
  EXPECT_EQ(doc->FindBookmark("Export")->span.start.offset, 5u);
  // Split ends inside the kept table, so it does not become a document bookmark.
  EXPECT_FALSE(doc->FindBookmark("Split"));
  // Page width and margins are taken from the section's pgSz and pgMar values as written.
  EXPECT_EQ(doc->page().width, 12240);
  EXPECT_EQ(doc->page().left, 1440);
  EXPECT_EQ(doc->styles().FontSize(first->style), 16);
  // After reading, the selection starts in the first paragraph.
  EXPECT_EQ(doc->selection().range().start.paragraph, first);
}

TEST(DocxReaderTest, SavingKeepsTheTemplatesPartsAndMarkUpButNotItsMacros) {
  std::unique_ptr<Document> doc;
  ASSERT_TRUE(ReadDocx(TemplatePackage(), doc).ok());
  // Typing at the empty Export bookmark appends "added" to the last paragraph, giving "Last
  // added".
  doc->selection().Select(doc->FindBookmark("Export")->span);
  ASSERT_TRUE(doc->selection().TypeText("added").ok());
  ::tabulyx::testing::TempDir dir;
  ASSERT_TRUE(SaveDocx(*doc, dir.WFile("made.docx"), true).ok());
  const auto saved = SavedDocx::FromBytes(::tabulyx::testing::ReadBytes(dir.File("made.docx")));

  // The saved main part carries the document content type, not the template's.
  EXPECT_EQ(saved.ContentType("/word/document.xml"),
            "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml");
  // The hyperlink's run text counts as part of the saved paragraph's text, giving "Hello
  // worldsite".
  EXPECT_EQ(saved.ParagraphTexts(), (std::vector<std::string>{"Hello worldsite", "kept", "Last added"}));
  // Split's start and its end inside the table are each written once, and so is the comment
  // marker.
  EXPECT_EQ(saved.Count("//w:bookmarkStart[@w:name='Split']"), 1u);
  EXPECT_EQ(saved.Count("//w:tbl//w:bookmarkEnd"), 1u);
  EXPECT_EQ(saved.Count("//w:commentRangeStart"), 1u);
  // No paraId is written for the paragraph the engine now owns.
  EXPECT_EQ(saved.Count("//w:p[@w14:paraId]"), 0u) << "the paragraph is the engine's now";
  const std::string doc_rels = saved.RelationshipsOf("/word/document.xml");
  // rId7 keeps its id, which the kept section's headerReference uses, and the hyperlink
  // relationship stays. The macro project's relationship and its part are both gone.
  EXPECT_NE(doc_rels.find("Id=\"rId7\""), std::string::npos);
  EXPECT_NE(doc_rels.find("https://example.org/"), std::string::npos);
  EXPECT_EQ(doc_rels.find("vbaProject"), std::string::npos);
  EXPECT_EQ(saved.Part("/word/vbaProject.bin"), "");
  // Parts reached only through the header, such as the picture, are copied together with the
  // header's relationships.
  EXPECT_NE(saved.RelationshipsOf("/word/header1.xml").find("media/logo.png"), std::string::npos);
  EXPECT_FALSE(saved.Part("/word/media/logo.png").empty());
  EXPECT_FALSE(saved.Part("/word/numbering.xml").empty());
  // The mc:Ignorable declaration stays on the root, so the w14 mark-up stays declared as
  // ignorable.
  EXPECT_NE(saved.Part("/word/document.xml").find("mc:Ignorable=\"w14\""), std::string::npos);
  // Bookmark ids follow those the template used.
  for (xml::Node start : saved.Select("//w:bookmarkStart")) {
    if (testing::WordAttribute(start, "name") != "Split") {
      EXPECT_GT(std::stoi(testing::WordAttribute(start, "id")), 6);
    }
  }
  // An empty string from OoxmlProblems means the conformance check found nothing to report.
  EXPECT_EQ(::tabulyx::testing::OoxmlProblems(dir.File("made.docx")), "");
}

TEST(DocxReaderTest, FilesThatAreNoWordPackageAreRefusedWithTheirReason) {
  std::unique_ptr<Document> doc;
  // A 15-byte input that is not a zip package must fail with a message that mentions .dotx.
  Status legacy = ReadDocx(std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 binary", 15), doc);
  EXPECT_FALSE(legacy.ok());
  EXPECT_NE(legacy.message().find(".dotx"), std::string::npos) << legacy.message();
  EXPECT_FALSE(ReadDocx("plain text", doc).ok());
  spreadsheet::Workbook book;
  ASSERT_TRUE(book.AddWorksheet("Sheet1").ok());
  std::string xlsx;
  ASSERT_TRUE(spreadsheet::XlsxBytes(book, xlsx).ok());
  // A valid package whose main part is a workbook fails as "not a Word document". One whose main
  // part claims the presentation type also fails.
  Status workbook = ReadDocx(xlsx, doc);
  EXPECT_FALSE(workbook.ok());
  EXPECT_NE(workbook.message().find("not a Word document"), std::string::npos);
  EXPECT_FALSE(ReadDocx(TemplatePackage("application/vnd.openxmlformats-officedocument.presentationml.presentation.main+xml"), doc).ok());
  // None of the failed reads sets doc, so it is still null.
  EXPECT_EQ(doc, nullptr);

  // A file that does not exist fails with its full path in the message.
  Status missing = ReadDocxFile(u"/nonexistent/report.dotx", doc);
  EXPECT_NE(missing.message().find("/nonexistent/report.dotx"), std::string::npos);
}

}  // namespace
}  // namespace tabulyx::office::wordprocessing
