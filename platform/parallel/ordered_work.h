// Numbered jobs run on worker threads, their results taken in order on the
// calling thread. Output that must come out in document order (the tables
// of a page, the parts of a package) is prepared in parallel this way while
// the writing itself stays sequential, and with a bounded number of results
// held at once, memory stays bounded however many jobs there are.
//
//   RunInOrder<std::string>(tables.size(), WorkerThreads(),
//       [&](size_t i) { return Render(tables[i]); },          // any thread
//       [&](size_t i, std::string& bytes) { return Write(bytes); });  // in order
#pragma once
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace tabulyx::parallel {

// The number of threads worth using for work that keeps every core busy:
// the processor count, or TABULYX_THREADS when set (1 runs everything on
// the calling thread).
unsigned WorkerThreads();

// Runs produce(i) for each i below `count` on up to `threads` threads and
// hands each result to consume(i, result) on the calling thread, in order of
// i. At most `window` results wait to be consumed (0: twice the threads).
// consume returning false ends the run: no job starts after that, and
// results of jobs already started are dropped. An exception thrown by
// produce(i) is thrown again on the calling thread when i's turn comes.
// With one thread (or one job) everything runs on the calling thread.
template <class Result>
void RunInOrder(size_t count, unsigned threads, const std::function<Result(size_t)>& produce,
                const std::function<bool(size_t, Result&)>& consume, size_t window = 0) {
  if (threads <= 1 || count <= 1) {
    for (size_t i = 0; i < count; ++i) {
      Result result = produce(i);
      if (!consume(i, result)) return;
    }
    return;
  }
  if (threads > count) threads = static_cast<unsigned>(count);
  if (window == 0) window = 2 * size_t{threads};

  struct Slot {
    std::optional<Result> result;
    std::exception_ptr error;
    bool done = false;
  };
  std::vector<Slot> slots(window);
  std::mutex mutex;
  std::condition_variable work_ready, result_ready;
  size_t next = 0;      // the next job to start
  size_t consumed = 0;  // jobs handed to consume (or dropped)
  bool stop = false;

  auto worker = [&] {
    for (;;) {
      size_t i;
      {
        std::unique_lock lock(mutex);
        work_ready.wait(lock, [&] { return stop || next >= count || next < consumed + window; });
        if (stop || next >= count) return;
        i = next++;
      }
      Slot done;
      try {
        done.result.emplace(produce(i));
      } catch (...) {
        done.error = std::current_exception();
      }
      done.done = true;
      {
        std::lock_guard lock(mutex);
        slots[i % window] = std::move(done);
      }
      result_ready.notify_all();
    }
  };
  std::vector<std::thread> pool;
  pool.reserve(threads);
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);

  std::exception_ptr error;
  for (size_t i = 0; i < count; ++i) {
    Slot slot;
    {
      std::unique_lock lock(mutex);
      result_ready.wait(lock, [&] { return slots[i % window].done; });
      slot = std::move(slots[i % window]);
      slots[i % window] = Slot{};
    }
    bool go_on = false;
    if (slot.error) {
      error = slot.error;
    } else {
      try {
        go_on = consume(i, *slot.result);
      } catch (...) {
        error = std::current_exception();
      }
    }
    {
      std::lock_guard lock(mutex);
      consumed = i + 1;
      if (!go_on) stop = true;
    }
    work_ready.notify_all();
    if (!go_on) break;
  }
  {
    std::lock_guard lock(mutex);
    stop = true;
  }
  work_ready.notify_all();
  for (std::thread& t : pool) t.join();
  if (error) std::rethrow_exception(error);
}

}  // namespace tabulyx::parallel
