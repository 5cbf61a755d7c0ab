// Tests of the ordered parallel runner: results in order whatever the
// finishing order, stopping early, errors, and the one-thread path.
#include "platform/parallel/ordered_work.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace tabulyx::parallel {
namespace {

// The same 50 jobs run at 1, 2, 4 and 16 threads with a window of 3; the consumer must see indices
// 0 to 49 in order, each paired with its own square, even though the sleeps make job 49 finish
// long before job 0.
TEST(RunInOrder, ResultsComeInOrderWhateverOrderTheyFinishIn) {
  for (unsigned threads : {1u, 2u, 4u, 16u}) {
    SCOPED_TRACE(threads);
    std::vector<size_t> seen;
    // running counts the jobs inside the body right now; most keeps the highest count seen, so
    // parallelism can be bounded after the run.
    std::atomic<int> running{0}, most{0};
    RunInOrder<size_t>(
        50, threads,
        [&](size_t i) {
          const int now = ++running;
          // Raises most to now; a failed compare-exchange reloads m, so the loop ends as soon as
          // most is already at least now, including when another job raised it first.
          for (int m = most; now > m && !most.compare_exchange_weak(m, now);) {}
          // Early jobs take longest, so later ones finish first.
          std::this_thread::sleep_for(std::chrono::microseconds((50 - i) * 20));
          // Decrement before returning, so a job that has finished its work no longer counts as
          // running.
          --running;
          return i * i;
        },
        [&](size_t i, size_t& result) {
          // Each result must reach the consumer with the index it was computed for, not just in
          // the right position.
          EXPECT_EQ(result, i * i);
          seen.push_back(i);
          return true;
        },
        /*window=*/3);
    // ASSERT first, so the loop below never indexes past a short vector.
    ASSERT_EQ(seen.size(), 50u);
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], i);
    // The bound is min(threads, window): with 2 threads it is 2, and with 4 or 16 threads the
    // window of 3 caps it.
    EXPECT_LE(most, static_cast<int>(std::min(threads, 3u))) << "no more jobs at once than threads or window";
  }
}

// The consumer returns false on index 4 (4 < 4 fails), so indices 0 to 4 are taken and the run
// must end there, not after 1000 jobs.
TEST(RunInOrder, StoppingEndsTheRunAndStartsNoFurtherJobs) {
  std::atomic<size_t> started{0};
  std::vector<size_t> seen;
  RunInOrder<size_t>(
      1000, 2,
      [&](size_t i) {
        // Counted inside the job, so jobs that start but are never taken still show up in the
        // total.
        ++started;
        return i;
      },
      [&](size_t i, size_t&) {
        seen.push_back(i);
        return i < 4;
      });
  EXPECT_EQ(seen, (std::vector<size_t>{0, 1, 2, 3, 4}));
  // Two threads may already have begun jobs past index 4, so up to 9 starts are tolerated instead
  // of exactly 5.
  EXPECT_LE(started.load(), 5u + 4u) << "at most a window of jobs beyond the last one taken";
}

// Job 7 throws; at one thread and at three the exception must come out of RunInOrder only after
// indices 0 to 6 have been consumed.
TEST(RunInOrder, AJobsErrorReachesTheCallerInItsTurn) {
  for (unsigned threads : {1u, 3u}) {
    SCOPED_TRACE(threads);
    std::vector<size_t> seen;
    EXPECT_THROW(RunInOrder<size_t>(
                     20, threads,
                     [&](size_t i) -> size_t {
                       if (i == 7) throw std::runtime_error("job 7");
                       return i;
                     },
                     [&](size_t i, size_t&) {
                       seen.push_back(i);
                       return true;
                     }),
                 std::runtime_error);
    // Seven entries means indices 0 through 6; a later index taken would mean the error skipped
    // its turn.
    EXPECT_EQ(seen.size(), 7u) << "every job before the failing one was taken, none after";
  }
}

// With one thread every job runs on the calling thread.
TEST(RunInOrder, OneThreadRunsEverythingOnTheCaller) {
  const auto caller = std::this_thread::get_id();
  size_t taken = 0;
  RunInOrder<int>(
      5, 1,
      [&](size_t) {
        EXPECT_EQ(std::this_thread::get_id(), caller);
        return 0;
      },
      [&](size_t, int&) { return ++taken > 0; });
  EXPECT_EQ(taken, 5u);
  // Zero jobs with four threads must just return; the callbacks hold no checks, so only completion
  // is tested.
  RunInOrder<int>(0, 4, [](size_t) { return 0; }, [](size_t, int&) { return true; });
}

}  // namespace
}  // namespace tabulyx::parallel
