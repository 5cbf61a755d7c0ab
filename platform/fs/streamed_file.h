// A ReplacingFile for large output written as it is produced: the bytes go
// to the disk in pieces, on a thread of their own and past the page cache
// where the file system allows (ReplacingFile::WriteBlocks), while the
// caller goes on producing. On a virtual machine, copying a large file into
// the page cache costs more than producing it. A file smaller than one
// piece is written by Commit in one buffered write, on the caller's thread.
// A few pieces wait at most, so memory stays bounded; a slow disk makes
// Write wait for room.
#pragma once
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/com/hresult.h"
#include "platform/fs/replacing_file.h"

namespace tabulyx::fs {

class StreamedFile {
 public:
  StreamedFile() = default;
  // Stops the writing thread; the file is discarded unless Commit succeeded.
  ~StreamedFile();
  StreamedFile(const StreamedFile&) = delete;
  StreamedFile& operator=(const StreamedFile&) = delete;

  // As ReplacingFile::Open.
  com::HRESULT Open(std::u16string_view path, bool overwrite, bool durable = true);
  // Takes a copy of the bytes. The writing thread's first failure sticks
  // and is returned from the next call on.
  com::HRESULT Write(std::string_view bytes);
  // Waits for every byte to be written, then puts the file in place.
  com::HRESULT Commit();
  // As ReplacingFile::PublishAfterOthers.
  void PublishAfterOthers() { file_.PublishAfterOthers(); }

  static constexpr size_t kPieceSize = 2u << 20;  // a multiple of the block size

 private:
  struct FreePiece {
    void operator()(char* p) const { std::free(p); }
  };
  using Piece = std::unique_ptr<char, FreePiece>;

  // A block-aligned piece, reused when one is spare; null when out of memory.
  Piece TakePiece();
  // Hands the full piece to the writing thread (started by the first).
  void HandOver();
  void WriteInTurn();
  void Stop();
  com::HRESULT Failure();

  ReplacingFile file_;
  Piece piece_;      // being filled by Write
  size_t used_ = 0;  // bytes of piece_ filled
  bool handed_over_ = false;

  std::mutex mutex_;
  std::condition_variable work_, room_;
  std::deque<Piece> full_;     // waiting to be written, in order
  std::vector<Piece> spare_;   // written, for reuse
  bool closing_ = false;
  com::HRESULT failure_ = com::S_OK;
  std::thread writer_;
};

}  // namespace tabulyx::fs
