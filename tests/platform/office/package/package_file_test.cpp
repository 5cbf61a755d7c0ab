// Saving a package to a file: the file appears only when complete, and a
// failed save names the path and the reason and leaves nothing behind.
#include "platform/office/package/package_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/office/package/package_reader.h"
#include "tests/support/temp_dir.h"

namespace tabulyx::office::package {
namespace {

using ::testing::HasSubstr;

// Counts the entries directly in the folder, files and subfolders alike, without descending into
// them; a temporary file left behind by a save would raise the count.
size_t FilesIn(const std::string& folder) {
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

TEST(PackageFileTest, ACommittedPackageReadsBack) {
  testing::TempDir dir;
  PackageFile file;
  // The second argument false refuses an existing file, as the third test shows; here the folder
  // is empty, so the open succeeds.
  ASSERT_TRUE(file.Open(dir.WFile("a.xlsx"), false).ok());
  ASSERT_TRUE(file.writer().AddPart("/a.xml", "text/xml", "<a/>").ok());
  ASSERT_TRUE(file.Commit().ok());
  PackageReader reader;
  ASSERT_TRUE(reader.OpenFile(dir.WFile("a.xlsx")).ok());
  EXPECT_TRUE(reader.HasPart("/a.xml"));
  EXPECT_EQ(FilesIn(dir.path()), 1u) << "no temporary file left";
}

TEST(PackageFileTest, ASaveIntoAMissingFolderFailsWithThePathAndLeavesNothing) {
  testing::TempDir dir;
  PackageFile file;
  Status opened = file.Open(dir.WFile("missing/a.xlsx"), true);
  EXPECT_FALSE(opened.ok());
  // The path goes in as the wide form from WFile, but the message must carry the narrow form from
  // File, inside double quotes.
  EXPECT_THAT(opened.message(), HasSubstr("\"" + dir.File("missing/a.xlsx") + "\""));
  EXPECT_THAT(opened.message(), HasSubstr("cannot find the path"));
  EXPECT_EQ(FilesIn(dir.path()), 0u);
}

TEST(PackageFileTest, AnExistingFileIsKeptWithoutOverwriteAndWhenThePackageFails) {
  testing::TempDir dir;
  testing::WriteTextFile(dir.File("a.xlsx"), "old");
  PackageFile file;
  // The same object is opened again after this refusal, so a refused Open has to leave it usable.
  EXPECT_THAT(file.Open(dir.WFile("a.xlsx"), false).message(), HasSubstr("The file exists."));

  ASSERT_TRUE(file.Open(dir.WFile("a.xlsx"), true).ok());
  ASSERT_TRUE(file.writer().AddPart("/a.xml", "text/xml", "<a/>").ok());
  // Adding the relationship does not fail; the dangling target only makes Commit fail. Afterwards
  // the "old" bytes and a count of one show that nothing replaced the file or was left beside it.
  file.writer().AddRelationship("/", "http://example.org/type", "b.xml");  // no such part
  Status committed = file.Commit();
  EXPECT_FALSE(committed.ok());
  EXPECT_THAT(committed.message(), HasSubstr("Cannot save \"" + dir.File("a.xlsx") + "\""));
  EXPECT_EQ(testing::ReadBytes(dir.File("a.xlsx")), "old");
  EXPECT_EQ(FilesIn(dir.path()), 1u);
}

}  // namespace
}  // namespace tabulyx::office::package
