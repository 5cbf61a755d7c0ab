// A file written through a temporary file beside it and put in place only
// when complete, so that a failed or abandoned write never harms the file
// it would replace (and no half-written file is left behind). Inside an
// export's OutputTransaction, Commit only stages the complete file: the
// transaction puts it in place with the export's other files. Writes fail
// with E_ABORT once a stop was requested (a signal).
#pragma once
#include <string>
#include <string_view>

#include "platform/com/hresult.h"

namespace tabulyx::fs {

class ReplacingFile {
 public:
  ReplacingFile() = default;
  // Removes the temporary file unless Commit succeeded.
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // Starts writing `path`. Refused: a folder at `path` (access denied), an
  // existing file when `overwrite` is false (ERROR_FILE_EXISTS), a file
  // without write permission; otherwise the temporary file's creation error.
  // `durable` flushes the data to the disk before the file is put in place
  // (the main output); the many small pages of a report skip that cost.
  com::HRESULT Open(std::u16string_view path, bool overwrite, bool durable = true);
  // Appends bytes; the first failure sticks and is returned from then on.
  com::HRESULT Write(std::string_view bytes);
  // Appends whole blocks straight to the disk, past the page cache, where
  // the file system allows it (otherwise as Write): for a large file, whose
  // copy into the page cache costs more than the disk's own writing.
  // `blocks` starts at a kBlockSize-aligned address, its size is a multiple
  // of kBlockSize, and all written before went through WriteBlocks.
  com::HRESULT WriteBlocks(std::string_view blocks);
  static constexpr size_t kBlockSize = 4096;
  // Puts the file in place (keeping a replaced file's permissions); with
  // `overwrite` false, fails if the name appeared meanwhile. Within an
  // active OutputTransaction the complete file is staged instead.
  com::HRESULT Commit();
  // Marks the file as a page that links the export's other files: it is
  // published after them.
  void PublishAfterOthers() { links_others_ = true; }

 private:
  void Abandon();
  void EndDirectWrites();

  int fd_ = -1;
  std::string target_;
  std::string temporary_;
  bool overwrite_ = false;
  bool durable_ = true;
  bool links_others_ = false;
  unsigned mode_ = 0666;
  bool direct_ = false;        // O_DIRECT is on
  bool direct_tried_ = false;  // whether WriteBlocks has tried it
  com::HRESULT failure_ = com::S_OK;
};

}  // namespace tabulyx::fs
