// Thread-local COM error information: what a failing operation leaves for its
// caller besides the result code (SetErrorInfo / GetErrorInfo).
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/com/guid.h"

namespace tabulyx::com {

struct ErrorInfo {
  Guid interface_id;        // the interface that defined the error
  std::u16string source;    // program id of the class that raised it
  std::u16string description;
  std::u16string help_file;
  std::uint32_t help_context = 0;
};

// Replaces the calling thread's current error information (null clears it).
void SetErrorInfo(std::shared_ptr<const ErrorInfo> info);

// Takes the calling thread's current error information and clears it, as
// COM's GetErrorInfo does; null when there is none.
std::shared_ptr<const ErrorInfo> GetErrorInfo();

// Reads the current error information without clearing it; null when none.
std::shared_ptr<const ErrorInfo> PeekErrorInfo();

// The exception record of a failed dispatch call (EXCEPINFO).
struct ExcepInfo {
  std::uint16_t code = 0;
  std::u16string source;
  std::u16string description;
  std::u16string help_file;
  std::uint32_t help_context = 0;
  std::int32_t scode = 0;
};

}  // namespace tabulyx::com
