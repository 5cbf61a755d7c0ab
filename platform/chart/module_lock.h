// The chart module's lock count: live chart objects and LockServer calls
// keep the library loaded (DllCanUnloadNow answers S_FALSE while it is not
// zero).
#pragma once

namespace tabulyx::chart {

void LockModule();
void UnlockModule();
long ModuleLockCount();

// Holds the lock for its own life.
class ModuleLockHolder {
 public:
  ModuleLockHolder() { LockModule(); }
  ~ModuleLockHolder() { UnlockModule(); }
  ModuleLockHolder(const ModuleLockHolder&) = delete;
  ModuleLockHolder& operator=(const ModuleLockHolder&) = delete;
};

}  // namespace tabulyx::chart
