/*
 * Spreads a soak's seeds over worker threads, each seed's report going into a slot of its own, and
 * adds the slots up in seed order afterwards. Two atomic counters carry the running totals to the
 * progress callback meanwhile.
 */
#include "ParallelSoak.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "recognition/CardPictures.h"
#include "simulation/soak/ParallelRuns.h"

namespace tallovik {

SoakReport RunSoakInParallel(const SoakOptions& options, int32_t jobs, int32_t progressEveryMs,
                             const std::function<void(const SoakProgress&)>& onProgress) {
  const CardPictures pictures = MakeCardPictures();  // read-only, shared by every worker
  // A negative count becomes 0 here; cast straight to size_t it would ask for an enormous vector.
  const size_t seeds = static_cast<size_t>(std::max(options.Seeds, 0));
  std::vector<SoakReport> reports(seeds);
  std::atomic<int32_t> dealsDone{0};
  std::atomic<int32_t> unexplained{0};
  RunInParallel(
      seeds, jobs, progressEveryMs,
      [&](size_t s) {
        reports[s] = SoakSeed(options, options.FirstSeed + s, pictures);
        dealsDone += reports[s].Deals;
        unexplained += reports[s].Unexplained;
      },
      [&] {
        onProgress(SoakProgress{dealsDone.load(), options.Seeds * options.DealsPerSeed,
                                unexplained.load()});
      });
  SoakReport report;
  for (const SoakReport& seedReport : reports)
    report.Add(seedReport);
  return report;
}

}  // namespace tallovik
