#include "simulation/displays/DisplayStretcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/sim/SimDesktop.h"
#include "simulation/game/BuiltInDeal.h"
#include "simulation/runner/TableRunner.h"
#include "simulation/table/TableRenderer.h"

namespace tallovik {
namespace {

// A stretched window's new frame is stretched again only where it changed, to the bytes the
// display shows of the whole frame: the reach of a change on the screen follows the display's own
// ratio and origin.
TEST(DisplayStretcher, AWindowsNewFrameShowsAsTheDisplayShowsAllOfIt) {
  Bitmap before(61, 203, Rgb{30, 120, 60});
  before.FillRect(5, 5, 54, 194, kWhite);
  Bitmap after = before;
  for (const int32_t top : {10, 20, 60, 100, 130, 160, 185})  // runs near and far apart
    after.FillRect(8 + top / 10, top, 30 + top / 10, top + 4, top % 20 == 0 ? kBlack : kRed);
  const ScaleRatio scale{5, 4};
  const int32_t width = ShownLengthOf(before.Width(), scale);
  const int32_t height = ShownLengthOf(before.Height(), scale);
  for (const ScreenScaler scaler : AllScreenScalers()) {
    for (const DisplayPlacement placement : {DisplayPlacement{MappingKind::kFill, 0.25, 0.5},
                                             DisplayPlacement{MappingKind::kNominal, 0.75, 0.0}}) {
      const ScreenDisplay display{scaler, placement};
      SCOPED_TRACE(DisplayText(display));
      SimDesktop desktop(400, 400);
      const auto stretcher = std::make_shared<DisplayStretcher>(display);
      desktop.SetStretcher(stretcher);
      const WindowHandle window = desktop.AddWindow({0, 0, width, height}, before);
      desktop.SetScale(window, scale);
      desktop.SetContent(window, after);
      Bitmap shot;
      desktop.CaptureScreenRect({0, 0, width, height}, shot);
      Bitmap whole;
      std::string error;
      ASSERT_TRUE(ShowWindow(display, after, scale, width, height, whole, error)) << error;
      EXPECT_EQ(shot, whole);
      EXPECT_EQ(stretcher->Failure(), "");
    }
  }
}

// The runner puts a table of any size on its rounded screen rectangle, as Windows reports it, and
// the display lays the table's own pixels over it.
TEST(DisplayStretcher, ATableThatDoesNotScaleToWholePixelsStandsOnItsRoundedRectangle) {
  const ScreenDisplay display{ScreenScaler::kPixmanBilinear, {MappingKind::kFill, 0.5, 0.25}};
  RunnerOptions options = OptionsAtScale(ScaleRatio{5, 4});
  options.TableWidth = 803;
  options.TableHeight = 701;
  options.Stretcher = std::make_shared<DisplayStretcher>(display);
  const Timeline steps = BuiltInDeal().Steps;
  TableRunner runner(std::make_unique<ScriptedTable>(steps), options);
  const ScreenRect rect = runner.TableRect();
  EXPECT_EQ(rect.Right - rect.Left, 1004);  // 803 x 1.25 = 1003.75
  EXPECT_EQ(rect.Bottom - rect.Top, 876);   // 701 x 1.25 = 876.25
  Bitmap shot;
  runner.Screen().CaptureScreenRect(rect, shot);
  Bitmap expected;
  std::string error;
  ASSERT_TRUE(ShowWindow(display, RenderTable(steps[0].Table, 803, 701), ScaleRatio{5, 4}, 1004,
                         876, expected, error))
      << error;
  EXPECT_EQ(shot, expected);
}

}  // namespace
}  // namespace tallovik
