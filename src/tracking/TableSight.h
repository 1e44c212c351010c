#pragma once

#include <cstdint>

namespace tallovik {

// What the counter sees of the table, as a player is told it.
enum class TableSight {
  NoTable,         // no table window under the probe point nor anywhere else
  WaitingForDeal,  // a table is found; no hand is counted yet
  JoinedMidDeal,   // the table shows a hand row that is not a dealt hand: counting from the next
  Counting,        // the deal's hand is counted and the table can be read
  Covered,         // the deal's table is covered, hidden or not of a table's size: no plays read
  BoardRestarted,  // counts would have made an impossible board: waiting for the next deal
};

// Where a window lies under the probe point without a table's size: that size, in the window's
// own pixels (0 x 0 when no window lies there, or it has a table's size).
struct ProbeWindowSize {
  int64_t Width = 0;
  int64_t Height = 0;
  friend bool operator==(const ProbeWindowSize&, const ProbeWindowSize&) = default;
};

}  // namespace tallovik
