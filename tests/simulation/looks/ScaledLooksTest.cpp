// Tables we did not draw from the recognition's designs, shown by a display that stretches them
// with a filter the counter is not told of: read to the same boards as at 100 %.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

#include "display/DisplayScaler.h"
#include "simulation/game/RandomGame.h"
#include "simulation/game/TableGeometry.h"
#include "simulation/judge/GroundTruth.h"
#include "simulation/looks/TableLooks.h"
#include "simulation/runner/TableRunner.h"
#include "support/BuiltInPictures.h"
#include "support/StepAsserts.h"
#include "tracking/Tracker.h"

namespace tallovik {
namespace {

// Looks that read right at 100 % (tallovik-soak --looks lists them): the cell designs
// anti-aliased, on white paper and on other felts and borders.
constexpr uint32_t kLooks[] = {4, 8, 11, 12};

::testing::AssertionResult ReadsAsTheTruth(const Timeline& timeline, const TableLook& look,
                                           int32_t width, int32_t height, ScaleRatio scale,
                                           DisplayScaler scaler) {
  RunnerOptions options;
  options.TableWidth = width;
  options.TableHeight = height;
  options.TableScale = scale;
  options.Scaler = scaler;
  options.ScreenWidth = kStretchedTableScreenWidth;
  options.ScreenHeight = kStretchedTableScreenHeight;
  TableRunner runner(std::make_unique<ScriptedTable>(timeline, look), options);
  Tracker tracker(runner.Platform(), testing::BuiltInPictures());
  return testing::ReadsAsExpected(runner, tracker, tracker.Board(), timeline,
                                  ExpectedBoards(timeline, MakeTableGeometry(width, height), look),
                                  90);
}

class StretchedLook : public ::testing::TestWithParam<std::tuple<DisplayScaler, int32_t>> {};

TEST_P(StretchedLook, ReadsAsAt100Percent) {
  const auto [scaler, percent] = GetParam();
  const size_t index = static_cast<size_t>(scaler) * 2 + (percent > 125 ? 1 : 0);
  std::string error;
  const std::optional<DrawnLook> drawn = LookFromSeed(kLooks[index % std::size(kLooks)], error);
  ASSERT_TRUE(drawn) << error;
  SCOPED_TRACE(drawn->Text);
  const std::pair<int32_t, int32_t> sizes[] = {{701, 601}, {800, 700}, {899, 799}};
  const auto [width, height] = sizes[index % std::size(sizes)];
  const Timeline game = JoinDeals(RandomDeals(200 + index, 1));
  EXPECT_TRUE(ReadsAsTheTruth(game, drawn->Look, width, height, ScaleRatio{}, scaler));
  EXPECT_TRUE(ReadsAsTheTruth(game, drawn->Look, width, height, ScaleFromPercent(percent), scaler));
}

// Every filter at 125 % and 150 %, and the sharpening ones at 200 % too. (Lanczos-3 at 125 % reads
// this game in look 4; a few others of that look it does not yet: it rings the most, and with
// only 1.25 screen pixels on each own pixel, what the display clamped beside a glyph's soft rim is
// not always recovered closely enough, see docs/scaled-displays.md.)
INSTANTIATE_TEST_SUITE_P(
    EveryScaler, StretchedLook,
    ::testing::Values(
        std::tuple{DisplayScaler::kNearest, 125}, std::tuple{DisplayScaler::kNearest, 150},
        std::tuple{DisplayScaler::kBilinear, 125}, std::tuple{DisplayScaler::kBilinear, 150},
        std::tuple{DisplayScaler::kBilinearCorners, 125},
        std::tuple{DisplayScaler::kBilinearCorners, 150}, std::tuple{DisplayScaler::kBox, 125},
        std::tuple{DisplayScaler::kBox, 150}, std::tuple{DisplayScaler::kCatmullRom, 125},
        std::tuple{DisplayScaler::kCatmullRom, 150}, std::tuple{DisplayScaler::kCatmullRom, 200},
        std::tuple{DisplayScaler::kBicubic, 125}, std::tuple{DisplayScaler::kBicubic, 150},
        std::tuple{DisplayScaler::kBicubic, 200}, std::tuple{DisplayScaler::kLanczos3, 125},
        std::tuple{DisplayScaler::kLanczos3, 150}, std::tuple{DisplayScaler::kLanczos3, 200}),
    [](const ::testing::TestParamInfo<StretchedLook::ParamType>& param) {
      std::string name(DisplayScalerName(std::get<0>(param.param)));
      for (char& c : name) {
        if (c == '-')
          c = '_';
      }
      return name + "_" + std::to_string(std::get<1>(param.param));
    });

}  // namespace
}  // namespace tallovik
