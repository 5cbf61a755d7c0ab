// A failure of the Office engine (a document that cannot be made, saved or
// run) as the cause a deliverable's message carries.
#pragma once
#include <memory>

#include "framework/messages/dm_format.h"
#include "platform/com/bstr.h"
#include "platform/com/error_info.h"
#include "platform/office/office_status.h"

namespace tabulyx::deliverables {

inline framework::CDMComError EngineFailure(const office::Status& status) {
  auto info = std::make_shared<com::ErrorInfo>();
  info->description = com::Widen(status.message());
  return framework::CDMComError(status.code(), info);
}

}  // namespace tabulyx::deliverables
