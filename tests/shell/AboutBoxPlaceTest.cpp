#include "shell/AboutBoxPlace.h"

#include <gtest/gtest.h>

#include "shell/layout/MainWindowLayout.h"
#include "support/RectPrinter.h"

namespace tallovik {

// Found by GoogleTest beside ReadHarm.
inline void PrintTo(const ReadHarm& harm, std::ostream* os) {
  *os << "{points " << harm.Points << ", band pixels " << harm.BandPixels << ", table pixels "
      << harm.TablePixels << "}";
}

namespace {

constexpr int32_t kBoxWidth = 302;
constexpr int32_t kBoxHeight = 278;

ScreenRect BoardOn(int32_t screenWidth) {
  const MainWindowPlacement place = PlaceMainWindow(screenWidth);
  return ScreenRect{place.Left, place.Top, place.Left + place.Width, place.Top + place.Height};
}

bool Inside(const ScreenRect& rect, const ScreenRect& area) {
  return rect.Left >= area.Left && rect.Top >= area.Top && rect.Right <= area.Right &&
         rect.Bottom <= area.Bottom;
}

// The places a table window shows its occlusion points, bands and probe point at: the table's
// arithmetic, mapped at 100 % and at 150 %.
TEST(AboutBoxPlace, ReadPlacesAreTheTablesPointsAndBandsOnTheScreen) {
  const ReadPlaces plain = ReadPlacesOf(1920, 1080, ScreenRect{100, 50, 900, 750}, ScaleRatio{});
  EXPECT_EQ((ScreenRect{860, 540, 861, 541}), plain.ProbePoint);
  EXPECT_EQ((ScreenRect{200, 350, 201, 351}), plain.OcclusionPoints[0]);
  EXPECT_EQ((ScreenRect{400, 350, 401, 351}), plain.OcclusionPoints[1]);
  EXPECT_EQ((ScreenRect{196, 589, 868, 740}), plain.Bands[0]);
  EXPECT_EQ((ScreenRect{172, 323, 836, 407}), plain.Bands[1]);
  EXPECT_EQ((ScreenRect{100, 50, 900, 750}), plain.Table);
  // Shown at 150 %, the same table covers half as much again from its corner.
  const ReadPlaces scaled =
      ReadPlacesOf(3840, 2160, ScreenRect{100, 50, 900, 750}, ScaleRatio{3, 2});
  EXPECT_EQ((ScreenRect{100, 50, 1300, 1100}), scaled.Table);
  EXPECT_EQ((ScreenRect{250, 500, 251, 501}), scaled.OcclusionPoints[0]);
  // A window without a table's size is no table: only the probe point is left.
  const ReadPlaces none = ReadPlacesOf(1920, 1080, ScreenRect{0, 0, 500, 500}, ScaleRatio{});
  EXPECT_FALSE(none.Table || none.Bands[0] || none.OcclusionPoints[0]);
}

TEST(AboutBoxPlace, OpensBesideTheBoardClearOfTheTable) {
  struct Case {
    const char* name;
    ScreenRect workArea;
    ScreenRect board;
    ReadPlaces places;
    ScreenRect expected;
  };
  const ScreenRect fullHd{0, 0, 1920, 1040};
  const Case cases[] = {
      // Below the board, right edges in line.
      {"centred table, 1920 x 1080",
       fullHd,
       BoardOn(1920),
       ReadPlacesOfACentredTable(1920, 1080),
       {1613, 386, 1915, 664}},
      // A table moved under that place: left of the board.
      {"table below the board",
       fullHd,
       BoardOn(1920),
       ReadPlacesOf(1920, 1080, ScreenRect{1000, 300, 1800, 1000}, ScaleRatio{}),
       {1339, 10, 1641, 288}},
      // A table at the top right, under the board and left of it: the bottom right corner.
      {"table at the top right",
       fullHd,
       BoardOn(1920),
       ReadPlacesOf(1920, 1080, ScreenRect{1000, 0, 1800, 700}, ScaleRatio{}),
       {1618, 762, 1920, 1040}},
      // A monitor left of the primary one, at negative coordinates.
      {"monitor at negative x",
       ScreenRect{-1920, 0, 0, 1040},
       ScreenRect{-275, 10, -5, 382},
       ReadPlacesOf(1920, 1080, ScreenRect{-1500, 100, -700, 800}, ScaleRatio{}),
       {-307, 386, -5, 664}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScreenRect place = PlaceAboutBox(c.workArea, c.board, kBoxWidth, kBoxHeight, c.places);
    EXPECT_EQ(c.expected, place);
    EXPECT_EQ(ReadHarm{}, HarmOver(place, c.places));
  }
}

// Screens too small to hold the table, the board and the box apart: the box stays whole on the
// work area and covers no point the counter reads; of the places it tries, the one that covers
// the fewest band pixels, then the fewest table pixels. At 1024 x 768 that is the top left
// corner (every place nearer the board covers a band or more of the table); at 800 x 600 the
// table fills the screen and the box cannot miss both bands.
TEST(AboutBoxPlace, OnAScreenTooSmallTakesTheLeastHarmfulPlace) {
  struct Case {
    const char* name;
    int32_t screenWidth;
    int32_t screenHeight;
    ReadHarm expected;
  };
  const Case cases[] = {
      {"1024 x 768", 1024, 768, ReadHarm{0, 0, 190 * 244}},
      {"800 x 600", 800, 600, ReadHarm{0, 25120, 83956}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScreenRect workArea{0, 0, c.screenWidth, c.screenHeight - 40};
    const ReadPlaces places = ReadPlacesOfACentredTable(c.screenWidth, c.screenHeight);
    const ScreenRect place =
        PlaceAboutBox(workArea, BoardOn(c.screenWidth), kBoxWidth, kBoxHeight, places);
    EXPECT_TRUE(Inside(place, workArea)) << ::testing::PrintToString(place);
    EXPECT_EQ(c.expected, HarmOver(place, places)) << ::testing::PrintToString(place);
  }
}

}  // namespace
}  // namespace tallovik
