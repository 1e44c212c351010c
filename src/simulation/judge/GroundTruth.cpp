#include "simulation/judge/GroundTruth.h"

#include <algorithm>
#include <iterator>

#include "board/BoardLayout.h"
#include "board/PossibleCounts.h"
#include "cards/CardCounts.h"

namespace tallovik {
namespace {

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

// The cards of `hand` that `counted` does not hold (the bottom cards that joined it).
std::vector<Card> Joined(const std::vector<Card>& hand, const std::vector<Card>& counted) {
  std::vector<Card> joined;
  for (const Card& card : hand) {
    if (std::find(counted.begin(), counted.end(), card) == counted.end())
      joined.push_back(card);
  }
  return joined;
}

// A board whose pictures are blank: only where they stand matters for what it shows.
CountBoard BlankBoard() {
  CountBoard board;
  BuildBoard(board, {}, Bitmap(kJokerPictureSide, kJokerPictureSide, kWhite),
             Bitmap(kJokerPictureSide, kJokerPictureSide, kWhite));
  return board;
}

}  // namespace

BoardReadout BoardWith(const std::vector<Card>& own, const std::vector<Card>& left,
                       const std::vector<Card>& right) {
  BoardReadout board = FullBoard();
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
    case CountingRule::ShownWhileUnreadable:
      return "cards shown or taken away only while the table could not be read";
    case CountingRule::TableClosed:
      return "the table was closed mid-deal: the deal starts again at the next hand";
    case CountingRule::ImpossibleBoard:
      return "counts would have shown more of a kind than a deal holds: the board started over";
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
    : geometry_(geometry), look_(look), counterBoard_(BlankBoard()) {}

void GroundTruth::See(const TableState& table, Readable readable) {
  // The table first: a new deal there starts its notes over before the counter's side adds any.
  SeeTable(table, readable);
  SeeAsCounter(table, readable);
  // A deal ended by an impossible board: the counter, waiting again, reads what the step shows
  // afresh (a hand still lying there is counted, and the plays beside it read).
  if (restarted_) {
    restarted_ = false;
    SeeAsCounter(table, readable);
    restarted_ = false;
  }
  board_ = ReadBoard(counterBoard_);
}

void GroundTruth::TableClosed() {
  if (handCounted_)
    Note(CountingRule::TableClosed, "the table was closed mid-deal");
  handCounted_ = false;
  bottomPhase_ = false;
  rowSeenEmpty_ = false;
  ForgetPlays();
}

void GroundTruth::Note(CountingRule rule, std::string text) {
  notes_.push_back({rule, std::move(text)});
}

void GroundTruth::ForgetPlays() {
  for (PlayArea* side : {&left_, &right_}) {
    side->SeenEdges = 0;
    side->Seen.clear();
    side->ChangedUnseen = false;
  }
}

// Every card the player could know of: a deal starts with a 17-card hand shown after the hand row
// showed none, its bottom cards join the landlord's hand, and every other card put on an
// opponent's area is a play.
void GroundTruth::SeeTable(const TableState& table, Readable readable) {
  if (table.Hand.empty())
    rowEmpty_ = true;
  else if (rowEmpty_ && inDeal_)
    inDeal_ = false;
  if (!table.Hand.empty())
    rowEmpty_ = false;

  if (!inDeal_) {
    if (std::ssize(table.Hand) != kHandCards || !table.Raised.empty())
      return;
    tableTruth_ = FullBoard();
    TakeFromUnseen(tableTruth_, table.Hand);
    notes_.clear();
    dealtHand_ = table.Hand;
    bottomKnown_ = false;
    inDeal_ = true;
    for (PlayArea* side : {&left_, &right_}) {
      side->OnTable.clear();
      side->UnseenPlays.clear();
    }
    if (!readable.Hand)
      Note(CountingRule::ShownWhileUnreadable,
           "the hand " + CardNames(table.Hand) + " was dealt while the table could not be read");
  }
  if (!bottomKnown_ && std::ssize(table.Hand) == kLandlordCards) {
    TakeFromUnseen(tableTruth_, Joined(table.Hand, dealtHand_));
    bottomKnown_ = true;
  }
  const auto seePlay = [&](const std::vector<Card>& play, PlayArea& side, KindCounts& column) {
    if (!play.empty() && play != side.OnTable) {
      MoveToColumn(tableTruth_, play, column);
      if (!readable.Plays)
        side.UnseenPlays.push_back(play);
    }
    side.OnTable = play;
  };
  seePlay(table.LeftPlay, left_, tableTruth_.Left);
  seePlay(table.RightPlay, right_, tableTruth_.Right);
}

// What a counter that follows the counting rules shows, from what it can read of each step.
void GroundTruth::SeeAsCounter(const TableState& table, Readable readable) {
  if (readable.Hand) {
    if (table.Hand.empty()) {
      rowSeenEmpty_ = true;
    } else if (rowSeenEmpty_ && handCounted_) {
      // A new deal: the board keeps the last deal until the new hand is counted.
      handCounted_ = false;
      bottomPhase_ = false;
      ForgetPlays();
    }
    if (!table.Hand.empty())
      rowSeenEmpty_ = false;
    if (!handCounted_ && std::ssize(table.Hand) == kHandCards && table.Raised.empty()) {
      ResetBoard(counterBoard_);
      jokersFound_ = 0;
      if (CounterApplies(CounterReads(table.Hand), Side::Own)) {
        handCounted_ = true;
        bottomPhase_ = true;
        raisedUnseen_ = false;
      }
    }
  }
  if (!handCounted_)
    return;

  const bool playShown = readable.Plays && (!table.LeftPlay.empty() || !table.RightPlay.empty());
  const bool bottomRaised =
      std::ssize(table.Raised) == kBottomCards && std::ssize(table.Hand) == kLandlordCards;
  if (bottomPhase_ && bottomRaised && !readable.Hand)
    raisedUnseen_ = true;
  if (bottomPhase_ && bottomRaised && readable.Hand && !playShown) {
    if (!CounterApplies(CounterReads(table.Raised), Side::Own))
      return;
    bottomPhase_ = false;
  }
  if (bottomPhase_ && playShown) {
    if (raisedUnseen_)
      Note(CountingRule::ShownWhileUnreadable,
           "the bottom cards were raised only while the table could not be read");
    else if (bottomKnown_)
      Note(CountingRule::BottomNotRaised,
           "the bottom cards were not shown raised before the first play");
    bottomPhase_ = false;
  }
  if (readable.Plays) {
    SeeSide(table.LeftPlay, left_);
    // A left play that ended the deal leaves no deal for the right one.
    if (handCounted_)
      SeeSide(table.RightPlay, right_);
  } else {
    left_.ChangedUnseen = left_.ChangedUnseen || table.LeftPlay != left_.Seen;
    right_.ChangedUnseen = right_.ChangedUnseen || table.RightPlay != right_.Seen;
  }
}

// The counts applied as the counter applies them: not when they would take more cards of a kind
// out than a deal holds. The deal then ends instead (false): the board starts over and the
// counter waits for a hand.
bool GroundTruth::CounterApplies(const KindCounts& counts, Side side) {
  if (WouldOverfill(counterBoard_, counts)) {
    Note(CountingRule::ImpossibleBoard,
         "counts would have shown more of a kind than a deal holds: the board started over");
    ResetBoard(counterBoard_);
    handCounted_ = false;
    bottomPhase_ = false;
    ForgetPlays();
    restarted_ = true;
    return false;
  }
  ApplyCountsToBoard(counterBoard_, counts, side);
  return true;
}

// The counts a counter takes from cards it reads: a joker is found only until two have been found
// in the deal (they are looked for no longer; the picture then counts as no card). That matters
// only where the counter missed a new deal and goes on counting the next deal's cards into it.
KindCounts GroundTruth::CounterReads(const std::vector<Card>& cards) {
  KindCounts counts = CountKinds(cards);
  for (int32_t joker : {kBigJokerIndex, kSmallJokerIndex}) {
    int32_t& count = CountOf(counts, joker);
    if (count == 0)
      continue;
    if (jokersFound_ < kJokersPerDeal)
      ++jokersFound_;
    else
      count = 0;
  }
  return counts;
}

// One side's play as the counter reads it: read when it is the first seen since the side was
// empty, or when a reader collects a different number of edges from it than from the play seen
// there before.
void GroundTruth::SeeSide(const std::vector<Card>& play, PlayArea& side) {
  const std::string where = side.Where == Side::Left ? "left" : "right";
  const int32_t edges = CollectedEdges(play, side.Where, geometry_, look_);
  const bool newPlay = !play.empty() && play != side.Seen;
  if (edges != 0 && edges != side.SeenEdges) {
    // The joker pair drawn with a glare is found by probing, and only while no joker has been
    // found in the deal; that read leaves the new-deal detector as it is, every other read
    // disarms it.
    const bool probedPair = play.size() == 2 && edges == 1;
    if (!probedPair) {
      if (!CounterApplies(CounterReads(play), side.Where))
        return;
      rowSeenEmpty_ = false;
    } else if (jokersFound_ == 0) {
      if (!CounterApplies(CountKinds(play), side.Where))
        return;
      jokersFound_ = kJokersPerDeal;
    }
  } else if (newPlay && side.ChangedUnseen) {
    Note(CountingRule::ShownWhileUnreadable, where + " play " + CardNames(play) + " replaced " +
                                                 CardNames(side.Seen) +
                                                 " while the table could not be read");
  } else if (newPlay) {
    const bool sameSize = play.size() == side.Seen.size();
    Note(sameSize ? CountingRule::SameSizeReplaced : CountingRule::SameEdgesReplaced,
         where + " play " + CardNames(play) + " replaced " + CardNames(side.Seen) +
             " without the area emptying");
  }
  for (const std::vector<Card>& unseen : side.UnseenPlays) {
    if (unseen != play)
      Note(CountingRule::ShownWhileUnreadable,
           where + " play " + CardNames(unseen) + " lay only while the table could not be read");
  }
  side.UnseenPlays.clear();
  side.ChangedUnseen = false;
  side.SeenEdges = edges;
  side.Seen = play;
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
    boards.push_back(truth.Board());
  }
  return boards;
}

}  // namespace tallovik
