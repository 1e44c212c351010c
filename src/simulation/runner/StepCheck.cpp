/*
 * Runs a simulated table to its end, keeping the board shown at each step the run stops in and
 * counting mismatches with the expected boards, then words the first mismatch as text.
 */
#include "simulation/runner/StepCheck.h"

#include <algorithm>

namespace tallovik {

int32_t StepCheck::LastReached(size_t first, size_t last) const {
  // `i` is one past the step tested, so the unsigned index never drops below zero; with 5 boards,
  // 2 .. 9 tests steps 4, 3, 2.
  for (size_t i = std::min(last + 1, Boards.size()); i > first; --i) {
    if (Boards[i - 1])
      return static_cast<int32_t>(i - 1);
  }
  return -1;
}

StepCheck RunAndCompare(TableRunner& runner, TickHandlers& handlers, const CountBoard& board,
                        const std::vector<BoardReadout>& expected) {
  StepCheck check;
  check.Boards.resize(static_cast<size_t>(runner.FrameCount()));
  runner.RunFrames(handlers, [&](int32_t frame) {
    const size_t step = static_cast<size_t>(frame);
    const BoardReadout now = ReadBoard(board);
    ++check.Compared;
    // A step with no expected board counts as differing.
    if (step >= expected.size() || now != expected[step]) {
      if (check.Differing++ == 0)
        check.FirstDifferent = frame;
    }
    check.Boards[step] = now;
  });
  return check;
}

std::string FirstDifferenceText(const StepCheck& check, const Timeline& timeline,
                                const std::vector<BoardReadout>& expected) {
  if (check.FirstDifferent < 0)
    return {};
  const size_t step = static_cast<size_t>(check.FirstDifferent);
  std::string text = "step " + std::to_string(step);
  if (step < timeline.size()) {
    const TableState& t = timeline[step].Table;
    text += " at " + std::to_string(timeline[step].AtMs) + " ms (hand " + CardNames(t.Hand) +
            "; left " + CardNames(t.LeftPlay) + "; right " + CardNames(t.RightPlay) + ")";
  }
  // The callback that sets FirstDifferent also fills this entry, so it holds a board.
  text += "\n  board " + BoardReadoutText(*check.Boards[step]);
  if (step < expected.size())
    text += "\n  truth " + BoardReadoutText(expected[step]);
  return text;
}

}  // namespace tallovik
