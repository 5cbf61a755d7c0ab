/*
 * Picks the worker thread count: a valid TABULYX_THREADS capped at 64, otherwise the core count
 * capped at 16, or 1 when the count is unknown.
 */
#include <cstdlib>
#include <string>

#include "platform/parallel/ordered_work.h"

namespace tabulyx::parallel {

unsigned WorkerThreads() {
  if (const char* setting = std::getenv("TABULYX_THREADS"); setting && *setting) {
    char* end = nullptr;
    const unsigned long n = std::strtoul(setting, &end, 10);
    if (end && *end == '\0' && n >= 1) return n > 64 ? 64u : static_cast<unsigned>(n);
  }
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1u : (cores > 16 ? 16u : cores);
}

}  // namespace tabulyx::parallel
