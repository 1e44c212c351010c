#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "board/BoardReadout.h"
#include "board/CountBoard.h"
#include "simulation/game/TableState.h"
#include "simulation/runner/TableRunner.h"
#include "tracking/TickHandlers.h"

namespace tallovik::testing {

// Runs the runner's whole feed (the steps of `timeline`) through `handlers` and holds `board` at
// the end of every step against `expected` (one board per step). Fails naming the first differing
// step, or when the run stopped in fewer than `minimumComparedPercent` of the steps (where the
// steps are long enough to stop in, a check that compared next to nothing proves nothing).
::testing::AssertionResult ReadsAsExpected(TableRunner& runner, TickHandlers& handlers,
                                           const CountBoard& board, const Timeline& timeline,
                                           const std::vector<BoardReadout>& expected,
                                           int32_t minimumComparedPercent = 0);

}  // namespace tallovik::testing
