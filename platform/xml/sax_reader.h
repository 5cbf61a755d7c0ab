// Event-driven XML reading over libxml2's SAX2 parser (the stand-in for the
// MSXML SAX reader). A document is read in one pass and reported to a
// content handler in document order; nothing is kept.
//
// Parsing is as safe as the DOM's: no DTD is loaded, no external entity is
// read (a reference to one adds nothing), nothing goes to the network, the
// text that internal entities may add is bounded, and elements nested deeper
// than the DOM allows (256 levels) are a fatal error.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/hresult.h"

namespace tabulyx::xml {

struct SaxSession;

// The attributes of one start tag, in document order. Only valid during the
// StartElement call that receives it.
class SaxAttributes {
 public:
  size_t Count() const { return items_.size(); }
  // Local name (without prefix) / value of the i-th attribute; empty past the end.
  std::u16string_view LocalName(size_t i) const;
  std::u16string_view Value(size_t i) const;
  // The same as the parser read them, in UTF-8: no conversion at all.
  std::string_view LocalNameUtf8(size_t i) const { return i < items_.size() ? items_[i].name : std::string_view(); }
  std::string_view ValueUtf8(size_t i) const { return i < items_.size() ? items_[i].value : std::string_view(); }
  // Position of the first attribute with this local name (case-sensitive);
  // nullopt when there is none.
  std::optional<size_t> IndexOf(std::u16string_view local_name) const;
  // Value of the first attribute with this local name; nullopt when absent.
  std::optional<std::u16string_view> Find(std::u16string_view local_name) const;

 private:
  friend struct SaxSession;
  static constexpr size_t kNotWide = static_cast<size_t>(-1);
  struct Item {
    std::string_view name, value;  // the parser's UTF-8
    // Where the UTF-16 forms stand in wide_, once asked for.
    size_t name_at = kNotWide, name_size = 0, value_at = kNotWide, value_size = 0;
  };
  // Most handlers read a few attributes, and some elements carry thousands:
  // texts are widened only when asked for in UTF-16, into a buffer reserved
  // for all of them so that views handed out earlier stay valid.
  std::u16string_view Widened(std::string_view utf8, size_t& at, size_t& size) const;
  mutable std::u16string wide_;
  mutable std::vector<Item> items_;
};

// Receives the events of a parse. A failure code from any method stops the
// parse; Parse then returns that code.
class SaxContentHandler {
 public:
  virtual ~SaxContentHandler() = default;
  virtual com::HRESULT StartElement(std::u16string_view local_name, const SaxAttributes& attributes) = 0;
  virtual com::HRESULT EndElement(std::u16string_view local_name) = 0;
  // Character data (CDATA sections included); the text of one element may
  // arrive in several chunks.
  virtual com::HRESULT Characters(std::u16string_view text) = 0;
};

// What went wrong in a parse.
struct SaxError {
  com::HRESULT code = com::S_OK;
  std::u16string description;  // e.g. "Opening and ending tag mismatch: a line 1 and b"
  int line = 0;                // 1-based; 0 when unknown
  int column = 0;
};

class SaxErrorHandler {
 public:
  virtual ~SaxErrorHandler() = default;
  // Called once when a parse fails: the text is not well-formed, a limit
  // was exceeded, or a content handler stopped the parse (then `code` is
  // the handler's failure). No event follows it.
  virtual void FatalError(const SaxError& error) = 0;
};

class SaxReader {
 public:
  // Handlers are not owned; null means the events (or errors) are dropped,
  // which makes Parse a well-formedness check.
  void SetContentHandler(SaxContentHandler* handler) { content_ = handler; }
  void SetErrorHandler(SaxErrorHandler* handler) { errors_ = handler; }

  // Parses a whole document held as text; its encoding declaration, if any,
  // is ignored. Returns S_OK, the failure code of a content handler that
  // stopped the parse, E_FAIL when the text is not well-formed XML, or
  // E_OUTOFMEMORY. The reader can be used again afterwards.
  com::HRESULT Parse(std::u16string_view text);
  com::HRESULT ParseUtf8(std::string_view text);

  // The failure of the last parse (code S_OK after a success).
  const SaxError& last_error() const { return last_error_; }

 private:
  com::HRESULT Finish(SaxSession& session, int text_start);

  SaxContentHandler* content_ = nullptr;
  SaxErrorHandler* errors_ = nullptr;
  SaxError last_error_;
};

}  // namespace tabulyx::xml
