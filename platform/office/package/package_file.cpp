/*
 * Joins a PackageWriter to a fs::ReplacingFile through a private sink. Open creates the file, then
 * the sink that forwards every write to it, then the writer that writes into the sink. Commit
 * finishes the writer and only then commits the file. The writer refers to the sink and the sink
 * to the file, so they are released in the reverse order.
 */
#include "platform/office/package/package_file.h"

#include "platform/com/bstr.h"

namespace tabulyx::office::package {

class PackageFile::FileSink : public xml::XmlSink {
 public:
  explicit FileSink(fs::ReplacingFile& file) : file_(file) {}
  com::HRESULT Write(std::string_view bytes) override { return file_.Write(bytes); }

 private:
  fs::ReplacingFile& file_;
};

PackageFile::PackageFile() = default;
PackageFile::~PackageFile() = default;

Status PackageFile::Describe(com::HRESULT hr) const {
  return Status::Failure(hr, "Cannot save \"" + path_ + "\": " + ReasonText(hr));
}

Status PackageFile::Open(std::u16string_view path, bool overwrite, PackageOptions options) {
  // The writer goes before the sink and the sink before the file, so a repeated Open never leaves
  // a reference to a released object.
  writer_.reset();
  sink_.reset();
  path_ = com::Narrow(path);
  file_ = std::make_unique<fs::ReplacingFile>();
  if (com::HRESULT hr = file_->Open(path, overwrite); com::Failed(hr)) {
    file_.reset();
    return Describe(hr);
  }
  sink_ = std::make_unique<FileSink>(*file_);
  writer_ = std::make_unique<PackageWriter>(*sink_, options);
  return {};
}

Status PackageFile::Commit() {
  if (!writer_ || !file_) return Status::Failure(com::E_UNEXPECTED, "No package file is open");
  Status finished = writer_->Finish();
  writer_.reset();
  sink_.reset();
  // Moving the file out leaves file_ empty, so a second Commit fails with E_UNEXPECTED. When
  // finishing failed, the local file is released uncommitted on return.
  std::unique_ptr<fs::ReplacingFile> file = std::move(file_);
  if (!finished.ok()) {
    return Status::Failure(finished.code(), "Cannot save \"" + path_ + "\": " + finished.message());
  }
  if (com::HRESULT hr = file->Commit(); com::Failed(hr)) return Describe(hr);
  return {};
}

}  // namespace tabulyx::office::package
