// The process clipboard: one lock guards the open flag, the data and the
// registered formats.
#include "platform/clipboard/clipboard.h"

#include "platform/com/bstr.h"

namespace tabulyx::clipboard {

// A moved-from session holds null and closes nothing, so the clipboard is closed once per Open.
Session::~Session() {
  if (board_) board_->Close();
}

Session::Session(Session&& other) noexcept : board_(other.board_) { other.board_ = nullptr; }

void Session::Empty() {
  // Data calls need a session that has not been moved from, since they go through `board_`.
  std::lock_guard lock(board_->mutex_);
  board_->data_.clear();
}

void Session::SetData(FormatId format, std::string data) {
  std::lock_guard lock(board_->mutex_);
  board_->data_[format] = std::move(data);
}

std::optional<std::string> Session::GetData(FormatId format) const {
  std::lock_guard lock(board_->mutex_);
  auto it = board_->data_.find(format);
  if (it == board_->data_.end()) return std::nullopt;
  return it->second;
}

std::optional<Session> Clipboard::Open() {
  std::lock_guard lock(mutex_);
  // The check and the set happen under one lock, so two racing callers cannot both get a session.
  if (open_) return std::nullopt;
  open_ = true;
  return Session(this);
}

void Clipboard::Close() {
  std::lock_guard lock(mutex_);
  open_ = false;
}

FormatId Clipboard::RegisterFormat(std::u16string_view name) {
  if (name.empty()) return 0;
  std::lock_guard lock(mutex_);
  auto [it, added] = formats_.try_emplace(com::AsciiLowered(name), 0);
  // Ids follow first registration: the first name gets kFirstRegisteredFormat, and the second gets
  // one more. A repeat name, in any ASCII case, finds its entry and keeps its id. Only A–Z are
  // lowered, so other letters must match exactly.
  if (added) it->second = kFirstRegisteredFormat + static_cast<FormatId>(formats_.size() - 1);
  return it->second;
}

Clipboard& ProcessClipboard() {
  // A function-local static, created on first use; its construction is thread-safe in C++11 and
  // later.
  static Clipboard board;
  return board;
}

}  // namespace tabulyx::clipboard
