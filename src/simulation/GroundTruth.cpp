#include "simulation/GroundTruth.h"

namespace tallovik {
namespace {

constexpr size_t kHandCards = 17;
constexpr size_t kLandlordCards = 20;
constexpr size_t kBottomCards = 3;

void TakeFromUnseen(BoardReadout& board, const std::vector<Card>& cards) {
  const KindCounts counts = CountKinds(cards);
  for (size_t k = 0; k < counts.size(); ++k)
    board.Unseen[k] -= counts[k];
}

void MoveToColumn(BoardReadout& board, const std::vector<Card>& cards, KindCounts& column) {
  TakeFromUnseen(board, cards);
  const KindCounts counts = CountKinds(cards);
  for (size_t k = 0; k < counts.size(); ++k)
    column[k] += counts[k];
}

// One side's play: read when it is the first seen since the side was empty, or when its size
// differs from the play seen there before.
void SeePlay(BoardReadout& board, const std::vector<Card>& play, int32_t& shownCount,
             KindCounts& column) {
  const int32_t count = static_cast<int32_t>(play.size());
  if (count != 0 && count != shownCount)
    MoveToColumn(board, play, column);
  shownCount = count;
}

}  // namespace

BoardReadout FullBoard() {
  BoardReadout board;
  board.Unseen = CountKinds(FullDeck());
  return board;
}

void GroundTruth::See(const TableState& table) {
  if (table.Hand.empty()) {
    rowSeenEmpty_ = true;
  } else if (rowSeenEmpty_ && handCounted_) {
    // A new deal: the board keeps the last deal until the new hand is counted.
    handCounted_ = false;
    bottomPhase_ = false;
    leftCount_ = 0;
    rightCount_ = 0;
  }
  if (!table.Hand.empty())
    rowSeenEmpty_ = false;

  if (!handCounted_) {
    if (table.Hand.size() != kHandCards || !table.Raised.empty())
      return;
    board_ = FullBoard();
    TakeFromUnseen(board_, table.Hand);
    handCounted_ = true;
    bottomPhase_ = true;
  }
  const bool playShown = !table.LeftPlay.empty() || !table.RightPlay.empty();
  if (bottomPhase_ && !playShown && table.Raised.size() == kBottomCards &&
      table.Hand.size() == kLandlordCards) {
    TakeFromUnseen(board_, table.Raised);
    bottomPhase_ = false;
  }
  if (playShown)
    bottomPhase_ = false;
  SeePlay(board_, table.LeftPlay, leftCount_, board_.Left);
  SeePlay(board_, table.RightPlay, rightCount_, board_.Right);
}

std::vector<BoardReadout> ExpectedBoards(const Timeline& timeline) {
  GroundTruth truth;
  std::vector<BoardReadout> boards;
  boards.reserve(timeline.size());
  for (const TimedTable& step : timeline) {
    truth.See(step.Table);
    boards.push_back(truth.Board());
  }
  return boards;
}

}  // namespace tallovik
