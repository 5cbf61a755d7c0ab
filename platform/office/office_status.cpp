#include "platform/office/office_status.h"

namespace tabulyx::office {

Status Status::Failure(com::HRESULT code, std::string message) {
  // A failure must stay a failure, whatever code the caller mapped it to.
  if (!com::Failed(code)) code = com::E_FAIL;
  return Status(code, std::move(message));
}

}  // namespace tabulyx::office
