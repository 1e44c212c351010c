#include "imaging/CardScanners.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace tallovik {
namespace {

constexpr Rgb kGrey{128, 128, 128};  // Red 128: neither black nor white to a scanner
constexpr int32_t kUntouched = -7;

SlotArray MarkedSlots() {
  SlotArray slots;
  for (CardSlot& slot : slots)
    slot.EdgeX = kUntouched;
  return slots;
}

std::vector<int32_t> FirstEdgeXs(const SlotArray& slots, size_t count) {
  std::vector<int32_t> xs;
  for (size_t i = 0; i < count; ++i)
    xs.push_back(slots[i].EdgeX);
  return xs;
}

// A black column (or block) on white: a left edge at its right side, a right edge at its left.
void Black(Bitmap& band, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  band.FillRect(left, top, right, bottom, kBlack);
}

struct TopRowCase {
  std::string name;
  std::function<void(Bitmap&)> draw;
  int32_t expected;
};

TEST(FindCardTopRow, NeedsMoreThanSixtyColumnsOfBlackOverWhite) {
  const std::vector<TopRowCase> cases = {
      {"61 columns give the black row, not the white one below",
       [](Bitmap& b) { Black(b, 10, 3, 70, 3); }, 3},
      {"60 columns are not enough", [](Bitmap& b) { Black(b, 10, 3, 69, 3); }, 0},
      {"a grey pixel restarts the run",
       [](Bitmap& b) {
         Black(b, 0, 3, 99, 3);
         b.SetPixel(40, 3, kGrey);
       },
       0},
      {"a grey pixel below restarts the run too",
       [](Bitmap& b) {
         Black(b, 0, 3, 99, 3);
         b.SetPixel(40, 4, kGrey);
       },
       0},
      {"the topmost qualifying row wins",
       [](Bitmap& b) {
         Black(b, 0, 6, 99, 6);
         Black(b, 0, 3, 99, 3);
       },
       3},
  };
  for (const TopRowCase& c : cases) {
    Bitmap band(100, 10, kWhite);
    c.draw(band);
    EXPECT_EQ(FindCardTopRow(band, {0, 1, 99, 8}), c.expected) << c.name;
  }
}

TEST(FindCardTopRow, ClipsTheAreaSoTheRowBelowIsInside) {
  Bitmap band(70, 5, kWhite);
  band.FillRect(0, 1, 69, 1, kBlack);
  EXPECT_EQ(FindCardTopRow(band, {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}), 1);
  EXPECT_EQ(FindCardTopRow(band, {-1000, -5, -1, 3}), 0);  // wholly left of the band
  // A black last row has no row below it inside the band, so it is never a top row.
  Bitmap lastRowBlack(70, 3, kWhite);
  lastRowBlack.FillRect(0, 2, 69, 2, kBlack);
  EXPECT_EQ(FindCardTopRow(lastRowBlack, {0, 0, 69, 2}), 0);
}

TEST(FindCardEdges, CountsColumnsWithThirtyRowsOfLeftEdge) {
  for (auto [rows, expected] : {std::pair{30, 1}, {29, 0}}) {
    Bitmap band(10, 40, kWhite);
    Black(band, 0, 5, 4, 5 + rows - 1);
    SlotArray slots = MarkedSlots();
    EXPECT_EQ(FindCardEdges(band, {0, 0, 8, 39}, slots), expected) << rows << " rows";
    EXPECT_EQ(slots[0].EdgeX, expected == 1 ? 4 : kUntouched);
  }
}

TEST(FindCardEdges, StoresEdgesInIncreasingXAndLeavesOtherSlots) {
  // Two overlapping cards: the border line of each, white face to its right.
  Bitmap band(30, 34, kWhite);
  Black(band, 0, 0, 3, 33);
  Black(band, 12, 0, 12, 33);
  band.SetPixel(12, 15, kGrey);  // a line broken into 15 and 18 rows is no edge
  Black(band, 20, 2, 20, 33);
  SlotArray slots = MarkedSlots();
  EXPECT_EQ(FindCardEdges(band, {0, 0, 28, 33}, slots), 2);
  EXPECT_EQ(slots[0].EdgeX, 3);
  EXPECT_EQ(slots[1].EdgeX, 20);
  EXPECT_EQ(slots[2].EdgeX, kUntouched);
}

TEST(FindCardEdges, KeepsCountingPastTheLastSlotWithoutWritingIt) {
  // 40 black columns with white between them: 40 edges, 25 slots.
  Bitmap band(80, 30, kWhite);
  for (int32_t x = 0; x < 80; x += 2)
    Black(band, x, 0, x, 29);
  SlotArray slots = MarkedSlots();
  EXPECT_EQ(FindCardEdges(band, {0, 0, 79, 29}, slots), 40);
  EXPECT_EQ(slots[0].EdgeX, 0);
  EXPECT_EQ(slots[24].EdgeX, 48);
}

TEST(FindCardEdges, ClipsTheAreaSoTheColumnRightOfItIsInside) {
  Bitmap band(6, 30, kWhite);
  Black(band, 2, 0, 2, 29);
  Black(band, 5, 0, 5, 29);  // the last column: its right neighbour is outside, never read
  SlotArray slots = MarkedSlots();
  EXPECT_EQ(FindCardEdges(band, {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, slots), 1);
  EXPECT_EQ(slots[0].EdgeX, 2);
  EXPECT_EQ(FindCardEdges(band, {6, 0, INT32_MAX, 29}, slots), 0);  // wholly right of it
}

// Two cards on a black table: white faces at columns 25..28 and 32..35, so left edges at 24 and
// 31 and right edges at 29 and 36. The band is 40 wide, so its right half starts at 20.
Bitmap TwoCardPlayBand() {
  Bitmap band(40, 35, kBlack);
  band.FillRect(25, 0, 28, 34, kWhite);
  band.FillRect(32, 0, 35, 34, kWhite);
  return band;
}

TEST(FindPlayEdge, RightHalfLooksForTheRightmostRightEdgeFirst) {
  const Bitmap band = TwoCardPlayBand();
  EXPECT_EQ(FindPlayEdge(band, {20, 0, 39, 34}), 36);  // Left = Width / 2 is the right half
  EXPECT_EQ(FindPlayEdge(band, {19, 0, 39, 34}), 24);  // one less: leftmost left edge only
  EXPECT_EQ(FindPlayEdge(band, {0, 0, 39, 34}), 24);
  EXPECT_EQ(FindPlayEdge(band, {0, 0, 39, 5}), 0);  // runs too short
}

TEST(FindPlayEdge, FallsBackToLeftEdgesWhenTheRightHalfHasNoRightEdge) {
  Bitmap band(40, 35, kBlack);
  band.FillRect(25, 0, 39, 34, kWhite);  // a face running off the band: no right edge
  EXPECT_EQ(FindPlayEdge(band, {20, 0, 39, 34}), 24);
}

TEST(FindPlayEdge, ClipsTheAreaOnBothSidesOfThePairTest) {
  // A left edge in the last column would need the column past it: that is never read, so the
  // black last column is only a right edge (white on its left).
  Bitmap band(8, 30, kWhite);
  Black(band, 7, 0, 7, 29);
  EXPECT_EQ(FindPlayEdge(band, {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}), 0);
  EXPECT_EQ(FindPlayEdge(band, {4, INT32_MIN, INT32_MAX, INT32_MAX}), 7);
  // In a one-column band the right-half phase would need column -1: nothing is read.
  EXPECT_EQ(FindPlayEdge(Bitmap(1, 30, kBlack), {0, 0, 5, 40}), 0);
}

TEST(FindCardRightEdge, SearchesSixtyOneColumnsFromTheFarEnd) {
  const int32_t x0 = 10;
  const int32_t y0 = 4;
  struct Case {
    std::vector<int32_t> columns;  // offsets from x0 of black columns, rows y0..y0 + 36
    int32_t expected;
  };
  const std::vector<Case> cases = {
      {{61}, x0 + 61}, {{60}, 0}, {{70, 90}, x0 + 90}, {{121}, 0}, {{}, 0}};
  for (const Case& c : cases) {
    Bitmap band(200, 45, kWhite);
    for (int32_t dx : c.columns)
      Black(band, x0 + dx, y0, x0 + dx, y0 + 36);
    EXPECT_EQ(FindCardRightEdge(band, y0, x0), c.expected) << ::testing::PrintToString(c.columns);
  }
  Bitmap shortRun(200, 45, kWhite);
  Black(shortRun, x0 + 80, y0 + 8, x0 + 80, y0 + 36);  // 29 rows inside the 37 searched
  EXPECT_EQ(FindCardRightEdge(shortRun, y0, x0), 0);
}

TEST(FindCardRightEdge, ExtremeStartsReadWhiteInsteadOfOverflowing) {
  Bitmap band(100, 40, kBlack);
  for (auto [y0, x0] : {std::pair{0, INT32_MAX},
                        {INT32_MAX, 0},
                        {INT32_MIN, INT32_MIN},
                        {0, INT32_MIN},
                        {INT32_MAX - 10, INT32_MAX - 100}}) {
    EXPECT_EQ(FindCardRightEdge(band, y0, x0), 0) << y0 << ", " << x0;
  }
  // Columns past the band read white and never qualify; the black last column does.
  Bitmap edgeAtBorder(80, 40, kWhite);
  Black(edgeAtBorder, 79, 0, 79, 39);
  EXPECT_EQ(FindCardRightEdge(edgeAtBorder, 0, 0), 79);
}

TEST(ProbeEdgeAt, FindsALeftEdgeWithinTwoColumnsAndReturnsX) {
  struct Case {
    int32_t x;
    int32_t edgeColumn;
    int32_t rows;
    int32_t expected;
  };
  const std::vector<Case> cases = {
      {10, 12, 20, 10}, {10, 12, 19, 0}, {10, 8, 20, 10}, {10, 13, 30, 0},
      {10, 7, 30, 0},   {0, 1, 30, 0},   {-1, 0, 30, 0},
  };
  for (const Case& c : cases) {
    Bitmap band(30, 30, kWhite);
    Black(band, c.edgeColumn, 0, c.edgeColumn, c.rows - 1);
    EXPECT_EQ(ProbeEdgeAt(band, c.x, 0, 29), c.expected)
        << "x " << c.x << ", edge " << c.edgeColumn << ", rows " << c.rows;
  }
}

TEST(ProbeEdgeAt, ReadsPastTheBorderAsWhite) {
  Bitmap band(30, 25, kWhite);
  Black(band, 29, 0, 29, 24);  // last column: its right neighbour is outside and reads white
  EXPECT_EQ(ProbeEdgeAt(band, 28, 0, 24), 28);
  EXPECT_EQ(ProbeEdgeAt(band, 28, -1000, 1000), 28);
  for (auto [x, top, bottom] : {std::tuple{INT32_MAX, INT32_MIN, INT32_MAX},
                                {INT32_MAX - 1, 0, 24},
                                {28, INT32_MAX, INT32_MIN},
                                {28, INT32_MAX - 5, INT32_MAX}}) {
    EXPECT_EQ(ProbeEdgeAt(band, x, top, bottom), 0) << x << ", " << top << ", " << bottom;
  }
}

// A 200-wide band (half = 100) with left edges, 31 rows from row 5, at the given columns.
Bitmap PlayBandWithEdges(const std::vector<int32_t>& columns) {
  Bitmap band(200, 40, kWhite);
  for (int32_t x : columns)
    Black(band, x, 5, x, 35);
  return band;
}

TEST(CollectPlayEdges, WalksAtThePitchAndStoresProbePositionsByIncreasingX) {
  constexpr int32_t kPitch = 15;
  struct Case {
    std::string name;
    int32_t xStart;
    std::vector<int32_t> edges;
    int32_t expected;
    std::vector<int32_t> left;  // first slots of each array afterwards
    std::vector<int32_t> right;
  };
  const int32_t u = kUntouched;
  const std::vector<Case> cases = {
      {"left side", 20, {20, 35, 50}, 3, {20, 35, 50, u}, {u, u}},
      {"seen off the grid, stored on it", 20, {22, 33, 51}, 3, {20, 35, 50, u}, {u, u}},
      {"xStart = half is the left side", 100, {100, 115}, 2, {100, 115, u}, {u}},
      {"right side, reversed", 150, {150, 135, 120}, 3, {u}, {120, 135, 150, u}},
      {"stops at the first miss", 20, {20, 50}, 1, {20, u}, {u}},
      {"no edge at the start writes nothing", 20, {35, 50}, 0, {u}, {u}},
  };
  for (const Case& c : cases) {
    const Bitmap band = PlayBandWithEdges(c.edges);
    SlotArray left = MarkedSlots();
    SlotArray right = MarkedSlots();
    EXPECT_EQ(CollectPlayEdges(band, 5, c.xStart, 1, kPitch, left, right), c.expected) << c.name;
    EXPECT_EQ(FirstEdgeXs(left, c.left.size()), c.left) << c.name;
    EXPECT_EQ(FirstEdgeXs(right, c.right.size()), c.right) << c.name;
  }
}

TEST(CollectPlayEdges, StopsAtTwentyProbesAndAtTheEndOfTheRange) {
  // Black columns every 2 pixels: with pitch 2 every probe hits, so the walk ends at index 20.
  std::vector<int32_t> columns;
  for (int32_t x = 2; x < 200; x += 2)
    columns.push_back(x);
  const Bitmap band = PlayBandWithEdges(columns);
  SlotArray left = MarkedSlots();
  SlotArray right = MarkedSlots();
  EXPECT_EQ(CollectPlayEdges(band, 5, 10, 1, 2, left, right), 20);
  EXPECT_EQ(left[19].EdgeX, 48);
  EXPECT_EQ(left[20].EdgeX, kUntouched);
  // The second probe would lie past the 32-bit range.
  EXPECT_EQ(CollectPlayEdges(band, 5, 10, 1, INT32_MAX, left, right), 1);
  // Right side, walking left past column 0.
  EXPECT_EQ(CollectPlayEdges(band, 5, 190, 1, INT32_MAX, left, right), 1);
  EXPECT_EQ(CollectPlayEdges(band, INT32_MAX, 10, 1, 2, left, right), 0);
}

TEST(CollectPlayEdges, AFirstIndexBelowOneCannotOverrunTheSlots) {
  const Bitmap band = PlayBandWithEdges({20});
  SlotArray left = MarkedSlots();
  SlotArray right = MarkedSlots();
  // Pitch 0 probes the same edge at every index: the walk ends when the slots are full.
  EXPECT_EQ(CollectPlayEdges(band, 5, 20, INT32_MIN, 0, left, right), kSlotCount);
  for (const CardSlot& slot : left)
    EXPECT_EQ(slot.EdgeX, 20);
  EXPECT_EQ(CollectPlayEdges(band, 5, 20, INT32_MIN, INT32_MAX, left, right), 0);
}

TEST(CardScanners, EmptyAndOnePixelBandsFindNothing) {
  const TRect everything{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
  for (const Bitmap& band : {Bitmap(), Bitmap(1, 1, kBlack), Bitmap(1, 1, kWhite)}) {
    SlotArray left = MarkedSlots();
    SlotArray right = MarkedSlots();
    EXPECT_EQ(FindCardTopRow(band, everything), 0);
    EXPECT_EQ(FindCardEdges(band, everything, left), 0);
    EXPECT_EQ(FindPlayEdge(band, everything), 0);
    EXPECT_EQ(FindCardRightEdge(band, 0, -100), 0);
    EXPECT_EQ(ProbeEdgeAt(band, 1, INT32_MIN, INT32_MAX), 0);
    EXPECT_EQ(CollectPlayEdges(band, 0, 1, 1, 1, left, right), 0);
    EXPECT_EQ(left[0].EdgeX, kUntouched);
  }
}

}  // namespace
}  // namespace tallovik
