#pragma once

#include <cstdint>
#include <functional>

#include "board/BoardReadout.h"
#include "board/CountBoard.h"
#include "platform/sim/SimClock.h"
#include "tracking/TickHandlers.h"

namespace tallovik {

// One change of what the board shows: the read-out before and after the tick that made it, and
// the virtual time at which that tick returned (when the window would draw the new board).
struct BoardChange {
  int64_t AtMs = 0;
  BoardReadout Before;
  BoardReadout After;
};

// Stands between a message loop and the handlers it drives: forwards both ticks and, after each,
// tells the listener when the board's read-out differs from the one after the previous tick.
// `board` is the board the handlers keep (for a tracker, its Board()); it must outlive the watch.
class BoardWatch : public TickHandlers {
 public:
  using Listener = std::function<void(const BoardChange&)>;

  BoardWatch(TickHandlers& handlers, const CountBoard& board, const SimClock& clock,
             Listener listener);

  void Timer1Timer() override;
  void Timer2Timer() override;
  bool IsTimer2Enabled() const override { return handlers_.IsTimer2Enabled(); }

  // The read-out after the last tick (the board as it was when the watch began, before any).
  const BoardReadout& Board() const { return shown_; }
  int32_t ChangeCount() const { return changes_; }

 private:
  void Compare();

  TickHandlers& handlers_;
  const CountBoard& board_;
  const SimClock& clock_;
  Listener listener_;
  BoardReadout shown_;
  int32_t changes_ = 0;
};

}  // namespace tallovik
