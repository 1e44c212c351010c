/*
 * Checks a board that shows card counts by sliding pictures instead of redrawing them. A rank
 * picture is four 20-pixel cells seen through an 80-pixel column: a batch of n cards moves the
 * unseen picture n cells to the left and, for an opponent, slides that side's picture n cells into
 * its own column. Jokers keep their position and are switched through Visible. The tests compare
 * holder positions directly, through PlacesOf or Holder, and also turn them back into counts with
 * ReadBoard, so position and displayed count are checked separately.
 */
#include "board/CountBoard.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "TestPictures.h"
#include "board/BoardReadout.h"
#include "support/BitmapAsserts.h"

namespace tallovik {
namespace {

using testing::OneKind;
using testing::TestBoard;

// Where a holder stands, without its picture.
struct Place {
  // Relative to the holder's own column: a rank picture at 0 shows all four cells, one at -80 or
  // 80 none.
  int32_t X;
  int32_t Y;
  // True does not mean that a card can be seen: a visible rank picture may still lie wholly
  // outside its column.
  bool Visible;
  // Compares hidden holders by position too, so a picture that moved while hidden still fails a
  // test.
  friend bool operator==(const Place&, const Place&) = default;
};

using Places = std::array<std::array<Place, kKindCount>, kSideCount>;

Place& PlaceOf(Places& places, Side column, int32_t kind) {
  return places[static_cast<size_t>(SideIndex(column))][static_cast<size_t>(kind)];
}
const Place& PlaceOf(const Places& places, Side column, int32_t kind) {
  return places[static_cast<size_t>(SideIndex(column))][static_cast<size_t>(kind)];
}

Places PlacesOf(const CountBoard& board) {
  // Starts without set values; the loops below must reach every column and kind before the result
  // is compared.
  Places places;
  for (Side column : kSides) {
    for (int32_t kind = 0; kind < kKindCount; ++kind) {
      const BoardHolder& h = board.Holder(column, kind);
      PlaceOf(places, column, kind) = {h.X, h.Y, h.Visible};
    }
  }
  return places;
}

// Gives failures readable text; GoogleTest would otherwise print a Place as raw bytes.
std::string Describe(const Place& p) {
  return "x " + std::to_string(p.X) + " y " + std::to_string(p.Y) +
         (p.Visible ? " visible" : " hidden");
}

// Every holder of every other kind is where it was.
void ExpectOtherKindsUnchanged(const Places& before, const Places& after, int32_t kind) {
  for (Side column : kSides) {
    for (int32_t k = 0; k < kKindCount; ++k) {
      if (k == kind)
        continue;
      EXPECT_EQ(PlaceOf(before, column, k), PlaceOf(after, column, k))
          << "column " << SideIndex(column) << " kind " << k;
    }
  }
}

// The readout of a full deck: 13 ranks of four cards and two single jokers, 54 in all, with
// nothing played. Kinds run by index (A, 2, 3 to K, small joker, big joker), not in the board's
// top-to-bottom order.
const std::string kStartText =
    "unseen=4,4,4,4,4,4,4,4,4,4,4,4,4,1,1 left=0,0,0,0,0,0,0,0,0,0,0,0,0,0,0 "
    "right=0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";

TEST(CountBoard, BuildShowsEveryCardUnseenInStrengthOrder) {
  const CountBoard board = TestBoard();
  // Top to bottom: big joker, small joker, 2, A, K .. 3, 21 pixels apart.
  const std::array<int32_t, kKindCount> rowY = {64,  43,  295, 274, 253, 232, 211, 190,
                                                169, 148, 127, 106, 85,  22,  1};
  for (int32_t kind = 0; kind < kKindCount; ++kind) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    // Jokers are one cell wide and do not slide, so their side holders wait hidden at the final
    // position, while rank pictures wait one full column width outside.
    const bool joker = !IsRankIndex(kind);
    const Places places = PlacesOf(board);
    EXPECT_EQ(PlaceOf(places, kUnseenColumn, kind),
              (Place{0, rowY[static_cast<size_t>(kind)], true}));
    EXPECT_EQ(PlaceOf(places, Side::Left, kind),
              (Place{joker ? 0 : -80, rowY[static_cast<size_t>(kind)], false}));
    EXPECT_EQ(PlaceOf(places, Side::Right, kind),
              (Place{joker ? 60 : 80, rowY[static_cast<size_t>(kind)], false}));
  }
  EXPECT_EQ(BoardReadoutText(ReadBoard(board)), kStartText);
}

TEST(CountBoard, EachHolderOwnsAPictureOfTheStatedSize) {
  const auto ranks = testing::TestRankPictures();
  const CountBoard board = TestBoard();
  for (Side column : kSides) {
    EXPECT_TRUE(testing::SameBitmap(ranks[4], board.Holder(column, 4).Picture));
    EXPECT_EQ(board.Holder(column, 13).Picture, Bitmap(20, 20, testing::kSmallJokerColor));
    EXPECT_EQ(board.Holder(column, 14).Picture, Bitmap(20, 20, testing::kBigJokerColor));
  }

  // Rank pictures of another size are cut to, or padded with card ground to, 80 x 20.
  std::array<Bitmap, kRankCount> odd;
  // Kind 0 is too small, kind 1 too large, and the others stay empty bitmaps; kind 12 is checked
  // below as the empty case.
  odd[0] = Bitmap(3, 2, kRed);
  odd[1] = Bitmap(200, 50, kRed);
  CountBoard oddBoard;
  BuildBoard(oddBoard, odd, Bitmap(20, 20), Bitmap(20, 20));
  Bitmap small(80, 20, kWhite);
  // The right and bottom bounds are inside the filled area, so 0 to 2 by 0 to 1 covers the 3 x 2
  // source picture.
  small.FillRect(0, 0, 2, 1, kRed);
  EXPECT_TRUE(testing::SameBitmap(small, oddBoard.Holder(kUnseenColumn, 0).Picture));
  EXPECT_TRUE(testing::SameBitmap(Bitmap(80, 20, kRed), oddBoard.Holder(kUnseenColumn, 1).Picture));
  EXPECT_TRUE(
      testing::SameBitmap(Bitmap(80, 20, kWhite), oddBoard.Holder(kUnseenColumn, 12).Picture));
}

TEST(CountBoard, ARightPlayedJokerStandsAtTheRightColumnsRightEdge) {
  CountBoard board;
  BuildBoard(board, testing::TestRankPictures(), Bitmap(30, 20), Bitmap(20, 20));
  // The position follows from the picture's width: 80 - 30 = 50 here, and 80 - 20 = 60 for the
  // other joker.
  EXPECT_EQ(board.Holder(Side::Right, 13).X, 50);
  EXPECT_EQ(board.Holder(Side::Right, 14).X, 60);
}

struct BatchCase {
  const char* Name;
  int32_t Kind;
  int32_t Count;
  Side Source;
  Place Unseen;
  Place Left;
  Place Right;
  const char* Readout;  // unseen / left / right cells of that kind
};

TEST(CountBoard, OneBatchMovesOnlyItsKind) {
  // For n cards of a rank the unseen X is -20n, the left -80 + 20n and the right 80 - 20n, the
  // last two only for the side that played. The pair of 9s thus gives -40, -40 and an untouched
  // 80. Counts of zero or less move nothing, and a joker reacts to a count of exactly 1, so two
  // big jokers leave the board as it was.
  const BatchCase cases[] = {
      {"three 5s in the own hand",
       4,
       3,
       Side::Own,
       {-60, 253, true},
       {-80, 253, false},
       {80, 253, false},
       "1/0/0"},
      {"a pair of 9s from the left",
       8,
       2,
       Side::Left,
       {-40, 169, true},
       {-40, 169, true},
       {80, 169, false},
       "2/2/0"},
      {"one K from the right",
       12,
       1,
       Side::Right,
       {-20, 85, true},
       {-80, 85, false},
       {60, 85, true},
       "3/0/1"},
      {"the big joker from the right",
       14,
       1,
       Side::Right,
       {0, 1, false},
       {0, 1, false},
       {60, 1, true},
       "0/0/1"},
      {"the big joker from the left",
       14,
       1,
       Side::Left,
       {0, 1, false},
       {0, 1, true},
       {60, 1, false},
       "0/1/0"},
      {"the small joker in the own hand",
       13,
       1,
       Side::Own,
       {0, 22, false},
       {0, 22, false},
       {60, 22, false},
       "0/0/0"},
      {"no cards of a rank",
       0,
       0,
       Side::Left,
       {0, 64, true},
       {-80, 64, false},
       {80, 64, false},
       "4/0/0"},
      {"a negative count",
       0,
       -2,
       Side::Right,
       {0, 64, true},
       {-80, 64, false},
       {80, 64, false},
       "4/0/0"},
      {"two big jokers", 14, 2, Side::Left, {0, 1, true}, {0, 1, false}, {60, 1, false}, "1/0/0"},
      {"no small joker",
       13,
       0,
       Side::Right,
       {0, 22, true},
       {0, 22, false},
       {60, 22, false},
       "1/0/0"},
  };
  for (const BatchCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new board for each case, because batches add up and the expected places are counted from
    // the start.
    CountBoard board = TestBoard();
    const Places before = PlacesOf(board);
    ApplyCountsToBoard(board, OneKind(c.Kind, c.Count), c.Source);
    const Places after = PlacesOf(board);
    EXPECT_EQ(PlaceOf(after, kUnseenColumn, c.Kind), c.Unseen)
        << Describe(PlaceOf(after, kUnseenColumn, c.Kind));
    EXPECT_EQ(PlaceOf(after, Side::Left, c.Kind), c.Left)
        << Describe(PlaceOf(after, Side::Left, c.Kind));
    EXPECT_EQ(PlaceOf(after, Side::Right, c.Kind), c.Right)
        << Describe(PlaceOf(after, Side::Right, c.Kind));
    ExpectOtherKindsUnchanged(before, after, c.Kind);
    const BoardReadout readout = ReadBoard(board);
    EXPECT_EQ(std::to_string(CountOf(readout.Unseen, c.Kind)) + "/" +
                  std::to_string(CountOf(readout.Left, c.Kind)) + "/" +
                  std::to_string(CountOf(readout.Right, c.Kind)),
              c.Readout);
  }
}

TEST(CountBoard, ValuesThatNameNoSideChangeNothing) {
  KindCounts everything{};
  // One card of each kind would move every rank and switch both jokers, so a batch wrongly taken
  // for some side could not go unnoticed.
  everything.fill(1);
  for (int32_t value : {3, 100, 255}) {
    CountBoard board = TestBoard();
    const Places before = PlacesOf(board);
    ApplyCountsToBoard(board, everything, static_cast<Side>(value));
    EXPECT_EQ(PlacesOf(board), before) << "value " << value;
  }
}

TEST(CountBoard, AWholeBatchAppliesEveryKind) {
  // A landlord's 20 cards: the 17 of the hand and then the 3 bottom cards.
  KindCounts hand{};
  // These counts add up to 17.
  hand[0] = 2;   // A A
  hand[1] = 1;   // 2
  hand[6] = 4;   // 7 7 7 7
  hand[10] = 3;  // J J J
  hand[11] = 2;  // Q Q
  hand[2] = 4;   // 3 3 3 3
  hand[14] = 1;  // big joker
  CountBoard board = TestBoard();
  ApplyCountsToBoard(board, hand, Side::Own);
  // Adds to the first batch instead of replacing it: the 2s go from -20 to -80, which leaves none
  // unseen.
  ApplyCountsToBoard(board, OneKind(1, 3), Side::Own);
  EXPECT_EQ(BoardReadoutText(ReadBoard(board)),
            "unseen=2,0,0,4,4,4,0,4,4,4,1,2,4,1,0 left=0,0,0,0,0,0,0,0,0,0,0,0,0,0,0 "
            "right=0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
}

TEST(CountBoard, PositionsAreNeverClamped) {
  // Four 7s in the own hand, then a 7 from the left: more 7s than exist.
  CountBoard board = TestBoard();
  // The unseen picture goes to -80, already out of view, and then on to -100. The left picture
  // still moves from -80 to -60 and shows its one card.
  ApplyCountsToBoard(board, OneKind(6, 4), Side::Own);
  ApplyCountsToBoard(board, OneKind(6, 1), Side::Left);
  EXPECT_EQ(board.Holder(kUnseenColumn, 6).X, -100);
  EXPECT_EQ(board.Holder(Side::Left, 6).X, -60);
  BoardReadout readout = ReadBoard(board);
  EXPECT_EQ(readout.Unseen[6], 0);
  EXPECT_EQ(readout.Left[6], 1);

  // Five 6s from the left push its picture past the column's left edge: a gap on the left, and
  // the last cell falls off on the right.
  ApplyCountsToBoard(board, OneKind(5, 5), Side::Left);
  // -80 + 5 * 20 = 20, so only 60 of the picture's 80 pixels, three cells, remain inside the
  // column.
  EXPECT_EQ(board.Holder(Side::Left, 5).X, 20);
  EXPECT_EQ(ReadBoard(board).Left[5], 3);
  // Six 8s from the right overshoot its left edge the same way.
  ApplyCountsToBoard(board, OneKind(7, 6), Side::Right);
  // 80 - 6 * 20 = -40 leaves the picture's last two cells in view.
  EXPECT_EQ(board.Holder(Side::Right, 7).X, -40);
  EXPECT_EQ(ReadBoard(board).Right[7], 2);
}

TEST(CountBoard, HugeCountsDoNotWrapAPictureBackIntoView) {
  CountBoard board = TestBoard();
  for (Side side : {Side::Left, Side::Right}) {
    // One such count times 20 already exceeds 32 bits, and the repeats start from a position at
    // the limit, so both the product and the sum have to saturate. Both sides' batches also push
    // the unseen picture, always to the left.
    for (int32_t i = 0; i < 3; ++i)
      ApplyCountsToBoard(board, OneKind(3, INT_MAX), side);
  }
  EXPECT_EQ(board.Holder(kUnseenColumn, 3).X, INT_MIN);
  EXPECT_EQ(board.Holder(Side::Left, 3).X, INT_MAX);
  EXPECT_EQ(board.Holder(Side::Right, 3).X, INT_MIN);
  const BoardReadout readout = ReadBoard(board);
  EXPECT_EQ(readout.Unseen[3] + readout.Left[3] + readout.Right[3], 0);
}

TEST(CountBoard, ResetRestoresTheStartButKeepsRankVisibility) {
  CountBoard board = TestBoard();
  const Places start = PlacesOf(board);
  ApplyCountsToBoard(board, OneKind(8, 2), Side::Left);
  ApplyCountsToBoard(board, OneKind(12, 1), Side::Right);
  ApplyCountsToBoard(board, OneKind(13, 1), Side::Left);
  ApplyCountsToBoard(board, OneKind(14, 1), Side::Right);
  // Nine aces push the unseen picture to -180, so the reset has to set the position and cannot
  // just undo a normal count.
  ApplyCountsToBoard(board, OneKind(0, 9), Side::Own);

  ResetBoard(board);
  Places expected = start;
  PlaceOf(expected, Side::Left, 8).Visible = true;  // played ranks stay visible, wholly outside
  PlaceOf(expected, Side::Right, 12).Visible = true;
  EXPECT_EQ(PlacesOf(board), expected);
  EXPECT_EQ(BoardReadoutText(ReadBoard(board)), kStartText);

  // A second reset starts with the played ranks already visible and must change nothing more.
  ResetBoard(board);
  EXPECT_EQ(PlacesOf(board), expected);
}

TEST(CountBoard, ResetLeavesJokerPositionsAndRowsAlone) {
  CountBoard board = TestBoard();
  // Values that no batch produces, so a reset that rewrote joker positions or rows would show.
  board.Holder(Side::Right, 14).X = 33;
  board.Holder(Side::Left, 2).Y = 7;
  ResetBoard(board);
  EXPECT_EQ(board.Holder(Side::Right, 14).X, 33);
  EXPECT_EQ(board.Holder(Side::Left, 2).Y, 7);
}

}  // namespace
}  // namespace tallovik
