// The tracker on a simulated desktop: the table window shows rendered moments of a deal, patched
// by the input (boxes, card edges and borders, raw bytes), while the input moves, resizes, hides,
// closes, reopens and covers it and refuses captures, over some tens of ticks.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "FuzzBitmaps.h"
#include "Harnesses.h"
#include "board/BoardReadout.h"
#include "cards/Kinds.h"
#include "cards/TableSize.h"
#include "recognition/CardPictures.h"
#include "simulation/game/BuiltInDeal.h"
#include "simulation/game/TableGeometry.h"
#include "simulation/runner/TableRunner.h"
#include "simulation/table/TableFeed.h"
#include "simulation/table/TableRenderer.h"
#include "tracking/Tracker.h"

namespace tallovik::fuzz {
namespace {

// Virtual time one input may run: some tens of ticks of each timer.
constexpr int64_t kMaxRunMs = 1000;
// The longest a single tick may keep the timers blocked: the longest fixed wait, and a play tick
// may wait once for each side.
constexpr int64_t kMaxTickMs = 500;
constexpr int32_t kMaxFrames = 8;

// The in-range sizes a table takes: the smallest, the usual and the largest. Each step of the deal
// is drawn at each of them once per process (drawing is most of what an input would cost
// otherwise); a window of any other size shows the usual picture from its top-left corner.
constexpr std::pair<int32_t, int32_t> kDrawnSizes[] = {{kMinTableWidth, kMinTableHeight},
                                                       {kDefaultTableWidth, kDefaultTableHeight},
                                                       {kMaxTableWidth, kMaxTableHeight}};
constexpr size_t kUsualSize = 1;

const CardPictures& Pictures() {
  static const CardPictures pictures = MakeCardPictures();
  return pictures;
}

const Timeline& DealSteps() {
  static const Timeline steps = BuiltInDeal(0).Steps;
  return steps;
}

// Every step of the deal drawn at each of kDrawnSizes.
using DrawnSteps = std::array<std::vector<Bitmap>, std::size(kDrawnSizes)>;
const DrawnSteps& Drawn() {
  static const DrawnSteps drawn = [] {
    DrawnSteps all;
    for (size_t size = 0; size < all.size(); ++size) {
      const TableRenderer renderer(kDrawnSizes[size].first, kDrawnSizes[size].second);
      for (const TimedTable& step : DealSteps())
        all[size].push_back(renderer.Render(step.Table));
    }
    return all;
  }();
  return drawn;
}

// Window pictures handed on from one frame and one input to the next. Under the sanitizers a
// fresh frame-sized buffer costs far more than drawing into it (every page of it is mapped and
// faulted in anew), so every picture up to the largest table's size is drawn into one of a few
// buffers made that large once; only a larger one is made for itself. A smaller picture leaves
// room past its last row that AddressSanitizer cannot tell from the picture, but only the
// simulated desktop reads these pictures, never the code under test.
class PicturePool {
 public:
  // A picture of width x height (drawable) whose pixels are left over from before: the caller
  // writes all of them.
  Bitmap Take(int32_t width, int32_t height) {
    if (!FitsSpare(width, height))
      return Bitmap(width, height);
    Bitmap picture;
    if (spares_.empty()) {
      picture.Resize(kMaxTableWidth, kMaxTableHeight);
    } else {
      picture = std::move(spares_.back());
      spares_.pop_back();
    }
    picture.Resize(width, height);  // keeps the buffer
    return picture;
  }
  // Keeps a picture's buffer for a later one, if it is one of the pool's.
  void Give(Bitmap picture) {
    if (!picture.IsEmpty() && FitsSpare(picture.Width(), picture.Height()) &&
        spares_.size() < kMaxSpares)
      spares_.push_back(std::move(picture));
  }

 private:
  static bool FitsSpare(int32_t width, int32_t height) {
    return int64_t{width} * height <= int64_t{kMaxTableWidth} * kMaxTableHeight;
  }
  // A window holds one picture at a time; one more is in hand while it changes.
  static constexpr size_t kMaxSpares = 2;
  std::vector<Bitmap> spares_;
};

PicturePool& Pool() {
  static PicturePool pool;
  return pool;
}

// Draws the step's picture into `picture`, a window-sized drawable picture: as drawn at that size,
// or the usual picture from the top-left corner of a black window of any other size. Every pixel
// is written.
void DrawStep(size_t step, Bitmap& picture) {
  const DrawnSteps& drawn = Drawn();
  const int32_t width = picture.Width();
  const int32_t height = picture.Height();
  for (size_t size = 0; size < drawn.size(); ++size) {
    if (kDrawnSizes[size] == std::pair{width, height}) {
      const std::span<const uint8_t> from = drawn[size][step].Bytes();
      std::memcpy(picture.Bytes().data(), from.data(), from.size());
      return;
    }
  }
  const Bitmap& usual = drawn[kUsualSize][step];
  std::memset(picture.Bytes().data(), 0, picture.Bytes().size());
  const int32_t rows = std::min(height, usual.Height());
  const size_t bytes = static_cast<size_t>(std::min(width, usual.Width())) * Bitmap::kBytesPerPixel;
  for (int32_t y = 0; y < rows; ++y)
    std::memcpy(picture.Row(y), usual.Row(y), bytes);
}

// One moment of the deal with the bytes that patch its picture.
struct PatchedFrame {
  int64_t AtMs = 0;
  size_t Step = 0;
  const uint8_t* Patch = nullptr;
  size_t PatchSize = 0;
};

// The deal's moments at the window's size, patched, each drawn into the buffer of the picture
// before it where the sizes agree.
class PatchedTable : public TableFeed {
 public:
  explicit PatchedTable(std::vector<PatchedFrame> frames) : frames_(std::move(frames)) {}

  int32_t FrameCount() const override { return static_cast<int32_t>(frames_.size()); }
  int64_t FrameStartMs(int32_t index) const override {
    return frames_[static_cast<size_t>(index)].AtMs;
  }
  Bitmap FramePicture(int32_t index, int32_t windowWidth, int32_t windowHeight) override {
    Bitmap picture;
    FramePictureInto(index, windowWidth, windowHeight, picture);
    return picture;
  }
  void FramePictureInto(int32_t index, int32_t windowWidth, int32_t windowHeight,
                        Bitmap& picture) override {
    if (picture.Width() != windowWidth || picture.Height() != windowHeight) {
      Pool().Give(std::exchange(picture, Bitmap{}));
      // None for a window too large to draw, as the renderer gives.
      if (IsDrawableWindowSize(windowWidth, windowHeight))
        picture = Pool().Take(windowWidth, windowHeight);
    }
    if (picture.IsEmpty())
      return;
    const PatchedFrame& frame = frames_[static_cast<size_t>(index)];
    DrawStep(frame.Step, picture);
    FuzzInput patch(frame.Patch, frame.PatchSize);
    const uint8_t mode = patch.Byte();
    if ((mode & 1) != 0)
      DrawShapes(patch, picture, patch.Range(0, 8));
    if ((mode & 2) != 0) {
      // Raw bytes over part of a row, mostly in the two bands (below 39 % of the height).
      const int32_t y = patch.Range(picture.Height() * 39 / 100, picture.Height() - 1);
      const int32_t x = patch.Range(0, picture.Width() - 1);
      const size_t room = static_cast<size_t>(picture.Width() - x) * Bitmap::kBytesPerPixel;
      const size_t count = std::min(room, patch.Remaining());
      std::copy(patch.Position(), patch.Position() + count,
                picture.Row(y) + static_cast<size_t>(x) * Bitmap::kBytesPerPixel);
    }
  }

 private:
  std::vector<PatchedFrame> frames_;
};

std::vector<PatchedFrame> TakeFrames(FuzzInput& in) {
  const size_t stepCount = DealSteps().size();
  size_t step = in.Byte() % 4 == 0
                    ? static_cast<size_t>(in.Range(0, static_cast<int32_t>(stepCount) - 1))
                    : 0;
  const int32_t count = in.Range(1, kMaxFrames);
  std::vector<PatchedFrame> frames;
  int64_t atMs = in.Range(0, 600);
  for (int32_t i = 0; i < count && step < stepCount; ++i) {
    PatchedFrame frame;
    frame.AtMs = atMs;
    frame.Step = step;
    frame.PatchSize = std::min(static_cast<size_t>(in.Range(0, 64)), in.Remaining());
    frame.Patch = in.Position();
    in.Skip(frame.PatchSize);
    frames.push_back(frame);
    atMs += in.Range(100, 1000);
    step += static_cast<size_t>(in.Range(1, 3));
  }
  return frames;
}

std::pair<int32_t, int32_t> TakeTableSize(FuzzInput& in) {
  switch (in.Byte() % 4) {
    case 0:  // just outside a table's size on some side
      return {in.Bool() ? 700 + 200 * in.Range(0, 1) : in.Range(701, 899),
              in.Bool() ? 600 + 200 * in.Range(0, 1) : in.Range(601, 799)};
    case 1:  // anything, up to far larger than any screen
      return {in.Range(-10, 20000), in.Range(-10, 140000)};
    default:  // a table's size
      return kDrawnSizes[static_cast<size_t>(
          in.Range(0, static_cast<int32_t>(std::size(kDrawnSizes)) - 1))];
  }
}

void CheckTracker(const TableRunner& runner, const Tracker& tracker, Findings& findings) {
  for (const Bitmap* picture :
       {&tracker.Image1(), &tracker.Image2(), &tracker.HandStrip(), &tracker.PlayStrip()}) {
    // The largest table window; no band of a table reaches past it.
    findings.Check(picture->Width() <= kMaxTableWidth && picture->Height() <= kMaxTableHeight,
                   "no band is larger than a table window");
  }
  const std::vector<TickRecord>& ticks = runner.Ticks();
  findings.Check(std::all_of(ticks.begin(), ticks.end(),
                             [](const TickRecord& t) { return t.EndMs - t.StartMs <= kMaxTickMs; }),
                 "no tick waits longer than the longest fixed waits");
  const BoardReadout board = ReadBoard(tracker.Board());
  bool counts = true;
  for (int32_t k = 0; k < kKindCount; ++k) {
    const int32_t most = IsRankIndex(k) ? 4 : 1;
    for (const auto* column : {&board.Unseen, &board.Left, &board.Right}) {
      const int32_t n = (*column)[static_cast<size_t>(k)];
      counts = counts && n >= 0 && n <= most;
    }
  }
  findings.Check(counts, "the board shows 0..4 of a rank and 0..1 of a joker per column");
}

void RunDesktopOps(FuzzInput& in, TableRunner& runner, Tracker& tracker) {
  std::vector<WindowHandle> covers;
  bool hidden = false;
  bool closed = false;
  bool refused = false;
  while (runner.NowMs() < kMaxRunMs) {
    switch (in.Empty() ? 0 : in.Byte() % 9) {
      case 0:
        runner.RunUntil(tracker, std::min(kMaxRunMs, runner.NowMs() + in.Range(1, 1000) +
                                                         (in.Empty() ? kMaxRunMs : 0)));
        break;
      case 1: {
        const auto [width, height] = TakeTableSize(in);
        runner.ResizeTable(width, height);
        break;
      }
      case 2: {
        const bool extreme = in.Byte() % 4 == 0;
        runner.MoveTable(extreme ? in.Int32() : in.Range(-1000, 2000),
                         extreme ? in.Int32() : in.Range(-800, 1200));
        break;
      }
      case 3:
        hidden = !hidden;
        runner.SetTableVisible(!hidden);
        break;
      case 4:
        if (closed) {
          runner.ReopenTable();
        } else {
          // Its picture goes back to the pool rather than with the window.
          Pool().Give(runner.Desktop().TakeContent(runner.TableWindow()));
          runner.CloseTable();
        }
        closed = !closed;
        break;
      case 5: {
        const int32_t which = in.Range(0, 3);
        const std::pair<int32_t, int32_t> point =
            which < 2    ? runner.OcclusionPoint(which)
            : which == 2 ? runner.ProbePoint()
                         : std::pair<int32_t, int32_t>{in.Range(-50, 2000), in.Range(-50, 1200)};
        covers.push_back(runner.CoverPoint(point.first, point.second, in.Range(1, 60)));
        break;
      }
      case 6:
        if (!covers.empty()) {
          runner.RemoveWindow(covers.back());
          covers.pop_back();
        }
        break;
      case 7:
        refused = !refused;
        runner.SetCapturesRefused(refused);
        break;
      default:
        runner.RunUntil(tracker, std::min(kMaxRunMs, runner.NowMs() + 150));
        break;
    }
  }
}

}  // namespace

Findings FuzzTicks(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  Findings findings;
  std::vector<PatchedFrame> frames = TakeFrames(in);
  RunnerOptions options;
  const auto [width, height] = TakeTableSize(in);
  options.TableWidth = width;
  options.TableHeight = height;
  TableRunner runner(std::make_unique<PatchedTable>(std::move(frames)), options);
  Tracker tracker(runner.Platform(), Pictures());
  RunDesktopOps(in, runner, tracker);
  CheckTracker(runner, tracker, findings);
  // The window's last picture serves the next input.
  Pool().Give(runner.Desktop().TakeContent(runner.TableWindow()));
  return findings;
}

}  // namespace tallovik::fuzz
