/*
 * Streams output to a ReplacingFile through fixed pieces of kPieceSize bytes. Write copies bytes
 * into the piece being filled. HandOver queues each full piece for a writing thread, which writes
 * it unbuffered in whole blocks and gives it back for reuse. One mutex guards the queue, the spare
 * pieces, closing_ and the sticky first failure. Call Open, then any number of Writes, then
 * Commit; if Commit is never reached, the destructor drops the waiting pieces.
 */
#include "platform/fs/streamed_file.h"

#include <cstring>

#include "platform/interrupt/stop_request.h"

namespace tabulyx::fs {
namespace {

// A full piece is queued only while fewer than two wait. With one piece being written and one
// being filled, at most four pieces exist at once.
constexpr size_t kWaitingPieces = 2;

}  // namespace

StreamedFile::~StreamedFile() {
  // Abandoned: the pieces still waiting are not worth writing.
  {
    std::lock_guard lock(mutex_);
    // With the queue emptied, the writer ends as soon as Stop wakes it, once any piece it is
    // writing is done.
    full_.clear();
  }
  Stop();
}

void StreamedFile::Stop() {
  // No thread was started, or it was already joined: a second call returns at once.
  if (!writer_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    // The writer returns only once closing_ is set and the queue is empty, so it drains what waits
    // first.
    closing_ = true;
  }
  work_.notify_one();
  writer_.join();
}

com::HRESULT StreamedFile::Failure() {
  std::lock_guard lock(mutex_);
  return failure_;
}

com::HRESULT StreamedFile::Open(std::u16string_view path, bool overwrite, bool durable) {
  // Any earlier writer must be joined before its state is reset. closing_ is cleared here, or a
  // new writer would end at once.
  Stop();
  piece_.reset();
  used_ = 0;
  handed_over_ = closing_ = false;
  full_.clear();
  failure_ = file_.Open(path, overwrite, durable);
  return failure_;
}

StreamedFile::Piece StreamedFile::TakePiece() {
  {
    std::lock_guard lock(mutex_);
    if (!spare_.empty()) {
      Piece piece = std::move(spare_.back());
      spare_.pop_back();
      return piece;
    }
  }
  // Block-aligned memory for unbuffered writes. kPieceSize is a multiple of the block size, as
  // aligned_alloc requires. The result is null when memory runs out.
  return Piece(static_cast<char*>(std::aligned_alloc(ReplacingFile::kBlockSize, kPieceSize)));
}

com::HRESULT StreamedFile::Write(std::string_view bytes) {
  if (com::HRESULT hr = Failure(); com::Failed(hr)) return hr;
  // An abort sticks in failure_, so Commit abandons the file.
  if (interrupt::StopRequested()) {
    std::lock_guard lock(mutex_);
    return failure_ = com::E_ABORT;
  }
  while (!bytes.empty()) {
    if (!piece_) {
      piece_ = TakePiece();
      if (!piece_) {
        std::lock_guard lock(mutex_);
        return failure_ = com::E_OUTOFMEMORY;
      }
    }
    // With used_ = 2,097,000 and 1,000 bytes, n = 152 fills the piece and hands it over; the other
    // 848 bytes start the next piece.
    const size_t n = std::min(bytes.size(), kPieceSize - used_);
    std::memcpy(piece_.get() + used_, bytes.data(), n);
    used_ += n;
    bytes.remove_prefix(n);
    if (used_ == kPieceSize) HandOver();
  }
  // Reports a failure the writer recorded during this call.
  return Failure();
}

void StreamedFile::HandOver() {
  // The thread starts only at the first full piece, so a smaller file never starts one.
  if (!writer_.joinable()) writer_ = std::thread([this] { WriteInTurn(); });
  handed_over_ = true;
  std::unique_lock lock(mutex_);
  // A failure also releases the wait, so the caller cannot block forever behind a dead writer; the
  // piece is then dropped.
  room_.wait(lock, [&] { return full_.size() < kWaitingPieces || com::Failed(failure_); });
  if (com::Succeeded(failure_)) full_.push_back(std::move(piece_));
  piece_.reset();
  used_ = 0;
  lock.unlock();
  work_.notify_one();
}

void StreamedFile::WriteInTurn() {
  std::unique_lock lock(mutex_);
  for (;;) {
    // Wakes when work is queued or when Stop sets closing_.
    work_.wait(lock, [&] { return closing_ || !full_.empty(); });
    if (full_.empty()) return;  // closing, everything written
    Piece piece = std::move(full_.front());
    full_.pop_front();
    // Writing without the lock lets Write keep filling and queueing meanwhile.
    lock.unlock();
    const com::HRESULT hr = file_.WriteBlocks(std::string_view(piece.get(), kPieceSize));
    lock.lock();
    spare_.push_back(std::move(piece));
    if (com::Failed(hr) && com::Succeeded(failure_)) failure_ = hr;
    // After a failure, the pieces still waiting are dropped.
    if (com::Failed(failure_)) full_.clear();
    // Wakes any HandOver waiting for room or for the failure.
    room_.notify_all();
  }
}

com::HRESULT StreamedFile::Commit() {
  // Once the writer is joined, failure_ and the pieces can be read without the lock.
  Stop();  // every piece handed over is written
  com::HRESULT hr = failure_;
  if (com::Succeeded(hr) && used_ > 0) {
    const std::string_view rest(piece_.get(), used_);
    // Earlier pieces went out unbuffered in whole blocks, so the tail's whole blocks go the same
    // way and only its last partial block is buffered.
    if (handed_over_) {
      // Whole blocks as the pieces before them, the tail buffered.
      const size_t blocks = used_ / ReplacingFile::kBlockSize * ReplacingFile::kBlockSize;
      hr = file_.WriteBlocks(rest.substr(0, blocks));
      if (com::Succeeded(hr)) hr = file_.Write(rest.substr(blocks));
    } else {
      hr = file_.Write(rest);
    }
  }
  piece_.reset();
  spare_.clear();
  used_ = 0;
  // Called after a failure too, so the file is abandoned.
  const com::HRESULT committed = file_.Commit();  // abandons the file after a failure
  // The first failure wins over the result of the commit.
  return failure_ = com::Failed(hr) ? hr : committed;
}

}  // namespace tabulyx::fs
