/*
 * Appends each deal's steps in list order, without sorting them or shifting their times.
 */
#include "simulation/game/DealScript.h"

namespace tallovik {

Timeline JoinDeals(const std::vector<DealScript>& deals) {
  Timeline timeline;
  for (const DealScript& deal : deals) {
    timeline.insert(timeline.end(), deal.Steps.begin(), deal.Steps.end());
  }
  return timeline;
}

}  // namespace tallovik
