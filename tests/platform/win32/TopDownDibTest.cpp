#include "platform/win32/TopDownDib.h"

#include <gtest/gtest.h>

#include "support/BitmapAsserts.h"
#include "support/win32/TestWindow.h"

namespace tallovik {
namespace {

TEST(TopDownDib, RowsArePaddedToFourBytesAndRoundTrip) {
  struct Case {
    int32_t Width;
    size_t StrideInBytes;
  };
  // Widths whose rows need 0, 3, 2 and 1 bytes of padding, and none.
  const Case cases[] = {{4, 12}, {1, 4}, {2, 8}, {3, 12}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Width);
    EXPECT_EQ(c.StrideInBytes, TopDownDibStrideInBytes(c.Width));
    const BITMAPINFO info = TopDownDibInfo(c.Width, 3);
    EXPECT_EQ(c.Width, info.bmiHeader.biWidth);
    EXPECT_EQ(-3, info.bmiHeader.biHeight);  // top-down
    EXPECT_EQ(24, info.bmiHeader.biBitCount);

    const Bitmap picture = testing::PatternBitmap(c.Width, 3);
    const std::vector<uint8_t> rows = PackTopDownDib(picture);
    ASSERT_EQ(c.StrideInBytes * 3, rows.size());
    for (size_t y = 0; y < 3; ++y) {
      for (size_t pad = static_cast<size_t>(c.Width) * 3; pad < c.StrideInBytes; ++pad)
        EXPECT_EQ(0, rows[y * c.StrideInBytes + pad]) << "padding of row " << y;
    }
    Bitmap back(9, 9, kRed);
    UnpackTopDownDib(rows.data(), c.Width, 3, back);
    EXPECT_TRUE(testing::SameBitmap(picture, back));
  }
}

TEST(TopDownDib, ThirtyTwoBitRowsLoseOnlyTheUnusedByte) {
  // Widths below, at and around the four pixels packed at a time and the two that must follow.
  for (int32_t width : {1, 3, 4, 5, 6, 7, 8, 10, 11, 37}) {
    SCOPED_TRACE(width);
    const Bitmap picture = testing::PatternBitmap(width, 2);
    std::vector<uint8_t> rows;
    for (int32_t y = 0; y < 2; ++y) {
      for (int32_t x = 0; x < width; ++x) {
        const Rgb c = picture.ColorAt(x, y);
        rows.insert(rows.end(), {c.Blue, c.Green, c.Red, 0xA5});
      }
    }
    const BITMAPINFO info = TopDownDib32Info(width, 2);
    EXPECT_EQ(32, info.bmiHeader.biBitCount);
    EXPECT_EQ(-2, info.bmiHeader.biHeight);
    Bitmap back(width, 2, kRed);  // the right size already: every pixel must still be written
    UnpackTopDownDib32(rows.data(), width, 2, back);
    EXPECT_TRUE(testing::SameBitmap(picture, back));
  }
}

}  // namespace
}  // namespace tallovik
