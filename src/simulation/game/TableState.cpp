/*
 * Finds the step on show by binary search over rising times.
 */
#include "simulation/game/TableState.h"

#include <algorithm>

namespace tallovik {

int32_t StepAt(const Timeline& timeline, int64_t ms) {
  const auto after = std::upper_bound(timeline.begin(), timeline.end(), ms,
                                      [](int64_t t, const TimedTable& s) { return t < s.AtMs; });
  // Steps at 0 and 500: ms 500 gives 1.
  return static_cast<int32_t>(after - timeline.begin()) - 1;
}

}  // namespace tallovik
