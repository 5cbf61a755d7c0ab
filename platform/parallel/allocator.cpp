#include "platform/parallel/allocator.h"

#include <dlfcn.h>

#include <atomic>

namespace tabulyx::parallel {
namespace {

// -1: not looked at yet; 0 or 1 once found or assumed.
std::atomic<int> scales{-1};

}  // namespace

bool AllocatorScalesAcrossThreads() {
  int known = scales.load(std::memory_order_relaxed);
  if (known < 0) {
    // The allocator is the host's choice: look for it in the process rather
    // than link it into a library.
    known = dlsym(RTLD_DEFAULT, "mi_version") != nullptr ? 1 : 0;
    scales.store(known, std::memory_order_relaxed);
  }
  return known == 1;
}

void AssumeAllocatorScalesAcrossThreads(bool scales_across) { scales.store(scales_across ? 1 : 0); }

}  // namespace tabulyx::parallel
