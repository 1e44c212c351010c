#include "tracking/GlyphCut.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/BitmapAsserts.h"
#include "support/RectPrinter.h"
#include "support/TextArt.h"

namespace tallovik {
namespace {

using testing::SameBitmap;

// A glyph of ink rows 1..`inkBottom`, columns 1..4, in a white strip 12 x 18: the glyph box's
// bottom is the first white row under the ink, its right end the search area's.
std::vector<std::string_view> GlyphArt(int32_t inkBottom) {
  std::vector<std::string_view> rows(18, "............");
  for (int32_t y = 1; y <= inkBottom; ++y)
    rows[static_cast<size_t>(y)] = ".####.......";
  return rows;
}

// The same glyph in red, as the colour picture shows it.
Bitmap RedGlyph(int32_t inkBottom) {
  std::vector<std::string_view> rows(18, "............");
  for (int32_t y = 1; y <= inkBottom; ++y)
    rows[static_cast<size_t>(y)] = ".rrrr.......";
  return BitmapFromTextArt(rows);
}

struct CutCase {
  std::string name;
  int32_t inkBottom;
  TRect area;
  TRect box;
  bool cut;
};

TEST(CutGlyph, KeepsBoxesAtLeastSixWideAndElevenHighAndRefusesSmallerOnes) {
  const std::vector<CutCase> cases = {
      {"6 wide, 11 high", 10, {0, 0, 6, 17}, {0, 0, 6, 11}, true},
      {"6 wide, 10 high: a glyph this short is no rank", 9, {0, 0, 6, 17}, {0, 0, 6, 10}, false},
      {"5 wide, 11 high: the corner of a covered card", 10, {0, 0, 5, 17}, {0, 0, 5, 11}, false},
  };
  const Bitmap oldGlyph(3, 3, kBlack);
  for (const CutCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Bitmap strip = BitmapFromTextArt(GlyphArt(c.inkBottom));
    const Bitmap colour = RedGlyph(c.inkBottom);
    CardSlot slot;
    slot.Box = TRect{1, 1, 1, 1};
    slot.Glyph = oldGlyph;
    EXPECT_EQ(CutGlyph(slot, c.area, strip, colour), c.cut);
    EXPECT_EQ(slot.Box, c.box);
    if (c.cut) {
      // Cut from the colour picture and trimmed to its ink.
      EXPECT_TRUE(SameBitmap(Bitmap(4, c.inkBottom, kRed), slot.Glyph));
    } else {
      EXPECT_TRUE(SameBitmap(oldGlyph, slot.Glyph));
    }
  }
}

// Three cards at a pitch of 10 in a white strip whose cards' top row is 0: card i's glyph is
// ink in the columns 2..5 right of its edge, rows 4..inkBottoms[i], so its box ends at
// inkBottoms[i] + 1, two rows below the top of its search area.
struct Row {
  Bitmap Strip;
  Bitmap Colour;
  SlotArray Slots;
};

Row ThreeCards(const std::vector<int32_t>& inkBottoms) {
  Row row{Bitmap(40, 36, kWhite), Bitmap(40, 36, kWhite), {}};
  for (int32_t i = 0; i < 4; ++i)
    row.Slots[static_cast<size_t>(i)].EdgeX = 10 * i;  // slot 3: the sentinel edge
  for (int32_t i = 0; i < 3; ++i) {
    const int32_t x = 10 * i + 2;
    const int32_t inkBottom = inkBottoms[static_cast<size_t>(i)];
    row.Strip.FillRect(x, 4, x + 3, inkBottom, kBlack);
    row.Colour.FillRect(x, 4, x + 3, inkBottom, kRed);
  }
  return row;
}

TEST(CutGlyphRow, CutsEachCardBetweenItsEdgeAndTheNext) {
  Row row = ThreeCards({15, 12, 16});
  ASSERT_TRUE(CutGlyphRow(row.Slots, 3, 0, row.Strip, row.Colour));
  const std::vector<TRect> boxes = {{1, 2, 8, 16}, {11, 2, 18, 13}, {21, 2, 28, 17}};
  const std::vector<int32_t> glyphHeights = {12, 9, 13};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(row.Slots[i].Box, boxes[i]) << i;
    EXPECT_TRUE(SameBitmap(Bitmap(4, glyphHeights[i], kRed), row.Slots[i].Glyph)) << i;
  }
}

TEST(CutGlyphRow, StopsAtTheFirstRefusedCardAndKeepsWhatWasCutBefore) {
  Row row = ThreeCards({15, 11, 16});
  EXPECT_FALSE(CutGlyphRow(row.Slots, 3, 0, row.Strip, row.Colour));
  EXPECT_TRUE(SameBitmap(Bitmap(4, 12, kRed), row.Slots[0].Glyph));
  EXPECT_EQ(row.Slots[1].Box, (TRect{11, 2, 18, 12}));  // 10 high: refused
  EXPECT_TRUE(row.Slots[1].Glyph.IsEmpty());
  EXPECT_EQ(row.Slots[2].Box, TRect{});  // never looked at
  EXPECT_TRUE(row.Slots[2].Glyph.IsEmpty());
}

}  // namespace
}  // namespace tallovik
