/*
 * Checks the 20 x 20 text designs of the rank glyphs, the pictures MakeCardPictures draws from
 * them, and the recognition of those pictures. The designs are tested first for shape and placing,
 * then serve as the reference for every pixel of the rank pictures. Glyphs cut from the same
 * pictures finally go through RecognizeSlots, so a changed design has to satisfy both its expected
 * box and the score margins. One rank index serves the names, designs, pictures and scores alike,
 * and each test makes its own pictures, so the tests can run in any order.
 */
#include "recognition/CardPictures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "cards/Kinds.h"
#include "recognition/SlotRecognition.h"
#include "support/TextArt.h"

namespace tallovik {
namespace {

std::string RankName(int32_t rank) {
  return std::string(kKindNames[static_cast<size_t>(rank)]);
}

// The smallest rectangle holding a design's ink.
TRect InkBox(const CellDesign& design) {
  // Starts inside out, so the first ink pixel sets all four sides. Right and Bottom are the last
  // inked column and row, not one past them; a design without ink returns the box as it starts
  // here.
  TRect box{kCellSize, kCellSize, -1, -1};
  for (int32_t y = 0; y < kCellSize; ++y) {
    for (int32_t x = 0; x < static_cast<int32_t>(design[static_cast<size_t>(y)].size()); ++x) {
      if (design[static_cast<size_t>(y)][static_cast<size_t>(x)] != '#')
        continue;
      box = TRect{std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x),
                  std::max(box.Bottom, y)};
    }
  }
  return box;
}

TEST(CardPictures, RankGlyphsKeepTheirPlaceInTheCell) {
  for (int32_t r = 0; r < kRankCount; ++r) {
    const CellDesign& design = RankCellDesigns[static_cast<size_t>(r)];
    for (std::string_view row : design) {
      // Stops the test at a row of the wrong length, since the pixel comparison in the next test
      // indexes every row up to kCellSize.
      ASSERT_EQ(row.size(), static_cast<size_t>(kCellSize)) << RankName(r);
      EXPECT_EQ(row.find_first_not_of("#."), std::string_view::npos) << RankName(r);
    }
    const std::string name = RankName(r);
    // The box of every rank not named below: columns 6 to 13 and rows 3 to 16, both ends included,
    // so 8 x 14. Only Q reaches a row higher and a row lower.
    TRect expected{6, 3, 13, 16};
    if (name == "A")
      expected = TRect{3, 3, 15, 16};
    if (name == "4" || name == "10" || name == "K")
      expected = TRect{5, 3, 14, 16};
    if (name == "J")
      expected = TRect{5, 3, 13, 16};
    if (name == "Q")
      expected = TRect{6, 2, 13, 17};
    const TRect box = InkBox(design);
    EXPECT_EQ(box, expected) << name << ": " << box.Left << ", " << box.Top << ", " << box.Right
                             << ", " << box.Bottom;
  }
}

TEST(CardPictures, RankPicturesAreFourFramedCellsRedBlackRedBlack) {
  const CardPictures pictures = MakeCardPictures();
  for (int32_t r = 0; r < kRankCount; ++r) {
    const Bitmap& picture = pictures.RankPictures[static_cast<size_t>(r)];
    ASSERT_EQ(picture.Width(), 80);
    ASSERT_EQ(picture.Height(), 20);
    const CellDesign& design = RankCellDesigns[static_cast<size_t>(r)];
    for (int32_t cell = 0; cell < kCardsPerRank; ++cell) {
      const Rgb ink = cell % 2 == 0 ? kRed : kBlack;
      for (int32_t y = 0; y < kCellSize; ++y) {
        for (int32_t x = 0; x < kCellSize; ++x) {
          const bool frame = x == 0 || y == 0 || x == kCellSize - 1 || y == kCellSize - 1;
          const bool glyph = design[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#';
          // The frame wins over the glyph, so ink in a design's outermost row or column would not
          // show here.
          const Rgb expected = frame ? kBlack : glyph ? ink : kWhite;
          ASSERT_EQ(picture.ColorAt(cell * kCellSize + x, y), expected)
              << RankName(r) << " cell " << cell << " at " << x << ", " << y;
        }
      }
    }
  }
}

TEST(CardPictures, JokersAreTheKingCharacterInBlackAndRed) {
  // Bars at rows 2-3 (x 4..15), 9-10 (x 5..14) and 16-17 (x 2..17), a stem at x 9-10 between.
  const Bitmap expected = BitmapFromTextArt({
      "####################", "#..................#", "#...############...#",
      "#...############...#", "#........##........#", "#........##........#",
      "#........##........#", "#........##........#", "#........##........#",
      "#....##########....#", "#....##########....#", "#........##........#",
      "#........##........#", "#........##........#", "#........##........#",
      "#........##........#", "#.################.#", "#.################.#",
      "#..................#", "####################",
  });
  const CardPictures pictures = MakeCardPictures();
  EXPECT_EQ(TextArtFromBitmap(pictures.SmallJoker), TextArtFromBitmap(expected));
  Bitmap red = expected;
  // Leaves out the outermost pixels: the frame stays black on the red joker too.
  for (int32_t y = 1; y < kCellSize - 1; ++y) {
    for (int32_t x = 1; x < kCellSize - 1; ++x) {
      if (red.ColorAt(x, y) == kBlack)
        red.SetPixel(x, y, kRed);
    }
  }
  EXPECT_EQ(TextArtFromBitmap(pictures.BigJoker), TextArtFromBitmap(red));
  EXPECT_EQ(pictures.Normalisation, Bitmap(20, 20, kWhite));
}

// Each rank picture's red glyph, alone on white and trimmed, goes through the template path as a
// one-card batch. It must come out as its own rank, well clear of every other.
TEST(CardPictures, EveryRankPictureIsRecognisedAsItsOwnRank) {
  const CardPictures pictures = MakeCardPictures();
  for (int32_t r = 0; r < kRankCount; ++r) {
    // Slots, scratch and joker count are new for each rank, so no score or count carries over from
    // the one before.
    SlotArray slots;
    slots[0].Glyph = GlyphFromRankPicture(pictures.RankPictures[static_cast<size_t>(r)]);
    RecognitionScratch scratch;
    int32_t jokersSeen = 0;
    EXPECT_EQ(RecognizeSlots(slots, 1, pictures.Normalisation, 0, jokersSeen, scratch), 1);
    KindCounts expected{};
    // The whole array is compared, so a count for any second rank fails as well.
    expected[static_cast<size_t>(r)] = 1;
    EXPECT_EQ(scratch.RankCounts, expected) << RankName(r);

    const int32_t own = scratch.RankScores[static_cast<size_t>(r)];
    int32_t runnerUp = -1;
    for (int32_t other = 0; other < kRankCount; ++other) {
      // The first other rank is taken whatever its score, which keeps runnerUp from staying at -1;
      // after that only a higher score replaces it, so a tie keeps the lower index.
      if (other != r && (runnerUp < 0 || scratch.RankScores[static_cast<size_t>(other)] >
                                             scratch.RankScores[static_cast<size_t>(runnerUp)])) {
        runnerUp = other;
      }
    }
    const int32_t second = scratch.RankScores[static_cast<size_t>(runnerUp)];
    std::printf("  %-2s own %3d, runner-up %-2s %3d\n", RankName(r).c_str(), own,
                RankName(runnerUp).c_str(), second);
    // A wide margin: an edited design must keep it.
    EXPECT_GE(own, 85) << RankName(r);
    // With an own score of 85, a runner-up at 60 still passes and one at 61 fails.
    EXPECT_GE(own - second, 25) << RankName(r) << " against " << RankName(runnerUp);
  }
}

TEST(CardPictures, GlyphFromRankPictureKeepsOnlyTheRedGlyph) {
  const CardPictures pictures = MakeCardPictures();
  const Bitmap glyph = GlyphFromRankPicture(pictures.RankPictures[7]);  // 8: 8 x 14, fills its box
  // The 8 has ink in columns 6 to 13 and rows 3 to 16, so trimming leaves 13 - 6 + 1 = 8 by 16 - 3
  // + 1 = 14.
  ASSERT_EQ(glyph.Width(), 8);
  ASSERT_EQ(glyph.Height(), 14);
  for (int32_t y = 0; y < glyph.Height(); ++y) {
    for (int32_t x = 0; x < glyph.Width(); ++x) {
      const Rgb c = glyph.ColorAt(x, y);
      // A black pixel here would come from the frame or from a black cell beside the red one.
      EXPECT_TRUE(c == kRed || c == kWhite) << x << ", " << y;
    }
  }
  // Whatever comes in, nothing is read outside it.
  EXPECT_TRUE(GlyphFromRankPicture(Bitmap()).IsEmpty());
  // Smaller than a cell: even though its one pixel is red, no glyph comes back.
  EXPECT_EQ(GlyphFromRankPicture(Bitmap(1, 1, kRed)).Width(), 0);
}

}  // namespace
}  // namespace tallovik
