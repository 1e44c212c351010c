/*
 * Turns one run into a GoogleTest result: a differing step is reported first, and only a run
 * without differences is held to the minimum share of compared steps.
 */
#include "support/StepAsserts.h"

#include "simulation/runner/StepCheck.h"

namespace tallovik::testing {

::testing::AssertionResult ReadsAsExpected(TableRunner& runner, TickHandlers& handlers,
                                           const CountBoard& board, const Timeline& timeline,
                                           const std::vector<BoardReadout>& expected,
                                           int32_t minimumComparedPercent) {
  const StepCheck check = RunAndCompare(runner, handlers, board, expected);
  if (!check.AllEqual())
    return ::testing::AssertionFailure() << FirstDifferenceText(check, timeline, expected);
  // Multiplied out in 64 bits, so nothing is rounded or overflows: for 50 percent of 200 steps, 99
  // compared gives 9900 < 10000 and fails; 100 passes.
  if (int64_t{check.Compared} * 100 < int64_t{runner.FrameCount()} * minimumComparedPercent) {
    return ::testing::AssertionFailure()
           << "compared only " << check.Compared << " of " << runner.FrameCount() << " steps";
  }
  return ::testing::AssertionSuccess();
}

}  // namespace tallovik::testing
