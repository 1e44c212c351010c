#include "imaging/GlyphBox.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "support/RectPrinter.h"
#include "support/TextArt.h"

namespace tallovik {
namespace {

TEST(LocateGlyphBox, WorkedExample) {
  // A glyph (columns 22..29, rows 15..26) above a second mark (rows 29..36) in a white strip.
  Bitmap band(40, 50, kWhite);
  band.FillRect(22, 15, 29, 26, kBlack);
  band.FillRect(22, 29, 29, 36, kBlack);
  EXPECT_EQ(LocateGlyphBox(band, {20, 12, 34, 45}), (TRect{20, 12, 34, 27}));
}

struct BoxCase {
  std::string name;
  std::vector<std::string_view> art;
  TRect area;
  TRect expected;
};

TEST(LocateGlyphBox, SearchesFollowTheirTieRulesAndFallbacks) {
  const std::vector<BoxCase> cases = {
      {"no white row below: the lowest of the longest runs from Left",
       {
           "............",  // 0: Top (the only row white from column 11 leftwards)
           ".##########.",  //
           ".##########.",  //
           ".##########.",  //
           ".##########.",  //
           ".##########.",  // 5: first row of the bottom search
           ".##########.",  //
           ".##########.",  //
           ".##########.",  //
           "...########.",  // 9: run of 3
           ".##########.",  //
           ".##########.",  //
           "..#########.",  //
           ".##########.",  //
           "...########.",  // 14: run of 3, the lower one wins
           ".##########.",  //
           ".##########.",  //
           ".##########.",  //
           ".##########.",  //
           ".##########.",  //
       },
       {0, 0, 11, 19},
       {0, 0, 11, 14}},
      {"right search: the longest run, ties to the rightmost; a row white across ends the "
       "bottom search",
       {
           "..............",  //
           "..............",  //
           "..##..........",  //
           "..##..........",  //
           "..##..........",  //
           "..##..........",  //
           "..##..........",  //
           "..##..........",  //
           "..............",  // 8: white right across, five rows below Top
           "..............",  //
           "...#..........",  //
           "..............",  //
           "...........#..",  // 12: column 11 black: its run from Top ends here
           "..............",  //
           "..............",  //
           "..............",  //
       },
       {1, 0, 11, 15},
       {1, 0, 10, 8}},
      {"no white at the area's right end in the first 16 rows: Top falls back to row 0",
       {
           "................",  // 0..3 lie above the area
           "................",  //
           "................",  //
           "................",  //
           ".............#..",  // 4: column 13 is the area's right end, black to row 19
           ".............#..",  //
           ".............#..",  //
           ".............#..",  //
           ".............#..",  //
           ".............#..",  //
           ".............#..",  //
           ".............#..",  //
           ".............#..",  //
           ".............#..",  //
           ".............#..",  //
           ".............#..",  //
           ".............#..",  //
           ".............#..",  //
           ".............#..",  //
           ".............#..",  //
           "................",  //
           "................",  //
       },
       {2, 4, 13, 21},
       // Left 2 (white from row 4 down); Right from S = 10 and Top 0: columns 10..12 run to the
       // bottom, the rightmost wins; Bottom: row 5 is the first white across 2..12.
       {2, 0, 12, 5}},
      {"Right one left of Left: an empty width ends the bottom search at its first row",
       {
           "#######..",  // Left 7: the first column white at row 0
           ".........",  // Top 1
           ".......##",  // Right 6: from Top down, columns 7 and 8 are shorter
       },
       {0, 0, 8, 20},
       {7, 1, 6, 6}},
      {"an all-black strip falls back to row 0, column 0 and the area's far corner",
       {"########", "########", "########", "########", "########", "########", "########"},
       {0, 0, 7, 6},
       {0, 0, 7, 6}},
  };
  for (const BoxCase& c : cases) {
    EXPECT_EQ(LocateGlyphBox(BitmapFromTextArt(c.art), c.area), c.expected) << c.name;
  }
}

// Crash fixtures: each area or band below would make a careless search read outside the band or
// overflow a bound. Pixels outside the band end every run, so the answers follow from the
// searches' fallbacks.
TEST(LocateGlyphBox, AreasPastTheBandReadNothingOutsideIt) {
  const TRect everything{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
  const Bitmap white3(3, 3, kWhite);
  struct Case {
    std::string name;
    Bitmap band;
    TRect area;
    TRect expected;
  };
  const std::vector<Case> cases = {
      {"empty band", Bitmap(), {0, 0, 20, 20}, {0, 0, 20, 20}},
      {"one white pixel", Bitmap(1, 1, kWhite), {0, 0, 0, 0}, {0, 0, 0, 0}},
      {"one black pixel", Bitmap(1, 1, kBlack), {0, 0, 0, 15}, {0, 0, 0, 15}},
      // Top and Left outside: 0; S = 2 and column 2 is white down from row 0; no row from 5 on.
      {"every coordinate", white3, everything, {0, 0, 2, INT32_MAX}},
      {"wholly left of and above the band", white3, {-50, -40, -20, -10}, {0, 0, -20, 0}},
      {"wholly right of and below the band", white3, {10, 10, 30, 40}, {0, 0, 30, 40}},
      // S = INT32_MAX: bounds past the area's right end (L + 10, R + 1) must not overflow.
      {"near the top of the 32-bit range",
       white3,
       {INT32_MAX - 5, 0, INT32_MAX, 2},
       {0, 0, INT32_MAX, 0}},
      {"area above the band reaching into it", white3, {0, -20, 2, 2}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LocateGlyphBox(c.band, c.area), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace tallovik
