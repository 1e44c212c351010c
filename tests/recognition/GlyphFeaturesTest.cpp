#include "recognition/GlyphFeatures.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/TextArt.h"

namespace tallovik {
namespace {

std::vector<int32_t> Group(const FeatureArray& f, int32_t group) {
  return std::vector<int32_t>(f.begin() + group * 10, f.begin() + group * 10 + 10);
}

TEST(GlyphFeatures, PlainGlyphsGiveWholeOrNoRuns) {
  FeatureArray f;
  f.fill(-1);
  ExtractGlyphFeatures(Bitmap(20, 20, kWhite), f);
  for (int32_t v : f)
    EXPECT_EQ(v, 100);
  ExtractGlyphFeatures(Bitmap(20, 20, kBlack), f);
  for (int32_t v : f)
    EXPECT_EQ(v, 0);
}

TEST(GlyphFeatures, OneBlackColumnAtNine) {
  Bitmap glyph(20, 20, kWhite);
  glyph.FillRect(9, 0, 9, 19, kBlack);
  FeatureArray f{};
  ExtractGlyphFeatures(glyph, f);
  EXPECT_EQ(Group(f, 0), std::vector<int32_t>(10, 45));
  EXPECT_EQ(Group(f, 1), std::vector<int32_t>(10, 50));
  // Column 9 is scan line 5.
  const std::vector<int32_t> columns{100, 100, 100, 100, 0, 100, 100, 100, 100, 100};
  EXPECT_EQ(Group(f, 2), columns);
  EXPECT_EQ(Group(f, 3), columns);
}

TEST(GlyphFeatures, TopRowIsNoScanLine) {
  Bitmap glyph(20, 20, kWhite);
  glyph.FillRect(0, 0, 19, 0, kBlack);
  FeatureArray f{};
  ExtractGlyphFeatures(glyph, f);
  EXPECT_EQ(Group(f, 0), std::vector<int32_t>(10, 100));
  EXPECT_EQ(Group(f, 1), std::vector<int32_t>(10, 100));
  EXPECT_EQ(Group(f, 2), std::vector<int32_t>(10, 0));
  EXPECT_EQ(Group(f, 3), std::vector<int32_t>(10, 95));  // 19 background pixels from the bottom
}

TEST(GlyphFeatures, OnlyTheRedByteDecides) {
  Bitmap glyph(20, 20, Rgb{255, 0, 0});      // red paper is still paper
  glyph.SetPixel(5, 1, Rgb{254, 255, 255});  // nearly white is ink
  FeatureArray f{};
  ExtractGlyphFeatures(glyph, f);
  EXPECT_EQ(f[0], 25);
  EXPECT_EQ(f[10], 70);
  EXPECT_EQ(f[22], 5);  // column 5, stopped at row 1
  EXPECT_EQ(f[21], 100);
}

// Ink on the diagonal makes each row's left run equal its row index, which shows the scan rows:
// for a height of 17 the step is round(17 / 11) = 2 and the last two lines are held at row 16.
TEST(GlyphFeatures, ScanRowsOfAHeightOf17AreClampedAtTheLastRow) {
  Bitmap glyph(20, 17, kWhite);
  for (int32_t y = 0; y < 17; ++y)
    glyph.SetPixel(y, y, kBlack);
  FeatureArray f{};
  ExtractGlyphFeatures(glyph, f);
  const std::vector<int32_t> rows{1, 3, 5, 7, 9, 11, 13, 15, 16, 16};
  for (size_t k = 0; k < rows.size(); ++k)
    EXPECT_EQ(f[k], rows[k] * 5) << "line " << k + 1;
}

TEST(GlyphFeatures, PercentagesRoundHalfToEven) {
  // Width 40: step round(40 / 11) = 4, so rows 3 and 7 are the first two scan lines.
  Bitmap glyph(40, 20, kWhite);
  glyph.SetPixel(3, 1, kBlack);   // a run of 3: 7.5 -> 8
  glyph.SetPixel(1, 3, kBlack);   // a run of 1: 2.5 -> 2
  glyph.SetPixel(38, 1, kBlack);  // a run of 1 from the right
  FeatureArray f{};
  ExtractGlyphFeatures(glyph, f);
  EXPECT_EQ(f[0], 8);
  EXPECT_EQ(f[1], 2);
  EXPECT_EQ(f[10], 2);
}

// A side under 6 has no scan line inside the bitmap: such a glyph is refused and its features
// are all 0, which scores 0 against every template. Six is the smallest side that is read.
TEST(GlyphFeatures, TooSmallGlyphsAreRefusedWithoutReadingOutside) {
  for (auto [w, h] : {std::pair{0, 0}, {5, 20}, {20, 5}, {1, 1}, {5, 5}}) {
    FeatureArray f;
    f.fill(-1);
    ExtractGlyphFeatures(Bitmap(w, h, kWhite), f);
    for (int32_t v : f)
      EXPECT_EQ(v, 0) << w << " x " << h;
  }
  FeatureArray f{};
  ExtractGlyphFeatures(Bitmap(6, 6, kWhite), f);
  for (int32_t v : f)
    EXPECT_EQ(v, 100);
}

}  // namespace
}  // namespace tallovik
