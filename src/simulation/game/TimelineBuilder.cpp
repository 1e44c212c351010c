/*
 * Keeps a working table and a clock, and turns each change into a timed snapshot. The methods that
 * change the table edit the working copy and end in Record, which compares it with the last step.
 * Wait alone moves the clock, so changes chained without a Wait between them share one time.
 */
#include "simulation/game/TimelineBuilder.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace tallovik {
namespace {

std::vector<Card>& PlayOf(TableState& table, Side seat) {
  switch (seat) {
    case Side::Left:
      return table.LeftPlay;
    case Side::Right:
      return table.RightPlay;
    case Side::Own:
      break;
  }
  return table.OwnPlay;
}

}  // namespace

TimelineBuilder::TimelineBuilder(int64_t startMs) : nowMs_(startMs) {
  // With no steps yet, this stores the empty table as the first step.
  Record();
}

TimelineBuilder& TimelineBuilder::Wait(int64_t milliseconds) {
  // Time only moves on, and stops at the end of the 64-bit range.
  nowMs_ += std::clamp<int64_t>(milliseconds, 0, std::numeric_limits<int64_t>::max() - nowMs_);
  return *this;
}

TimelineBuilder& TimelineBuilder::Record() {
  // A change that leaves the table as it was adds no step.
  if (!steps_.empty() && steps_.back().Table == table_)
    return *this;
  // Same time as the last step: TakeBack then PlayBy at 500 ms leave one step, keeping AtMs
  // strictly increasing.
  if (!steps_.empty() && steps_.back().AtMs == nowMs_) {
    steps_.back().Table = table_;
  } else {
    steps_.push_back(TimedTable{nowMs_, table_});
  }
  return *this;
}

TimelineBuilder& TimelineBuilder::Show(TableState table) {
  table_ = std::move(table);
  return Record();
}

TimelineBuilder& TimelineBuilder::ShowHand(std::vector<Card> hand) {
  SortForDisplay(hand);
  table_.Hand = std::move(hand);
  table_.Raised.clear();
  return Record();
}

TimelineBuilder& TimelineBuilder::RaiseBottom(const std::vector<Card>& bottom) {
  // The cards go into both lists: Raised marks cards of Hand, so LowerBottom only has to clear it.
  table_.Hand.insert(table_.Hand.end(), bottom.begin(), bottom.end());
  SortForDisplay(table_.Hand);
  table_.Raised = bottom;
  SortForDisplay(table_.Raised);
  return Record();
}

TimelineBuilder& TimelineBuilder::LowerBottom() {
  table_.Raised.clear();
  return Record();
}

TimelineBuilder& TimelineBuilder::ShowBottomCards(std::vector<Card> bottom) {
  table_.BottomShown = std::move(bottom);
  return Record();
}

TimelineBuilder& TimelineBuilder::PlayBy(Side seat, std::vector<Card> cards) {
  SortForDisplay(cards);
  if (seat == Side::Own) {
    RemoveCards(table_.Hand, cards);
    // A raised card that is played must leave Raised too, or it would name a card no longer in
    // Hand.
    RemoveCards(table_.Raised, cards);
  }
  PlayOf(table_, seat) = std::move(cards);
  return Record();
}

TimelineBuilder& TimelineBuilder::TakeBack(Side seat) {
  PlayOf(table_, seat).clear();
  return Record();
}

TimelineBuilder& TimelineBuilder::ClearTable() {
  table_ = TableState{};
  return Record();
}

}  // namespace tallovik
