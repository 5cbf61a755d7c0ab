/*
 * A process-wide atomic counter that LockModule and UnlockModule raise and lower and
 * ModuleLockCount reads.
 */
#include "platform/chart/module_lock.h"

#include <atomic>

namespace tabulyx::chart {
namespace {

std::atomic<long> g_locks{0};

}  // namespace

void LockModule() { ++g_locks; }
void UnlockModule() { --g_locks; }
long ModuleLockCount() { return g_locks.load(); }

}  // namespace tabulyx::chart
