// The package reader: damaged and hostile archives are refused with a clear
// message, and inflation stays within the limits whatever the archive says.
#include "platform/office/package/package_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/office/package/package_writer.h"
#include "platform/office/package/zip_format.h"
#include "tests/support/temp_dir.h"

namespace tabulyx::office::package {
namespace {

using ::testing::HasSubstr;

// A package holding the given parts (as text/xml), compressed as tightly as
// zlib can: a bomb's ratio then does not depend on the writer's default.
std::string PackageOf(std::initializer_list<std::pair<std::string, std::string>> parts) {
  xml::StringSink out;
  PackageWriter package(out, {.compression_level = 9});
  for (const auto& [name, bytes] : parts) EXPECT_TRUE(package.AddPart(name, "text/xml", bytes).ok());
  EXPECT_TRUE(package.Finish().ok());
  return out.Utf8();
}

TEST(PackageReaderTest, ZipBombsAreRefusedByTheirLimit) {
  // 20 MB of one letter deflate to about 20 KB: a ratio near 1000.
  const std::string bomb = PackageOf({{"/bomb.xml", std::string(20u << 20, 'a')}, {"/small.xml", "<a/>"}});
  struct Case {
    const char* what;
    ReadLimits limits;
    std::string message;
  } cases[] = {
      {"ratio", {}, "inflates more than 250 times its compressed size"},
      {"item size", {.max_item_size = 1u << 20, .max_ratio = 100000}, "inflates to more than the limit of 1048576 bytes"},
      {"total size", {.max_total_size = 10u << 20, .max_ratio = 100000}, "more than the limit of 10485760 bytes in all"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PackageReader reader;
    ASSERT_TRUE(reader.Open(bomb, c.limits).ok());
    std::string bytes;
    Status read = reader.ReadPart("/bomb.xml", bytes);
    EXPECT_FALSE(read.ok());
    EXPECT_THAT(read.message(), HasSubstr(c.message));
    EXPECT_TRUE(bytes.empty());
    EXPECT_TRUE(reader.ReadPart("/small.xml", bytes).ok()) << "other parts stay readable";
  }
}

TEST(PackageReaderTest, ADeclaredSizeIsNotTrusted) {
  std::string archive = PackageOf({{"/bomb.xml", std::string(20u << 20, 'a')}});
  // Claim 10 bytes in the central directory: inflation still stops at the
  // ratio limit, and a size that does not match is refused.
  const size_t at = archive.find(std::string("PK\x01\x02", 4));  // the first central header
  ASSERT_NE(at, std::string::npos);
  archive[at + 24] = 10;
  archive[at + 25] = archive[at + 26] = archive[at + 27] = 0;
  PackageReader reader;
  ASSERT_TRUE(reader.Open(archive).ok());
  std::string bytes;
  EXPECT_THAT(reader.ReadPart("/bomb.xml", bytes).message(), HasSubstr("250 times"));
  ASSERT_TRUE(reader.Open(archive, {.max_ratio = 100000}).ok());
  EXPECT_THAT(reader.ReadPart("/bomb.xml", bytes).message(), HasSubstr("does not match its size or checksum"));
}

TEST(PackageReaderTest, DamagedArchivesAreRefused) {
  const std::string good = PackageOf({{"/a.xml", "<a/>"}});
  std::string flipped = good;
  flipped[40] ^= 0x55;  // inside the deflated data of /a.xml
  struct Case {
    const char* what;
    std::string bytes;
    std::string open_message;  // empty: opens, reading /a.xml fails
    std::string read_message;
  } cases[] = {
      {"empty", "", "too short", ""},
      {"text", std::string(100, 'x'), "no end of central directory record", ""},
      {"cut", good.substr(0, good.size() - 30), "no end of central directory record", ""},
      {"no content types", [] {
         xml::StringSink out;
         ZipWriter zip(out);
         CompressedItem item;
         EXPECT_EQ(Deflater::Compress("<a/>", 6, item), com::S_OK);
         EXPECT_TRUE(zip.Add("a.xml", item).ok());
         EXPECT_TRUE(zip.Finish().ok());
         return out.Utf8();
       }(), "[Content_Types].xml is missing", ""},
      {"flipped data", flipped, "", "\"a.xml\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PackageReader reader;
    Status opened = reader.Open(c.bytes);
    if (!c.open_message.empty()) {
      EXPECT_THAT(opened.message(), HasSubstr(c.open_message));
      continue;
    }
    ASSERT_TRUE(opened.ok()) << opened.message();
    std::string bytes;
    EXPECT_THAT(reader.ReadPart("/a.xml", bytes).message(), HasSubstr(c.read_message));
  }
}

TEST(PackageReaderTest, AMissingFileOrPartIsNamed) {
  testing::TempDir dir;
  PackageReader reader;
  Status opened = reader.OpenFile(dir.WFile("none.xlsx"));
  EXPECT_THAT(opened.message(), HasSubstr(dir.File("none.xlsx")));
  ASSERT_TRUE(reader.Open(PackageOf({{"/a.xml", "<a/>"}})).ok());
  std::string bytes;
  EXPECT_THAT(reader.ReadPart("/b.xml", bytes).message(), HasSubstr("no part \"/b.xml\""));
}

}  // namespace
}  // namespace tabulyx::office::package
