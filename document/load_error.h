// Why a document could not be loaded, kept as message ids and inserts for the caller to format.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/com/hresult.h"

namespace tabulyx::framework {
class CDMFormat;
}

namespace tabulyx::document {

// The numbered messages of loading (Webwright's string table).
inline constexpr std::uint32_t kMessageItemMissing = 2017;     // item "%1" does not exist
inline constexpr std::uint32_t kMessageParseFailed = 2018;     // error while parsing the table XML: %1
inline constexpr std::uint32_t kMessageInvalidValue = 2019;    // value "%1" of attribute "%2" is invalid
inline constexpr std::uint32_t kMessageUnexpectedInput = 2021; // unexpected error while processing the input
inline constexpr std::uint32_t kMessageCannotCreate = 2024;    // cannot create object "%1"

// A message id with its inserts, not yet formatted.
struct Message {
  std::uint32_t id = 0;
  std::vector<std::u16string> inserts;
};

// A failed load. It is always reported as message 2018, whose insert is the
// formatted `cause` when the model refused the document (2017, 2019) and the
// reader's own text otherwise (not well-formed, too deep, out of memory).
struct LoadError {
  com::HRESULT code = com::E_FAIL;
  std::optional<Message> cause;
  std::u16string reader_text;
  int line = 0;    // where the reader stopped, 1-based; 0 when unknown
  int column = 0;
};

// Formats `error` into `format` as message 2018 (the cause formatted first
// with the same module and language). Never fails.
void FormatLoadError(const LoadError& error, framework::CDMFormat& format);

// Thrown by the loading handlers to refuse the document; turned into a LoadError.
struct LoadFailure {
  Message message;
};

}  // namespace tabulyx::document
