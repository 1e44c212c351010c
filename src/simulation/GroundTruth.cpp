/*
 * Follows a table step by step and keeps two boards: board_ is what a counter bound by the
 * counting rules shows, tableTruth_ is what was really played. When a rule makes the first miss
 * something, a note is added to say which. The steps must come in order, because each is compared
 * with the edges, cards and phase flags left by earlier ones. Counting a new hand starts both
 * boards and the notes over. ExpectedBoards runs a whole timeline through this, and BoardWith
 * builds a board straight from lists of cards.
 */
#include "simulation/GroundTruth.h"

#include <algorithm>
#include <iterator>

#include "cards/CardCounts.h"

namespace tallovik {
namespace {

void TakeFromUnseen(BoardReadout& board, const std::vector<Card>& cards) {
  const KindCounts counts = CountKinds(cards);
  for (size_t k = 0; k < counts.size(); ++k)
    board.Unseen[k] -= counts[k];
}

void MoveToColumn(BoardReadout& board, const std::vector<Card>& cards, KindCounts& column) {
  // Each card leaves Unseen and enters the column, so the sum over the three columns stays the
  // same.
  TakeFromUnseen(board, cards);
  const KindCounts counts = CountKinds(cards);
  for (size_t k = 0; k < counts.size(); ++k)
    column[k] += counts[k];
}

// The cards of `hand` that `counted` does not hold (the bottom cards that joined it).
std::vector<Card> Joined(const std::vector<Card>& hand, const std::vector<Card>& counted) {
  // Cards are compared whole, suit included: a hand of 20 against the 17 counted leaves the three
  // that joined.
  std::vector<Card> joined;
  for (const Card& card : hand) {
    if (std::find(counted.begin(), counted.end(), card) == counted.end())
      joined.push_back(card);
  }
  return joined;
}

}  // namespace

BoardReadout BoardWith(const std::vector<Card>& own, const std::vector<Card>& left,
                       const std::vector<Card>& right) {
  BoardReadout board = FullBoard();
  // The player's own cards leave Unseen without entering a column: after a hand of 17, 37 of the
  // 54 remain there.
  TakeFromUnseen(board, own);
  MoveToColumn(board, left, board.Left);
  MoveToColumn(board, right, board.Right);
  return board;
}

const char* RuleText(CountingRule rule) {
  switch (rule) {
    case CountingRule::SameSizeReplaced:
      return "a play replaced one of the same size without the area emptying";
    case CountingRule::SameEdgesReplaced:
      return "a play replaced one of another size showing as many card edges without the area "
             "emptying";
    case CountingRule::BottomNotRaised:
      return "the bottom cards were not shown raised before the first play";
  }
  return "?";
}

BoardReadout FullBoard() {
  BoardReadout board;
  board.Unseen = CountKinds(FullDeck());
  return board;
}

GroundTruth::GroundTruth()
    : GroundTruth(MakeTableGeometry(kDefaultTableWidth, kDefaultTableHeight), TableLook{}) {}

GroundTruth::GroundTruth(const TableGeometry& geometry, const TableLook& look)
    : geometry_(geometry), look_(look) {}

// One side's play: read when it is the first seen since the side was empty, or when a reader
// collects a different number of edges from it than from the play seen there before. On the
// table, every change to other cards is a play.
void GroundTruth::SeeSide(const std::vector<Card>& play, PlaySide side, int32_t& shownEdges,
                          std::vector<Card>& lastCards, KindCounts& column,
                          KindCounts& truthColumn) {
  const int32_t edges = CollectedEdges(play, side, geometry_, look_);
  const bool newPlay = !play.empty() && play != lastCards;
  // Only the number of edges decides here, not the cards. Going from 5 edges to 6 is read as a
  // play; going from 5 to 5 with other cards is not, and falls to the note below.
  if (edges != 0 && edges != shownEdges) {
    MoveToColumn(board_, play, column);
  } else if (newPlay) {
    const bool sameSize = play.size() == lastCards.size();
    notes_.push_back({sameSize ? CountingRule::SameSizeReplaced : CountingRule::SameEdgesReplaced,
                      std::string(side == PlaySide::Left ? "left" : "right") + " play " +
                          CardNames(play) + " replaced " + CardNames(lastCards) +
                          " without the area emptying"});
  }
  // The truth goes by the cards alone, so it also takes the plays that board_ missed. From then on
  // the two boards differ.
  if (newPlay)
    MoveToColumn(tableTruth_, play, truthColumn);
  // Stored at each step, an empty side included. Edges of 5, 0, 5 are therefore read as two plays,
  // but 5, 5 as one.
  shownEdges = edges;
  lastCards = play;
}

void GroundTruth::See(const TableState& table) {
  if (table.Hand.empty()) {
    // Remembered until cards show again; an empty row alone does not end the deal, so plays are
    // still read during it.
    rowSeenEmpty_ = true;
  } else if (rowSeenEmpty_ && handCounted_) {
    // A new deal: the board keeps the last deal until the new hand is counted.
    handCounted_ = false;
    bottomPhase_ = false;
    // Without this, the new deal's first play would be compared with the last one of the old deal
    // and could be taken for a replacement.
    leftEdges_ = 0;
    rightEdges_ = 0;
    leftCards_.clear();
    rightCards_.clear();
  }
  // Cleared only after the new-deal test above, which needs the flag from the earlier steps.
  if (!table.Hand.empty())
    rowSeenEmpty_ = false;

  if (!handCounted_) {
    // Returning here means that no play is read until a hand of the right size with nothing raised
    // has been counted.
    if (std::ssize(table.Hand) != kHandCards || !table.Raised.empty())
      return;
    board_ = FullBoard();
    TakeFromUnseen(board_, table.Hand);
    // Both boards start equal, so a later difference comes from what happens after the hand was
    // counted.
    tableTruth_ = board_;
    notes_.clear();
    countedHand_ = table.Hand;
    bottomKnown_ = false;
    handCounted_ = true;
    bottomPhase_ = true;
  }
  // The truth takes the bottom cards as soon as the hand has grown, whether or not they are
  // raised. bottomKnown_ keeps this to once per deal.
  if (!bottomKnown_ && std::ssize(table.Hand) == kLandlordCards) {
    TakeFromUnseen(tableTruth_, Joined(table.Hand, countedHand_));
    bottomKnown_ = true;
  }
  const bool playShown = !table.LeftPlay.empty() || !table.RightPlay.empty();
  // The counter's board learns them only from a step that shows them raised, before any opponent's
  // play.
  if (bottomPhase_ && !playShown && std::ssize(table.Raised) == kBottomCards &&
      std::ssize(table.Hand) == kLandlordCards) {
    TakeFromUnseen(board_, table.Raised);
    bottomPhase_ = false;
  }
  if (bottomPhase_ && playShown) {
    // When the hand never grew to the landlord's size, the player got no bottom cards, so nothing
    // was missed and no note is due.
    if (bottomKnown_)
      notes_.push_back({CountingRule::BottomNotRaised,
                        "the bottom cards were not shown raised before the first play"});
    bottomPhase_ = false;
  }
  SeeSide(table.LeftPlay, PlaySide::Left, leftEdges_, leftCards_, board_.Left, tableTruth_.Left);
  SeeSide(table.RightPlay, PlaySide::Right, rightEdges_, rightCards_, board_.Right,
          tableTruth_.Right);
}

std::vector<BoardReadout> ExpectedBoards(const Timeline& timeline) {
  return ExpectedBoards(timeline, MakeTableGeometry(kDefaultTableWidth, kDefaultTableHeight),
                        TableLook{});
}

std::vector<BoardReadout> ExpectedBoards(const Timeline& timeline, const TableGeometry& geometry,
                                         const TableLook& look) {
  GroundTruth truth(geometry, look);
  std::vector<BoardReadout> boards;
  boards.reserve(timeline.size());
  for (const TimedTable& step : timeline) {
    truth.See(step.Table);
    // Board() is copied, so entry i keeps the board as it stood after step i.
    boards.push_back(truth.Board());
  }
  return boards;
}

}  // namespace tallovik
