#include "imaging/Binarize.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/BitmapAsserts.h"
#include "support/TextArt.h"

namespace tallovik {
namespace {

using testing::SameBitmap;

enum class Outcome { White, Black, Carried };

struct ColorCase {
  const char* name;
  Rgb color;  // written (R, G, B)
  Outcome outcome;
};

TEST(BinarizeBitmap, ClassifiesColoursByTheThreeRules) {
  const std::vector<ColorCase> cases = {
      {"white", {255, 255, 255}, Outcome::White},
      {"light grey", {170, 170, 170}, Outcome::White},
      {"black", {0, 0, 0}, Outcome::Black},
      {"dark grey", {90, 90, 90}, Outcome::Black},
      {"green table", {30, 120, 60}, Outcome::Black},
      {"pure red", {220, 0, 0}, Outcome::Black},
      {"darker red", {150, 30, 30}, Outcome::Carried},
      {"mid grey", {128, 128, 128}, Outcome::Carried},
      {"grey 100", {100, 100, 100}, Outcome::Carried},
      {"yellow", {255, 255, 0}, Outcome::Carried},
      {"cyan", {0, 255, 255}, Outcome::Carried},
      // M is the sum of Blue and Green halved: 321 / 2 = 160 is not bright, 322 / 2 = 161 is.
      {"M 160", {101, 160, 161}, Outcome::Carried},
      {"M 161", {101, 161, 161}, Outcome::White},
      // (R + M) / 3 drops the remainder: 238 / 3 = 79 is dark, 241 / 3 = 80 is not.
      {"R + M 238", {99, 139, 139}, Outcome::Black},
      {"R + M 241", {99, 142, 142}, Outcome::Carried},
      {"R exactly 100, bright", {100, 255, 255}, Outcome::Carried},
      {"R exactly 100, dark", {100, 0, 0}, Outcome::Carried},
      {"strong red at its edges", {181, 99, 99}, Outcome::Black},
      {"red 180", {180, 0, 0}, Outcome::Carried},
      {"red with M 100", {181, 100, 100}, Outcome::Carried},
  };
  // Each colour follows a white and a black pixel, so a carried colour shows as either.
  for (const ColorCase& c : cases) {
    for (const Rgb before : {kWhite, kBlack}) {
      Bitmap bmp(2, 1);
      bmp.SetPixel(0, 0, before);
      bmp.SetPixel(1, 0, c.color);
      BinarizeBitmap(bmp);
      const Rgb expected = c.outcome == Outcome::White   ? kWhite
                           : c.outcome == Outcome::Black ? kBlack
                                                         : before;
      EXPECT_EQ(bmp.ColorAt(1, 0), expected)
          << c.name << " after " << (before == kWhite ? "white" : "black");
    }
  }
}

// The rules as they read, one pixel at a time: the oracle for every Red and every M.
Rgb ByTheRules(Rgb colour, Rgb carried) {
  const int32_t red = colour.Red;
  const int32_t m = (colour.Green + colour.Blue) / 2;
  if (m > 160 && red > 100)
    return kWhite;
  if (red < 100 && (red + m) / 3 < 80)
    return kBlack;
  if (red > 180 && m < 100)
    return kBlack;
  return carried;
}

TEST(BinarizeBitmap, AgreesWithTheRulesForEveryRedAndEveryM) {
  // One row per Red; Blue + Green takes every sum 0..510 (Green 0 or 255 beside every Blue), so M
  // takes every value with both remainders. Each colour comes once after white and once after
  // black, so a colour that carries shows as both.
  Bitmap bmp(4 * 2 * 256, 256);
  for (int32_t red = 0; red < 256; ++red) {
    for (int32_t i = 0; i < 2 * 256; ++i) {
      const Rgb c{static_cast<uint8_t>(red), static_cast<uint8_t>(i < 256 ? 0 : 255),
                  static_cast<uint8_t>(i % 256)};
      bmp.SetPixel(4 * i, red, kWhite);
      bmp.SetPixel(4 * i + 1, red, c);
      bmp.SetPixel(4 * i + 2, red, kBlack);
      bmp.SetPixel(4 * i + 3, red, c);
    }
  }
  const Bitmap colour = bmp;
  BinarizeBitmap(bmp);
  Rgb carried = kWhite;
  for (int32_t y = 0; y < bmp.Height(); ++y) {
    for (int32_t x = 0; x < bmp.Width(); ++x) {
      carried = ByTheRules(colour.ColorAt(x, y), carried);
      ASSERT_EQ(bmp.ColorAt(x, y), carried) << "(" << x << ", " << y << ")";
    }
  }
}

TEST(BinarizeBitmap, CarriesTheColourAlongRowsAndAcrossRowEnds) {
  // 'g' is mid grey, which fires no rule. The first pixel has nothing before it and starts white.
  Bitmap bmp = BitmapFromTextArt({
      ".gg#g",
      "g.g.#",
      "gg##.",
  });
  BinarizeBitmap(bmp);
  EXPECT_TRUE(SameBitmap(BitmapFromTextArt({
                             "...##",
                             "#...#",
                             "####.",
                         }),
                         bmp));
  Bitmap greyFirst = BitmapFromTextArt({"gg#"});
  BinarizeBitmap(greyFirst);
  EXPECT_TRUE(SameBitmap(BitmapFromTextArt({"..#"}), greyFirst));
}

TEST(BinarizeBitmap, OutputIsPurelyBlackAndWhite) {
  // Every 15th step of each byte: 18^3 colours, in one band.
  Bitmap bmp(18 * 18, 18);
  for (int32_t i = 0; i < 18 * 18 * 18; ++i) {
    const auto step = [](int32_t v) { return static_cast<uint8_t>(15 * v); };
    bmp.SetPixel(i % (18 * 18), i / (18 * 18), Rgb{step(i % 18), step(i / 18 % 18), step(i / 324)});
  }
  BinarizeBitmap(bmp);
  for (int32_t y = 0; y < bmp.Height(); ++y) {
    for (int32_t x = 0; x < bmp.Width(); ++x) {
      const uint32_t c = bmp.Pixel(x, y);
      ASSERT_TRUE(c == 0u || c == 0x00FFFFFFu) << "(" << x << ", " << y << ") 0x" << std::hex << c;
    }
  }
}

TEST(BinarizeBitmap, ChangesOnlyItsOwnCopy) {
  const Bitmap colour = BitmapFromTextArt({"rgG.y#", "Gg.ry#"});
  Bitmap working = colour;
  BinarizeBitmap(working);
  EXPECT_TRUE(SameBitmap(BitmapFromTextArt({"rgG.y#", "Gg.ry#"}), colour));
  EXPECT_FALSE(SameBitmap(colour, working));

  Bitmap empty;
  BinarizeBitmap(empty);
  EXPECT_TRUE(empty.IsEmpty());
}

}  // namespace
}  // namespace tallovik
