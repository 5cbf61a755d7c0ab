#include "platform/office/office_status.h"

#include <cstdio>

#include "platform/com/bstr.h"

namespace tabulyx::office {

Status Status::Failure(com::HRESULT code, std::string message) {
  // A failure must stay a failure, whatever code the caller mapped it to.
  if (!com::Failed(code)) code = com::E_FAIL;
  return Status(code, std::move(message));
}

std::string ReasonText(com::HRESULT hr) {
  if (const char16_t* text = com::SystemMessageText(hr); text && *text) return com::Narrow(text);
  char number[32];
  std::snprintf(number, sizeof number, "error 0x%08X", static_cast<unsigned>(hr));
  return number;
}

}  // namespace tabulyx::office
