#pragma once

#include <cstdint>
#include <functional>

#include "simulation/soak/Soak.h"

namespace tallovik {

// How far a soak has come, as the workers report it.
struct SoakProgress {
  int32_t DealsDone = 0;
  int32_t DealsAll = 0;
  int32_t Unexplained = 0;
};

// Runs the soak's seeds on `jobs` threads, each seed on one thread start to end, and joins their
// reports in seed order: the result is the same for every number of jobs. `onProgress` is called
// on the calling thread about every `progressEveryMs` while the workers run, and once at the end.
SoakReport RunSoakInParallel(const SoakOptions& options, int32_t jobs, int32_t progressEveryMs,
                             const std::function<void(const SoakProgress&)>& onProgress);

}  // namespace tallovik
