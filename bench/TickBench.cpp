// The hand tick and the play tick of the real tracker on a rendered 800 x 700 table, with the
// screen capture left out: the desktop's capture is timed on its own and taken off each tick's
// time, so what is reported is the tracker's own work on the captured band (the working copy,
// binarisation, the scanners, the glyph cuts, recognition and the board).
#include <benchmark/benchmark.h>

#include <chrono>
#include <numeric>
#include <vector>

#include "board/BoardReadout.h"
#include "cards/CardCounts.h"
#include "platform/sim/SimClock.h"
#include "platform/sim/SimDesktop.h"
#include "recognition/CardPictures.h"
#include "simulation/BuiltInDeal.h"
#include "simulation/Card.h"
#include "simulation/TableRenderer.h"
#include "tracking/Tracker.h"

namespace tallovik::bench {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int32_t kScreenWidth = 1920;
constexpr int32_t kScreenHeight = 1080;
constexpr int32_t kTableWidth = 800;
constexpr int32_t kTableHeight = 700;

// A screen capture that adds up the time it spends.
class TimedCapture : public ScreenCapture {
 public:
  explicit TimedCapture(ScreenCapture& screen) : screen_(screen) {}

  void CaptureScreenRect(const TRect& screenRect, Bitmap& dest) override {
    const SteadyClock::time_point start = SteadyClock::now();
    screen_.CaptureScreenRect(screenRect, dest);
    spent_ += SteadyClock::now() - start;
  }
  SteadyClock::duration TakeSpent() {
    const SteadyClock::duration spent = spent_;
    spent_ = {};
    return spent;
  }

 private:
  ScreenCapture& screen_;
  SteadyClock::duration spent_{};
};

// The own hand of the built-in deal, a five-card straight by the left opponent and a pair by the
// right one.
TableState BusyTable() {
  TableState table;
  table.Hand = BuiltInDeal().OwnHand;
  table.LeftPlay = Cards("3S 4H 5C 6D 7S");
  table.RightPlay = Cards("QH QS");
  SortForDisplay(table.Hand);
  SortForDisplay(table.LeftPlay);
  SortForDisplay(table.RightPlay);
  return table;
}

// A desktop with the table window in the middle of the screen (under the point the tracker looks
// at, its occlusion points clear), and the tracker's platform on it.
class TableDesk {
 public:
  TableDesk() : desktop_(kScreenWidth, kScreenHeight), capture_(desktop_) {
    const int32_t left = (kScreenWidth - kTableWidth) / 2;
    const int32_t top = (kScreenHeight - kTableHeight) / 2;
    desktop_.AddWindow(TRect{left, top, left + kTableWidth, top + kTableHeight},
                       RenderTable(BusyTable(), kTableWidth, kTableHeight));
  }

  TrackerPlatform Platform() { return TrackerPlatform{desktop_, capture_, clock_}; }
  SimClock& Clock() { return clock_; }

  // Runs one tick and gives its time without the capture's, in seconds.
  template <typename Tick>
  double TimeWithoutCapture(Tick tick) {
    capture_.TakeSpent();
    const SteadyClock::time_point start = SteadyClock::now();
    tick();
    const SteadyClock::duration total = SteadyClock::now() - start;
    return std::chrono::duration<double>(total - capture_.TakeSpent()).count();
  }

 private:
  SimDesktop desktop_;
  SimClock clock_;
  TimedCapture capture_;
};

const CardPictures& Pictures() {
  static const CardPictures pictures = MakeCardPictures();
  return pictures;
}

int32_t Sum(const KindCounts& counts) {
  return std::accumulate(counts.begin(), counts.end(), 0);
}

// The board after the hand was counted: 17 cards gone from the 54 unseen.
bool HandCounted(const Tracker& tracker) {
  return Sum(ReadBoard(tracker.Board()).Unseen) == kDeckCards - kHandCards;
}

bool PlaysRead(const Tracker& tracker) {
  const BoardReadout board = ReadBoard(tracker.Board());
  return Sum(board.Left) == 5 && Sum(board.Right) == 2;
}

// A tracker that has counted the hand and read both plays: from here on every tick only watches.
void Settle(Tracker& tracker) {
  tracker.Timer1Timer();
  tracker.Timer2Timer();  // each side's card count seen once
  tracker.Timer2Timer();  // and again: the plays are read
}

// The heaviest hand tick: the table window found, the hand band binarised, the hand row and its
// 17 edges found, 17 glyphs cut and recognised, the board counted. A fresh tracker each time
// (made outside the timing), since a hand is read once per deal.
void HandTickReadsHand(benchmark::State& state) {
  TableDesk desk;
  {
    Tracker check(desk.Platform(), Pictures());
    check.Timer1Timer();
    if (!HandCounted(check)) {
      state.SkipWithError("the hand tick did not count the benchmark hand");
      return;
    }
  }
  for (auto _ : state) {
    Tracker tracker(desk.Platform(), Pictures());
    state.SetIterationTime(desk.TimeWithoutCapture([&] { tracker.Timer1Timer(); }));
    desk.Clock().ClearSleeps();
  }
}
BENCHMARK(HandTickReadsHand)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The hand tick of the rest of the deal, several times a second: the band binarised and watched
// for a new deal.
void HandTickWatches(benchmark::State& state) {
  TableDesk desk;
  Tracker tracker(desk.Platform(), Pictures());
  Settle(tracker);
  if (!PlaysRead(tracker)) {
    state.SkipWithError("the benchmark table was not read");
    return;
  }
  desk.Clock().ClearSleeps();
  for (auto _ : state)
    state.SetIterationTime(desk.TimeWithoutCapture([&] { tracker.Timer1Timer(); }));
  if (!desk.Clock().Sleeps().empty())
    state.SkipWithError("the watching hand tick slept");
}
BENCHMARK(HandTickWatches)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The heaviest regular play tick: both opponents' groups found, their counts confirmed, 5 + 2
// glyphs cut and recognised, both columns counted. Each time a fresh tracker that has counted the
// hand and seen both card counts once (outside the timing).
void PlayTickReadsPlays(benchmark::State& state) {
  TableDesk desk;
  {
    Tracker check(desk.Platform(), Pictures());
    Settle(check);
    if (!PlaysRead(check)) {
      state.SkipWithError("the play tick did not read the benchmark plays");
      return;
    }
  }
  for (auto _ : state) {
    Tracker tracker(desk.Platform(), Pictures());
    tracker.Timer1Timer();
    tracker.Timer2Timer();
    state.SetIterationTime(desk.TimeWithoutCapture([&] { tracker.Timer2Timer(); }));
    desk.Clock().ClearSleeps();
  }
}
BENCHMARK(PlayTickReadsPlays)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The play tick while the same plays lie on the table: the window and occlusion tests, the band
// binarised, both groups found and counted again, nothing to read.
void PlayTickWatches(benchmark::State& state) {
  TableDesk desk;
  Tracker tracker(desk.Platform(), Pictures());
  Settle(tracker);
  if (!PlaysRead(tracker)) {
    state.SkipWithError("the benchmark table was not read");
    return;
  }
  desk.Clock().ClearSleeps();
  for (auto _ : state)
    state.SetIterationTime(desk.TimeWithoutCapture([&] { tracker.Timer2Timer(); }));
  if (!desk.Clock().Sleeps().empty() || !PlaysRead(tracker))
    state.SkipWithError("the watching play tick slept or read a play again");
}
BENCHMARK(PlayTickWatches)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tallovik::bench
