#pragma once

#include <cstdint>
#include <vector>

#include "simulation/game/Card.h"

namespace tallovik {

// One moment of the client's table, as it shows it. Every group lists its cards left to right.
struct TableState {
  // The player's own hand in the bottom band; empty between deals.
  std::vector<Card> Hand;
  // Cards of Hand shown raised above the row (the landlord's three bottom cards after the deal).
  std::vector<Card> Raised;
  // The player's own current play, shown above the hand (outside both bands the counter reads).
  std::vector<Card> OwnPlay;
  // The opponents' current plays in the play band; empty after a pass or once taken back.
  std::vector<Card> LeftPlay;
  std::vector<Card> RightPlay;
  // The three bottom cards shown face up at the top of the table once the landlord is known.
  std::vector<Card> BottomShown;

  friend bool operator==(const TableState&, const TableState&) = default;
};

// A table state shown from AtMs (virtual milliseconds) until the next step's AtMs.
struct TimedTable {
  int64_t AtMs = 0;
  TableState Table;
};

// Steps in strictly increasing AtMs; the last one stays shown.
using Timeline = std::vector<TimedTable>;

// Index of the step shown at `ms`, or -1 before the first step.
int32_t StepAt(const Timeline& timeline, int64_t ms);

}  // namespace tallovik
