// The thread locale (GetThreadLocale / SetThreadLocale): a per-thread LCID,
// the system default (2048) until a thread sets another.
#pragma once
#include "platform/com/variant.h"

namespace tabulyx::com {

LCID GetThreadLocale();
// Sets the calling thread's locale; never fails.
void SetThreadLocale(LCID lcid);

// Sets the thread locale for a scope and restores the previous one.
class ScopedThreadLocale {
 public:
  explicit ScopedThreadLocale(LCID lcid) : saved_(GetThreadLocale()) { SetThreadLocale(lcid); }
  ~ScopedThreadLocale() { SetThreadLocale(saved_); }
  ScopedThreadLocale(const ScopedThreadLocale&) = delete;
  ScopedThreadLocale& operator=(const ScopedThreadLocale&) = delete;

 private:
  LCID saved_;
};

}  // namespace tabulyx::com
