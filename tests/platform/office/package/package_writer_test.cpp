// The package writer: parts, content types, relationships and the zip
// archive, read back through the package reader.
#include "platform/office/package/package_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/office/package/package_reader.h"
#include "platform/office/package/zip_format.h"
#include "tests/support/temp_dir.h"

namespace tabulyx::office::package {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Each relationship type is the shared kOfficeDocumentRelationships prefix with a name appended,
// so a change to the prefix reaches all three.
const std::string kOfficeDocument = std::string(kOfficeDocumentRelationships) + "officeDocument";
const std::string kWorksheet = std::string(kOfficeDocumentRelationships) + "worksheet";
const std::string kHyperlink = std::string(kOfficeDocumentRelationships) + "hyperlink";
constexpr std::string_view kWorkbookType = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml";
constexpr std::string_view kSheetType = "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml";

// A small workbook-shaped package: two XML parts (one streamed), a picture,
// relationships of the package and of a part.
std::string WriteSample(PackageOptions options = {}) {
  // Relationships are added before the parts they name, because targets are only checked at
  // Finish. Ids are counted per source: the root and /xl/workbook.xml both start at rId1, and the
  // hyperlink, marked external by the last argument, takes rId2.
  xml::StringSink out;
  PackageWriter package(out, options);
  EXPECT_EQ(package.AddRelationship("/", kOfficeDocument, "xl/workbook.xml"), "rId1");
  EXPECT_EQ(package.AddRelationship("/xl/workbook.xml", kWorksheet, "worksheets/sheet1.xml"), "rId1");
  EXPECT_EQ(package.AddRelationship("/xl/workbook.xml", kHyperlink, "https://example.org/a?b=1&c", true), "rId2");
  EXPECT_TRUE(package.AddPart("/xl/workbook.xml", kWorkbookType, "<workbook/>").ok());
  // The worksheet is streamed through PartSink in three writes between BeginPart and EndPart: 11
  // bytes of "<worksheet>", 100000 x's and 12 bytes of "</worksheet>", 100023 bytes in all, as the
  // ZIP64 test checks.
  EXPECT_TRUE(package.BeginPart("/xl/worksheets/sheet1.xml", kSheetType).ok());
  EXPECT_EQ(package.PartSink().Write("<worksheet>"), com::S_OK);
  EXPECT_EQ(package.PartSink().Write(std::string(100000, 'x')), com::S_OK);
  EXPECT_EQ(package.PartSink().Write("</worksheet>"), com::S_OK);
  EXPECT_TRUE(package.EndPart().ok());
  // The explicit length of 6 keeps the embedded zero byte, where construction from the bare
  // literal would stop.
  EXPECT_TRUE(package.AddPart("/xl/media/image1.png", "image/png", std::string("\x89PNG\0\1", 6)).ok());
  Status finished = package.Finish();
  EXPECT_TRUE(finished.ok()) << finished.message();
  return out.Utf8();
}

// Reads one part. On failure it records a test failure with the reader's message and returns an
// empty string, so the caller's comparison fails as well.
std::string Part(PackageReader& reader, std::string_view name) {
  std::string bytes;
  Status read = reader.ReadPart(name, bytes);
  EXPECT_TRUE(read.ok()) << read.message();
  return bytes;
}

TEST(PackageWriterTest, SameCallsGiveSameBytes) {
  // Two independent runs must give identical bytes; the fixed time stamps checked further down are
  // part of what this rests on.
  EXPECT_EQ(WriteSample(), WriteSample());
}

TEST(PackageWriterTest, PartsReadBackInOrderWithTheirContentTypes) {
  PackageReader reader;
  ASSERT_TRUE(reader.Open(WriteSample()).ok());
  // Parts come back in the order they were added, followed by the relationship parts that the
  // writer makes itself at Finish; [Content_Types].xml is not listed among them.
  EXPECT_THAT(reader.PartNames(), ElementsAre("/xl/workbook.xml", "/xl/worksheets/sheet1.xml", "/xl/media/image1.png",
                                              "/_rels/.rels", "/xl/_rels/workbook.xml.rels"));
  EXPECT_EQ(Part(reader, "/xl/workbook.xml"), "<workbook/>");
  EXPECT_EQ(Part(reader, "/xl/worksheets/sheet1.xml"), "<worksheet>" + std::string(100000, 'x') + "</worksheet>");
  EXPECT_EQ(Part(reader, "/XL/Media/IMAGE1.PNG"), std::string("\x89PNG\0\1", 6));  // names ignore case
  EXPECT_EQ(reader.ContentType("/xl/workbook.xml"), kWorkbookType);
  EXPECT_EQ(reader.ContentType("/xl/worksheets/sheet1.xml"), kSheetType);
  EXPECT_EQ(reader.ContentType("/xl/media/image1.png"), "image/png");
  // The relationship part gets kRelationshipsContentType although it was never added through
  // AddPart.
  EXPECT_EQ(reader.ContentType("/xl/_rels/workbook.xml.rels"), kRelationshipsContentType);
}

// Parts copied from another package keep the ids they refer to their
// relationships by; ids made afterwards step around them.
TEST(PackageWriterTest, GivenRelationshipIdsAreKeptAndNewOnesAvoidThem) {
  xml::StringSink out;
  PackageWriter package(out);
  ASSERT_TRUE(package.AddRelationshipWithId("/xl/workbook.xml", "rId2", kWorksheet, "worksheets/sheet1.xml").ok());
  // For the same source, a duplicate id and an empty id are both refused.
  EXPECT_FALSE(package.AddRelationshipWithId("/xl/workbook.xml", "rId2", kWorksheet, "worksheets/sheet1.xml").ok());
  EXPECT_FALSE(package.AddRelationshipWithId("/xl/workbook.xml", "", kWorksheet, "worksheets/sheet1.xml").ok());
  // With only rId2 taken, the next generated id is rId3, not the free rId1: new ids continue past
  // the highest id taken for the source, yet a given id below it, rId1, is still accepted
  // afterwards.
  EXPECT_EQ(package.AddRelationship("/xl/workbook.xml", kHyperlink, "https://example.org", true), "rId3");
  EXPECT_EQ(package.AddRelationship("/xl/workbook.xml", kHyperlink, "https://example.org/b", true), "rId4");
  ASSERT_TRUE(package.AddRelationshipWithId("/xl/workbook.xml", "rId1", kHyperlink, "https://example.org/c", true).ok());
  // The root's ids are counted apart from the workbook's, so the root still gets rId1.
  EXPECT_EQ(package.AddRelationship("/", kOfficeDocument, "xl/workbook.xml"), "rId1");
  ASSERT_TRUE(package.AddPart("/xl/workbook.xml", kWorkbookType, "<workbook/>").ok());
  ASSERT_TRUE(package.AddPart("/xl/worksheets/sheet1.xml", kSheetType, "<worksheet/>").ok());
  ASSERT_TRUE(package.Finish().ok());
  PackageReader reader;
  ASSERT_TRUE(reader.Open(out.Utf8()).ok());
  std::vector<Relationship> relationships;
  ASSERT_TRUE(reader.Relationships("/xl/workbook.xml", relationships).ok());
  std::vector<std::string> ids;
  for (const Relationship& r : relationships) ids.push_back(r.id);
  // Relationships read back in the order they were added, not sorted by id.
  EXPECT_THAT(ids, ElementsAre("rId2", "rId3", "rId4", "rId1"));
}

// A part deflated elsewhere (a sheet written on a worker thread) goes in
// as it is, under the same name checks as any other part.
TEST(PackageWriterTest, APartCompressedElsewhereReadsBackAndIsCheckedAsAnyOther) {
  xml::StringSink out;
  PackageWriter package(out);
  const std::string sheet = "<worksheet>" + std::string(50000, 'y') + "</worksheet>";
  CompressedItem item;
  // The item is deflated at the writer's own level. The checks below look only at the part name,
  // not at the bytes.
  ASSERT_EQ(Deflater::Compress(sheet, package.compression_level(), item), com::S_OK);
  ASSERT_TRUE(package.AddCompressedPart("/xl/worksheets/sheet1.xml", kSheetType, item).ok());
  // This name differs only in case, and part names compare without case, so it counts as a
  // duplicate.
  EXPECT_THAT(package.AddCompressedPart("/XL/worksheets/SHEET1.xml", kSheetType, item).message(),
              HasSubstr("already has a part"));
  // A name belonging to a relationship part is refused even when the bytes arrive already
  // compressed.
  EXPECT_FALSE(package.AddCompressedPart("/xl/_rels/workbook.xml.rels", kSheetType, item).ok());
  ASSERT_TRUE(package.Finish().ok());
  PackageReader reader;
  ASSERT_TRUE(reader.Open(out.Utf8()).ok());
  EXPECT_EQ(Part(reader, "/xl/worksheets/sheet1.xml"), sheet);
  EXPECT_EQ(reader.ContentType("/xl/worksheets/sheet1.xml"), kSheetType);
}

// Level 0 stores what is compressed already (a picture, an embedded
// package) instead of deflating it a second time.
TEST(PackageWriterTest, APartStoredAtLevelZeroReadsBack) {
  xml::StringSink out;
  PackageWriter package(out);
  const std::string picture = std::string("\x89PNG", 4) + std::string(20000, 'z');
  CompressedItem item;
  // At level 0 the data goes into deflate's stored blocks, whose headers make the item a little
  // larger than the input, as the next line checks.
  ASSERT_EQ(Deflater::Compress(picture, 0, item), com::S_OK);
  EXPECT_GT(item.bytes.size(), picture.size());
  ASSERT_TRUE(package.AddCompressedPart("/ppt/media/image1.png", "image/png", item).ok());
  ASSERT_TRUE(package.Finish().ok());
  PackageReader reader;
  ASSERT_TRUE(reader.Open(out.Utf8()).ok());
  EXPECT_EQ(Part(reader, "/ppt/media/image1.png"), picture);
}

TEST(PackageWriterTest, ContentTypesUseDefaultsPerExtensionAndOverridesPerPart) {
  ZipReader zip;
  const std::string bytes = WriteSample();
  ASSERT_TRUE(zip.Open(bytes).ok());
  std::string xml;
  // The content types part is read straight from the zip, because the package reader does not
  // treat it as a part.
  ASSERT_TRUE(zip.Read(*zip.Find("[Content_Types].xml"), xml).ok());
  EXPECT_THAT(xml, HasSubstr("<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"));
  EXPECT_THAT(xml, HasSubstr("<Default Extension=\"xml\" ContentType=\"application/xml\"/>"));
  // png gets a Default entry by its extension and, as the last check shows, no Override. The
  // workbook's type differs from the xml default, so it gets an Override naming the part.
  EXPECT_THAT(xml, HasSubstr("<Default Extension=\"png\" ContentType=\"image/png\"/>"));
  EXPECT_THAT(xml, HasSubstr("<Override PartName=\"/xl/workbook.xml\" ContentType=\"" + std::string(kWorkbookType) + "\"/>"));
  EXPECT_THAT(xml, ::testing::Not(HasSubstr("PartName=\"/xl/media/image1.png\"")));
}

TEST(PackageWriterTest, RelationshipsAreNumberedPerSourceAndKeepTheirTargetMode) {
  PackageReader reader;
  ASSERT_TRUE(reader.Open(WriteSample()).ok());
  std::vector<Relationship> rels;
  ASSERT_TRUE(reader.Relationships("/xl/workbook.xml", rels).ok());
  // Only the workbook's two relationships are listed. The root's officeDocument link belongs to
  // the root and is found by PackagePartOfType, which resolves its target xl/workbook.xml to the
  // part name.
  ASSERT_EQ(rels.size(), 2u);
  EXPECT_EQ(rels[0].id, "rId1");
  EXPECT_EQ(rels[0].type, kWorksheet);
  EXPECT_EQ(rels[0].target, "worksheets/sheet1.xml");
  EXPECT_FALSE(rels[0].external);
  EXPECT_EQ(rels[1].target, "https://example.org/a?b=1&c");
  EXPECT_TRUE(rels[1].external);
  EXPECT_EQ(reader.PackagePartOfType(kOfficeDocument), "/xl/workbook.xml");
  ASSERT_TRUE(reader.Relationships("/xl/worksheets/sheet1.xml", rels).ok());
  // A part with no relationships gives an empty list and an ok status, not an error.
  EXPECT_TRUE(rels.empty());
}

TEST(PackageWriterTest, RelationshipsCopiedWithTheirIdsKeepThemAndNewOnesPassThemBy) {
  xml::StringSink sink;
  PackageWriter package(sink);
  // With rId1 and rId3 given, the generated ids go on at rId4 and rId5; the gap at rId2 is not
  // filled.
  ASSERT_TRUE(package.AddRelationshipWithId("/word/document.xml", "rId1", kWorksheet, "a.xml").ok());
  ASSERT_TRUE(package.AddRelationshipWithId("/word/document.xml", "rId3", kWorksheet, "b.xml").ok());
  EXPECT_FALSE(package.AddRelationshipWithId("/word/document.xml", "rId3", kWorksheet, "c.xml").ok());
  // "3rd" is refused as an id, just like the duplicate rId3.
  EXPECT_FALSE(package.AddRelationshipWithId("/word/document.xml", "3rd", kWorksheet, "c.xml").ok());
  EXPECT_EQ(package.AddRelationship("/word/document.xml", kWorksheet, "c.xml"), "rId4");
  EXPECT_EQ(package.AddRelationship("/word/document.xml", kWorksheet, "d.xml"), "rId5");
  EXPECT_EQ(package.AddRelationship("/word/other.xml", kWorksheet, "d.xml"), "rId1") << "ids are per source";
}

TEST(PackageWriterTest, ItemsHaveTheFixedTimeStampUtf8NamesAndNoExtraFields) {
  const std::string bytes = WriteSample();
  ZipReader zip;
  ASSERT_TRUE(zip.Open(bytes).ok());
  // The offsets are those of the zip local file header: general purpose flags at 6, modification
  // time at 10, date at 12 and extra field length at 28. Each item must carry only the UTF-8 name
  // flag, the fixed midnight time, the 1980 date and no extra field, so the bytes do not depend on
  // when they are written.
  for (const ZipReader::Item& item : zip.items()) {
    SCOPED_TRACE(item.name);
    const size_t at = item.header_offset;
    EXPECT_EQ(zip::Get16(bytes, at + 6), zip::kFlagUtf8);
    EXPECT_EQ(zip::Get16(bytes, at + 10), zip::kDosTimeMidnight);
    EXPECT_EQ(zip::Get16(bytes, at + 12), zip::kDosDate1980);
    EXPECT_EQ(zip::Get16(bytes, at + 28), 0) << "extra field length";
  }
}

TEST(PackageWriterTest, RefusesBadPartNames) {
  struct Case {
    std::string name;
    std::string content_type;
    std::string reason;
  } cases[] = {
      {"xl/a.xml", "text/xml", "starts with \"/\""},
      {"/xl//a.xml", "text/xml", "empty segments"},
      {"/xl/../a.xml", "text/xml", "\"..\" segments"},
      {"/xl/a.", "text/xml", "end with \".\""},
      {"/xl\\a.xml", "text/xml", "uses \"/\""},
      {"/XL/Workbook.xml", "text/xml", "already has a part"},
      {"/xl/_rels/workbook.xml.rels", "text/xml", "written by the package"},
      {"/xl/b.xml", "", "needs a content type"},
  };
  // Each case gets a fresh writer already holding /xl/workbook.xml, so only the case's own name is
  // at fault; "/XL/Workbook.xml" collides with that part because names ignore case. Every refusal
  // carries E_INVALIDARG and a message naming the rule that was broken.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    xml::StringSink out;
    PackageWriter package(out);
    ASSERT_TRUE(package.AddPart("/xl/workbook.xml", kWorkbookType, "<workbook/>").ok());
    Status added = package.AddPart(c.name, c.content_type, "x");
    EXPECT_EQ(added.code(), com::E_INVALIDARG);
    EXPECT_THAT(added.message(), HasSubstr(c.reason));
  }
}

TEST(PackageWriterTest, FinishRefusesRelationshipsToMissingParts) {
  struct Case {
    std::string source;
    std::string target;
    std::string message;
  } cases[] = {
      {"/xl/workbook.xml", "worksheets/sheet9.xml", "rId1 of \"/xl/workbook.xml\" points to \"worksheets/sheet9.xml\""},
      {"/", "../../outside.xml", "points to \"../../outside.xml\""},
      {"/xl/missing.xml", "workbook.xml", "added to \"/xl/missing.xml\", which is not a part"},
  };
  // Targets resolve against the source's folder. worksheets/sheet9.xml from /xl/workbook.xml is
  // /xl/worksheets/sheet9.xml, which was never added; ../../outside.xml climbs above the root; in
  // the third case the source itself is no part.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    xml::StringSink out;
    PackageWriter package(out);
    ASSERT_TRUE(package.AddPart("/xl/workbook.xml", kWorkbookType, "<workbook/>").ok());
    package.AddRelationship(c.source, kWorksheet, c.target);
    // The id returned by AddRelationship is ignored. The error surfaces only here, naming the
    // relationship's id, its source and its target.
    Status finished = package.Finish();
    EXPECT_FALSE(finished.ok());
    EXPECT_THAT(finished.message(), HasSubstr(c.message));
  }
}

TEST(PackageWriterTest, AStreamedPartMustBeEndedBeforeAnythingElse) {
  xml::StringSink out;
  PackageWriter package(out);
  // Writes before BeginPart and after EndPart return E_UNEXPECTED instead of landing in a part.
  EXPECT_EQ(package.PartSink().Write("x"), com::E_UNEXPECTED);  // nothing begun
  ASSERT_TRUE(package.BeginPart("/a.xml", "text/xml").ok());
  EXPECT_THAT(package.AddPart("/b.xml", "text/xml", "").message(), HasSubstr("\"/a.xml\" is still being written"));
  // Finish fails while a part is still open, and that failure does not stop the Finish after
  // EndPart from succeeding.
  EXPECT_FALSE(package.Finish().ok());
  ASSERT_TRUE(package.EndPart().ok());
  EXPECT_EQ(package.PartSink().Write("x"), com::E_UNEXPECTED);  // ended
  EXPECT_TRUE(package.Finish().ok());
}

TEST(PackageWriterTest, Zip64RecordsTakeOverPastTheLimitsAndReadBack) {
  // The limit lowered to 1000 bytes: the large part, the offsets after it and
  // the directory all need ZIP64 records.
  const std::string bytes = WriteSample({.zip64_from = 1000});
  EXPECT_NE(bytes.find("PK\x06\x06"), std::string::npos) << "ZIP64 end record";
  EXPECT_NE(bytes.find("PK\x06\x07"), std::string::npos) << "ZIP64 locator";
  PackageReader reader;
  ASSERT_TRUE(reader.Open(bytes).ok());
  // The 100000 x's plus the 23 bytes of the two tags.
  EXPECT_EQ(Part(reader, "/xl/worksheets/sheet1.xml").size(), 100000u + 23);
  EXPECT_EQ(Part(reader, "/xl/media/image1.png"), std::string("\x89PNG\0\1", 6));

  // An independent reader agrees, when there is one on this machine.
  if (std::system("python3 -c 'import zipfile' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 not available";
  // At this point the in-process checks above have already run, so skipping for lack of python3
  // loses only the independent check.
  testing::TempDir dir;
  testing::WriteTextFile(dir.File("big.zip"), bytes);
  // Python's zipfile reads the file independently. The command exits 0 only when testzip finds no
  // damaged member and the sheet reads back at 100023 bytes, so any other exit code fails the
  // expectation.
  const std::string check = "python3 -c \"import zipfile,sys; z=zipfile.ZipFile(sys.argv[1]); "
                            "sys.exit(z.testzip() is not None or len(z.read('xl/worksheets/sheet1.xml')) != 100023)\" " +
                            dir.File("big.zip");
  EXPECT_EQ(std::system(check.c_str()), 0);
}

}  // namespace
}  // namespace tabulyx::office::package
