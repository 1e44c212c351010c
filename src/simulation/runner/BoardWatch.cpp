/*
 * Lets each tick finish in the wrapped handlers, then compares a fresh board read-out with the
 * last one kept.
 */
#include "simulation/runner/BoardWatch.h"

#include <utility>

namespace tallovik {

BoardWatch::BoardWatch(TickHandlers& handlers, const CountBoard& board, const SimClock& clock,
                       Listener listener)
    : handlers_(handlers),
      board_(board),
      clock_(clock),
      listener_(std::move(listener)),
      shown_(ReadBoard(board)) {}

void BoardWatch::Timer1Timer() {
  handlers_.Timer1Timer();
  Compare();
}

void BoardWatch::Timer2Timer() {
  handlers_.Timer2Timer();
  Compare();
}

void BoardWatch::Compare() {
  BoardReadout now = ReadBoard(board_);
  if (now == shown_)
    return;
  ++changes_;
  const BoardChange change{clock_.NowMs(), shown_, now};
  // Moved only after `change` has copied `now`; a listener calling Board() already gets the new
  // read-out.
  shown_ = std::move(now);
  if (listener_)
    listener_(change);
}

}  // namespace tallovik
