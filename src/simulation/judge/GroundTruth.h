#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "board/BoardReadout.h"
#include "simulation/game/Card.h"
#include "simulation/game/TableGeometry.h"
#include "simulation/game/TableState.h"
#include "simulation/judge/PlayEdges.h"
#include "simulation/table/TableRenderer.h"

namespace tallovik {

// Why a correct counter leaves a card shown on the table uncounted.
enum class CountingRule {
  // A play replaced one of the same size without the area emptying in between.
  SameSizeReplaced,
  // A play replaced one of another size that shows as many card edges (a glare group and a single
  // card, a bomb and the joker pair) without the area emptying in between.
  SameEdgesReplaced,
  // The landlord's bottom cards joined the hand without being shown raised before the first play.
  BottomNotRaised,
  // Cards were shown, or an area emptied, only while the table could not be read (hidden,
  // covered, captures refused, the counter's thread held up), so no counter could see them.
  ShownWhileUnreadable,
  // The table window was closed mid-deal: the deal starts again at the next 17-card hand, and the
  // board starts over when that hand is counted.
  TableClosed,
  // Counts would have taken more cards of a kind out than a deal holds (a new deal went unseen and
  // its cards were read into the last one): the board started over, waiting for the next hand.
  ImpossibleBoard,
};

// What a counter can read of the table while a step is shown: the hand band (the table lies
// under the point the hand tick looks at, and it can be captured) and the play band (the play
// tick's window tests pass and it can be captured).
struct Readable {
  bool Hand = true;
  bool Plays = true;
};

// The rule as one line of text.
const char* RuleText(CountingRule rule);

// One card or group shown and left uncounted: the rule, and what happened, in words.
struct RuleNote {
  CountingRule Rule;
  std::string Text;
};

// The board at start, as its read-out gives it: every card unseen, nothing played.
BoardReadout FullBoard();
// The board with the player's own cards `own` off the unseen column and the plays `left` and
// `right` moved to the opponents' columns.
BoardReadout BoardWith(const std::vector<Card>& own, const std::vector<Card>& left,
                       const std::vector<Card>& right);

// The board a correct counter shows (in the board's read-out: per kind, the cards unseen, played
// by the left opponent, played by the right one). It follows the table step by step as the
// counter reads it, when every step is shown long enough
// for the ticks to settle on it:
// - A hand of 17 cards with none raised is counted while the counter waits for a hand (at start,
//   and after a new deal): the board starts over and those cards leave the unseen column.
// - A new deal is a hand row that shows cards after it showed none.
// - The landlord's three raised bottom cards (in a hand of 20) leave the unseen column, unless an
//   opponent's play has shown since the hand was counted: the first play ends that phase.
// - Once the hand is counted, an opponent's play moves its cards from the unseen column to that
//   opponent's, when it is the first play seen on that side since the side was last empty or a
//   reader collects a different number of card edges from it than from the play shown there just
//   before (see CollectedEdges: a glare group gives one edge, another play one per card). A play
//   replacing one that gives as many edges without the side emptying in between is not read
//   again: one of the same size, or a glare group and a single card, or a bomb and the joker
//   pair. The rough games make both. A play read (other than the joker pair, which is found by
//   probing) also means the hand row must be seen empty again before a new deal can start.
// - What the table shows while it cannot be read (Readable) is not seen: the counter goes on
//   from what it saw last. A closed table window ends the deal; the counter waits for a hand.
// - Jokers are looked for only until two have been found in the deal the counter is in, the
//   probed joker pair only while none has. The board shows no fewer than none of a kind in a
//   column. Both matter only when the counter missed a new deal and counts its cards into the
//   last one.
//
// Beside it, the table's own truth: every card the player could know of (the own hand, the
// bottom cards once they join it, every play an opponent laid), and a note for each card shown
// that the rules above leave uncounted, naming the rule.
class GroundTruth {
 public:
  // For a table window of the default size drawn with the default look, or as given.
  GroundTruth();
  GroundTruth(const TableGeometry& geometry, const TableLook& look);

  // The next step of the table, and what a counter could read of it.
  void See(const TableState& table, Readable readable = {});
  // The table window closed (and perhaps a new one opened) before the next step.
  void TableClosed();

  const BoardReadout& Board() const { return board_; }
  const BoardReadout& TableTruth() const { return tableTruth_; }
  // The notes of the deal the table is in (they start over with its hand).
  const std::vector<RuleNote>& Notes() const { return notes_; }

 private:
  // One opponent's area: what the counter saw there last, and what the table showed.
  struct PlayArea {
    explicit PlayArea(Side where) : Where(where) {}
    Side Where;  // also the board column its plays go to
    int32_t SeenEdges = 0;
    std::vector<Card> Seen;
    std::vector<Card> OnTable;
    bool ChangedUnseen = false;                  // changed while the table could not be read
    std::vector<std::vector<Card>> UnseenPlays;  // plays laid while it could not be read
  };
  void SeeTable(const TableState& table, Readable readable);
  void SeeAsCounter(const TableState& table, Readable readable);
  void SeeSide(const std::vector<Card>& play, PlayArea& side);
  KindCounts CounterReads(const std::vector<Card>& cards);
  bool CounterApplies(const KindCounts& counts, Side side);
  void ForgetPlays();
  void Note(CountingRule rule, std::string text);

  TableGeometry geometry_;
  TableLook look_;
  // The counter's side. Its counts move the pictures of a board as the counter's own board moves
  // them, and board_ is what that board shows: a column shows no fewer than none of a kind,
  // however many cards the counts take from it (as when a missed new deal adds the next deal's
  // plays to the last deal's board).
  CountBoard counterBoard_;
  BoardReadout board_ = FullBoard();
  int32_t jokersFound_ = 0;
  bool handCounted_ = false;
  bool bottomPhase_ = false;
  bool rowSeenEmpty_ = false;
  bool raisedUnseen_ = false;
  bool restarted_ = false;  // an impossible board ended the deal in this step
  PlayArea left_ = PlayArea(Side::Left);
  PlayArea right_ = PlayArea(Side::Right);
  // The table's side.
  BoardReadout tableTruth_ = FullBoard();
  std::vector<RuleNote> notes_;
  std::vector<Card> dealtHand_;
  bool inDeal_ = false;
  bool rowEmpty_ = false;
  bool bottomKnown_ = false;
};

// The expected board after each step of the timeline (drawn at the default size and look, or as
// given).
std::vector<BoardReadout> ExpectedBoards(const Timeline& timeline);
std::vector<BoardReadout> ExpectedBoards(const Timeline& timeline, const TableGeometry& geometry,
                                         const TableLook& look);

}  // namespace tallovik
