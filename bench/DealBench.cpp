// A whole deal as the counter reads it, at 100 % and on displays that stretch the table: the
// built-in deal's frames drawn (and, at a scale, stretched) once before the timing, then played to
// a fresh tracker on the simulated desktop, frame after frame, to the end. What is timed is the
// counter's work (the captures and every tick, the reading back of stretched bands included) and
// the desktop's putting each frame on its screen, not the drawing: the ratio of a scaled cell to
// the one at 100 % is what the scaled reading costs a deal.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "board/BoardReadout.h"
#include "platform/sim/DisplayStretch.h"
#include "recognition/CardPictures.h"
#include "simulation/game/BuiltInDeal.h"
#include "simulation/runner/TableRunner.h"
#include "simulation/table/TableFeed.h"
#include "tracking/Tracker.h"

namespace tallovik::bench {
namespace {

constexpr int32_t kTableWidth = 800;
constexpr int32_t kTableHeight = 700;
// The last frame shown this long, for the ticks to settle on it.
constexpr int64_t kLastFrameMs = 3000;

struct Frames {
  std::vector<int64_t> Starts;
  std::vector<Bitmap> Pictures;
};

// The deal's frames as a display at `scale` shows them, drawn once per cell.
std::shared_ptr<const Frames> FramesAt(ScaleRatio scale, DisplayScaler scaler) {
  static std::map<std::tuple<int32_t, int32_t, DisplayScaler>, std::shared_ptr<const Frames>> made;
  const auto key = std::make_tuple(scale.Numerator, scale.Denominator, scaler);
  if (const auto found = made.find(key); found != made.end())
    return found->second;
  auto frames = std::make_shared<Frames>();
  ScriptedTable script(BuiltInDeal().Steps);
  for (int32_t i = 0; i < script.FrameCount(); ++i) {
    frames->Starts.push_back(script.FrameStartMs(i));
    Bitmap own = script.FramePicture(i, kTableWidth, kTableHeight);
    if (IsIdentityScale(scale)) {
      frames->Pictures.push_back(std::move(own));
      continue;
    }
    Bitmap shown;
    StretchForDisplay(own, scale, scaler, static_cast<int32_t>(PhysicalLength(kTableWidth, scale)),
                      static_cast<int32_t>(PhysicalLength(kTableHeight, scale)), shown);
    frames->Pictures.push_back(std::move(shown));
  }
  made[key] = frames;
  return frames;
}

// The frames as the screen showed them, as a recording's are.
class ShownFrames : public TableFeed {
 public:
  explicit ShownFrames(std::shared_ptr<const Frames> frames) : frames_(std::move(frames)) {}
  int32_t FrameCount() const override { return static_cast<int32_t>(frames_->Starts.size()); }
  int64_t FrameStartMs(int32_t index) const override {
    return frames_->Starts[static_cast<size_t>(index)];
  }
  Bitmap FramePicture(int32_t index, int32_t, int32_t) override {
    return frames_->Pictures[static_cast<size_t>(index)];
  }
  std::pair<int32_t, int32_t> NativeSize() const override {
    return {frames_->Pictures.front().Width(), frames_->Pictures.front().Height()};
  }
  bool ShowsScreenPixels() const override { return true; }

 private:
  std::shared_ptr<const Frames> frames_;
};

const CardPictures& DealPictures() {
  static const CardPictures pictures = MakeCardPictures();
  return pictures;
}

// The board a deal played to the end leaves at `scale`.
BoardReadout PlayDeal(const std::shared_ptr<const Frames>& frames, ScaleRatio scale,
                      DisplayScaler scaler) {
  // Every cell on the 4K screen the stretched ones need, so that the desktop's putting a frame on
  // it costs each alike.
  RunnerOptions options = OptionsAtScale(scale, scaler);
  options.ScreenWidth = kStretchedTableScreenWidth;
  options.ScreenHeight = kStretchedTableScreenHeight;
  TableRunner runner(std::make_unique<ShownFrames>(frames), options);
  Tracker tracker(runner.Platform(), DealPictures());
  runner.RunUntil(tracker, frames->Starts.back() + kLastFrameMs);
  return ReadBoard(tracker.Board());
}

// Arguments: the display's scale in percent and its scaler.
void DealReads(benchmark::State& state) {
  const ScaleRatio scale = ScaleFromPercent(static_cast<int32_t>(state.range(0)));
  const DisplayScaler scaler = AllDisplayScalers()[static_cast<size_t>(state.range(1))];
  const BoardReadout truth = PlayDeal(FramesAt({}, scaler), {}, scaler);
  const std::shared_ptr<const Frames> frames = FramesAt(scale, scaler);
  bool same = true;
  for (auto _ : state)
    same = same && PlayDeal(frames, scale, scaler) == truth;
  if (!same)
    state.SkipWithError("the deal did not end on the board it ends on at 100 %");
}
// At 100 %, and on displays at 110 to 250 % with the smooth scalers.
BENCHMARK(DealReads)
    ->Args({100, 1})
    ->Args({110, 1})
    ->Args({125, 1})
    ->Args({150, 1})
    ->Args({175, 1})
    ->Args({200, 1})
    ->Args({250, 1})
    ->Args({125, 0})
    ->Args({150, 2})
    ->Args({125, 3})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tallovik::bench
