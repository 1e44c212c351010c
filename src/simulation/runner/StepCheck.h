#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/BoardReadout.h"
#include "board/CountBoard.h"
#include "simulation/game/TableState.h"
#include "simulation/runner/TableRunner.h"
#include "tracking/TickHandlers.h"

namespace tallovik {

// What a board showed at the end of every step of a run, held against the board expected there.
struct StepCheck {
  // Per step, the board at the step's end; nothing for a step the run passed over (a handler's
  // sleep carried the clock past it).
  std::vector<std::optional<BoardReadout>> Boards;
  int32_t Compared = 0;
  int32_t Differing = 0;
  int32_t FirstDifferent = -1;  // the first step whose board differed; -1 when none did

  bool AllEqual() const { return Differing == 0; }
  // The last step of `first` .. `last` that the run stopped in, or -1.
  int32_t LastReached(size_t first, size_t last) const;
};

// Runs the runner's whole feed through `handlers` (a tracker, or anything that drives one) and
// reads `board` (the board they keep) at the end of every step the run stops in. `expected`
// holds one board per step of the feed.
StepCheck RunAndCompare(TableRunner& runner, TickHandlers& handlers, const CountBoard& board,
                        const std::vector<BoardReadout>& expected);

// The first differing step, what the table showed there, the board and the expected one; empty
// when every step compared equal.
std::string FirstDifferenceText(const StepCheck& check, const Timeline& timeline,
                                const std::vector<BoardReadout>& expected);

}  // namespace tallovik
