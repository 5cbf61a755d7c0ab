// The outcome of an Office engine operation: success, or a result code with
// a message that says what failed and why (the path, the name, the limit),
// ready to be shown to the user or wrapped in the caller's own message.
#pragma once
#include <string>
#include <utility>

#include "platform/com/hresult.h"

namespace tabulyx::office {

class [[nodiscard]] Status {
 public:
  // Success.
  Status() = default;
  // A failure; `code` must be a failure code (E_FAIL stands in otherwise).
  static Status Failure(com::HRESULT code, std::string message);

  bool ok() const { return code_ == com::S_OK; }
  explicit operator bool() const { return ok(); }
  com::HRESULT code() const { return code_; }
  // UTF-8; empty on success.
  const std::string& message() const { return message_; }
  // Who raised it (a macro's "Class.Routine"), when known; UTF-8.
  const std::string& source() const { return source_; }
  Status&& WithSource(std::string source) && {
    source_ = std::move(source);
    return std::move(*this);
  }

 private:
  Status(com::HRESULT code, std::string message) : code_(code), message_(std::move(message)) {}

  com::HRESULT code_ = com::S_OK;
  std::string message_;
  std::string source_;
};

// The system's text for a failure code ("The system cannot find the path
// specified."), or its number in hexadecimal when it has none.
std::string ReasonText(com::HRESULT hr);

// Returns from the calling function when `expr` yields a failure Status.
#define TABULYX_RETURN_IF_FAILED(expr)               \
  do {                                               \
    ::tabulyx::office::Status status_ = (expr);      \
    if (!status_.ok()) return status_;               \
  } while (false)

}  // namespace tabulyx::office
