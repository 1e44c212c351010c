/*
 * Spreads numbered tasks over threads that draw from one shared counter, while the calling thread
 * waits, reports progress and finally joins them.
 */
#include "simulation/soak/ParallelRuns.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace tallovik {

void RunInParallel(size_t count, int32_t jobs, int32_t progressEveryMs,
                   const std::function<void(size_t task)>& work,
                   const std::function<void()>& onProgress) {
  std::atomic<size_t> next{0};
  std::mutex mutex;
  std::condition_variable finished;
  // 8 jobs for 3 tasks give 3 workers; a count of 0 still gives one, which finds no task.
  int32_t workersLeft =
      std::clamp<int32_t>(jobs, 1, static_cast<int32_t>(std::max<size_t>(count, 1)));
  const auto worker = [&] {
    for (size_t task = next++; task < count; task = next++)
      work(task);
    const std::lock_guard<std::mutex> lock(mutex);
    --workersLeft;
    finished.notify_all();
  };
  std::vector<std::thread> workers;
  // Counts down a copy, as workers already started may be lowering workersLeft.
  for (int32_t j = workersLeft; j > 0; --j)
    workers.emplace_back(worker);
  {
    std::unique_lock<std::mutex> lock(mutex);
    while (!finished.wait_for(lock, std::chrono::milliseconds(progressEveryMs),
                              [&] { return workersLeft == 0; })) {
      // Workers can finish during the callback; a notification missed here is harmless, since
      // wait_for tests workersLeft before sleeping again.
      lock.unlock();
      if (onProgress)
        onProgress();
      lock.lock();
    }
  }
  // At zero the last worker may still be using the mutex and condition variable, so both must
  // outlive the joins.
  for (std::thread& thread : workers)
    thread.join();
  if (onProgress)
    onProgress();
}

}  // namespace tallovik
