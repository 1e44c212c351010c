#include "tracking/DealState.h"

namespace tallovik {

// One value assignment, so that no field can be forgotten.
void ResetDeal(DealState& deal) {
  DealState cleared;
  cleared.DealArmed = false;
  deal = cleared;
}

}  // namespace tallovik
