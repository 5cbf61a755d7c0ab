/*
 * Keeps one LCID per thread, starting at LOCALE_SYSTEM_DEFAULT, read and replaced without locking.
 */
#include "platform/com/thread_locale.h"

namespace tabulyx::com {
namespace {
thread_local LCID t_locale = LOCALE_SYSTEM_DEFAULT;
}

LCID GetThreadLocale() { return t_locale; }
void SetThreadLocale(LCID lcid) { t_locale = lcid; }

}  // namespace tabulyx::com
