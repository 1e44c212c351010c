#include "imaging/Paste.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include "support/BitmapAsserts.h"
#include "support/TextArt.h"

namespace tallovik {
namespace {

using testing::SameBitmap;

TEST(PasteBitmap, WritesOnlyThePartThatLandsInside) {
  const Bitmap picture = BitmapFromTextArt({"#r", "r#"});
  struct Case {
    std::string name;
    int32_t left;
    int32_t top;
    std::vector<std::string_view> expected;
  };
  const Case cases[] = {
      {"inside", 1, 1, {"....", ".#r.", ".r#."}},
      {"past the left and top", -1, -1, {"#...", "....", "...."}},
      {"past the right and bottom", 3, 2, {"....", "....", "...#"}},
      {"wholly outside", 4, 0, {"....", "....", "...."}},
      {"far outside", INT32_MIN, INT32_MAX, {"....", "....", "...."}},
  };
  // At (-1, -1) only the picture's pixel (1, 1) lands inside, at (0, 0). With top at INT32_MAX,
  // adding a row number in 32 bits would overflow.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bitmap dest(4, 3, kWhite);
    PasteBitmap(picture, c.left, c.top, dest);
    EXPECT_TRUE(SameBitmap(BitmapFromTextArt(c.expected), dest));
  }
}

TEST(StackBands, PutsTheLowerBandUnderTheUpperOneWithAWhiteGap) {
  const Bitmap upper = BitmapFromTextArt({"###"});
  const Bitmap lower = BitmapFromTextArt({"r", "r"});
  EXPECT_TRUE(
      SameBitmap(BitmapFromTextArt({"###", "...", "...", "...", "...", "...", "...", "r..", "r.."}),
                 StackBands(upper, lower)));
  // The gap of six rows stays even above a lone lower band, giving 6 + 1 rows; only two empty
  // bands give an empty result.
  EXPECT_TRUE(SameBitmap(BitmapFromTextArt({"...", "...", "...", "...", "...", "...", "###"}),
                         StackBands(Bitmap{}, upper)));
  EXPECT_TRUE(StackBands(Bitmap{}, Bitmap{}).IsEmpty());
}

}  // namespace
}  // namespace tallovik
