/*
 * Worker threads take seed indexes from one atomic counter and write each report into the slot of
 * its index, so the slots need no lock. The calling thread meanwhile wakes at the interval and
 * passes on the atomic totals; the mutex guards only the number of workers still running. After
 * the joins it adds up the slots by index, whichever thread was first.
 */
#include "ParallelSoak.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "recognition/CardPictures.h"

namespace tallovik {

SoakReport RunSoakInParallel(const SoakOptions& options, int32_t jobs, int32_t progressEveryMs,
                             const std::function<void(const SoakProgress&)>& onProgress) {
  const CardPictures pictures = MakeCardPictures();  // read-only, shared by every worker
  const size_t seeds = static_cast<size_t>(std::max(options.Seeds, 0));
  std::vector<SoakReport> reports(seeds);
  std::atomic<size_t> nextSeed{0};
  std::atomic<int32_t> dealsDone{0};
  std::atomic<int32_t> unexplained{0};
  std::mutex mutex;
  std::condition_variable finished;
  // Never more workers than seeds, and at least one: 8 jobs for 3 seeds start 3 threads.
  int32_t workersLeft =
      std::clamp<int32_t>(jobs, 1, static_cast<int32_t>(std::max<size_t>(seeds, 1)));

  auto work = [&] {
    for (size_t s = nextSeed++; s < seeds; s = nextSeed++) {
      reports[s] = SoakSeed(options, options.FirstSeed + s, pictures);
      dealsDone += reports[s].Deals;
      unexplained += reports[s].Unexplained;
    }
    const std::lock_guard<std::mutex> lock(mutex);
    --workersLeft;
    finished.notify_all();
  };
  std::vector<std::thread> workers;
  // Reads workersLeft once, before any thread exists that could lower it.
  for (int32_t j = workersLeft; j > 0; --j)
    workers.emplace_back(work);

  const auto progress = [&] {
    onProgress(
        SoakProgress{dealsDone.load(), options.Seeds * options.DealsPerSeed, unexplained.load()});
  };
  {
    std::unique_lock<std::mutex> lock(mutex);
    while (!finished.wait_for(lock, std::chrono::milliseconds(progressEveryMs),
                              [&] { return workersLeft == 0; })) {
      // Unlocked during the callback, so a slow one does not hold up a worker that is finishing.
      lock.unlock();
      progress();
      lock.lock();
    }
  }
  for (std::thread& worker : workers)
    worker.join();
  progress();

  SoakReport report;
  for (const SoakReport& seedReport : reports)
    report.Add(seedReport);
  return report;
}

}  // namespace tallovik
