/*
 * Keeps one shared error record per thread: SetErrorInfo replaces it, GetErrorInfo hands it over
 * and clears it, and PeekErrorInfo reads it in place.
 */
#include "platform/com/error_info.h"

namespace tabulyx::com {
namespace {
thread_local std::shared_ptr<const ErrorInfo> t_current;
}

void SetErrorInfo(std::shared_ptr<const ErrorInfo> info) { t_current = std::move(info); }

std::shared_ptr<const ErrorInfo> GetErrorInfo() {
  auto info = std::move(t_current);
  t_current.reset();
  return info;
}

std::shared_ptr<const ErrorInfo> PeekErrorInfo() { return t_current; }

}  // namespace tabulyx::com
