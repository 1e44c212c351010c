#pragma once

#include <cstdint>
#include <vector>

#include "simulation/game/Card.h"
#include "simulation/game/DealScript.h"
#include "simulation/game/TableState.h"

namespace tallovik {

// Writes a timeline the way a deal unfolds: each change is recorded as a new step at the current
// time, and Wait moves the time on. Two changes at the same time make one step, and a change that
// leaves the table as it was makes none. Groups of cards
// are put in the client's display order.
//
//   TimelineBuilder b;                     // an empty table at 0 ms
//   b.Wait(500).ShowHand(hand);            // the hand, from 500 ms
//   b.Wait(2000).RaiseBottom(bottom);      // the landlord's 20 cards, three raised
//   b.Wait(1500).LowerBottom().Wait(1000).PlayBy(Side::Right, {...});
class TimelineBuilder {
 public:
  explicit TimelineBuilder(int64_t startMs = 0);

  TimelineBuilder& Wait(int64_t milliseconds);
  int64_t NowMs() const { return nowMs_; }
  const TableState& Table() const { return table_; }

  // Replaces the whole table.
  TimelineBuilder& Show(TableState table);
  TimelineBuilder& ShowHand(std::vector<Card> hand);
  // The bottom cards join the hand, raised; LowerBottom puts them in the row.
  TimelineBuilder& RaiseBottom(const std::vector<Card>& bottom);
  TimelineBuilder& LowerBottom();
  TimelineBuilder& ShowBottomCards(std::vector<Card> bottom);
  // A play by a seat: the player's own play also leaves the hand. An earlier play of that seat
  // is replaced.
  TimelineBuilder& PlayBy(Side seat, std::vector<Card> cards);
  // The seat's play is taken off the table (its turn has come round again, or it passed).
  TimelineBuilder& TakeBack(Side seat);
  // Everything off the table, the hand included.
  TimelineBuilder& ClearTable();

  Timeline Build() const { return steps_; }

 private:
  TimelineBuilder& Record();

  int64_t nowMs_;
  TableState table_;
  Timeline steps_;
};

}  // namespace tallovik
