// The process's one clipboard, standing in for the system clipboard: formats
// registered by name, and data that a holder puts on it or reads from it
// while it has the clipboard open. Only one holder has it open at a time; a
// second open fails instead of waiting, as OpenClipboard does. Thread-safe.
#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace tabulyx::clipboard {

using FormatId = std::uint32_t;

// The first id handed out to a registered format (RegisterClipboardFormat).
constexpr FormatId kFirstRegisteredFormat = 0xC000;

class Clipboard;

// An open clipboard: the holder's access, closed when the session ends.
class Session {
 public:
  ~Session();
  Session(Session&& other) noexcept;
  Session& operator=(Session&&) = delete;
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Removes all data (EmptyClipboard).
  void Empty();
  // Puts `data` on the clipboard under `format`, replacing what that format
  // held (SetClipboardData); the bytes are the clipboard's from now on.
  void SetData(FormatId format, std::string data);
  // The bytes held under `format`; nullopt when it holds none.
  std::optional<std::string> GetData(FormatId format) const;

 private:
  friend class Clipboard;
  explicit Session(Clipboard* board) : board_(board) {}
  Clipboard* board_;
};

class Clipboard {
 public:
  Clipboard() = default;
  Clipboard(const Clipboard&) = delete;
  Clipboard& operator=(const Clipboard&) = delete;

  // Opens the clipboard for the caller; nullopt while another session holds
  // it open. Never blocks.
  std::optional<Session> Open();

  // The id of a format by name, the same for every call with that name
  // (letter case ignored, as Windows does) for the life of the clipboard;
  // 0 for an empty name.
  FormatId RegisterFormat(std::u16string_view name);

 private:
  friend class Session;
  void Close();

  std::mutex mutex_;
  bool open_ = false;
  std::map<FormatId, std::string> data_;
  std::map<std::u16string, FormatId> formats_;  // lower-case name -> id
};

// The clipboard of this process, shared by the export objects and the
// Office engine.
Clipboard& ProcessClipboard();

}  // namespace tabulyx::clipboard
