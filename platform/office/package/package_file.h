// A package saved to a file that appears (or replaces the old one) only when
// complete: a failed save leaves no half-written file and reports the path
// with the system's reason.
//
//   PackageFile file;
//   if (Status s = file.Open(u"/out/report.xlsx", /*overwrite=*/true); !s) return s;
//   file.writer().AddPart(...); ...
//   return file.Commit();   // finishes the package, then puts the file in place
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/fs/replacing_file.h"
#include "platform/office/office_status.h"
#include "platform/office/package/package_writer.h"

namespace tabulyx::office::package {

class PackageFile {
 public:
  PackageFile();
  ~PackageFile();  // an uncommitted file is discarded
  PackageFile(const PackageFile&) = delete;
  PackageFile& operator=(const PackageFile&) = delete;

  // Starts the file. Refused (with the path and the reason): a missing
  // folder, a folder at the path, an existing file without `overwrite`, no
  // permission.
  Status Open(std::u16string_view path, bool overwrite, PackageOptions options = {});
  // The package being written; valid after a successful Open.
  PackageWriter& writer() { return *writer_; }
  // Finishes the package and puts the file in place; on any failure nothing
  // is left at the path (an existing file stays as it was).
  Status Commit();

 private:
  class FileSink;
  Status Describe(com::HRESULT hr) const;

  std::string path_;
  std::unique_ptr<fs::ReplacingFile> file_;  // reset to discard an unfinished file
  std::unique_ptr<FileSink> sink_;
  std::unique_ptr<PackageWriter> writer_;
};

}  // namespace tabulyx::office::package
