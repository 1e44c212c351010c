// The hand tick and the play tick of the real tracker on a rendered 800 x 700 table. Each is
// compared with a copy of the band it captures (see BenchMain.cpp). The capture here answers at
// its floor: both bands were captured once, and a capture copies the kept band into the
// tracker's picture, exactly the baseline's copy. So a tick's ratio counts that copy once, the
// working copy of the picture once more, then binarisation, the scanners and, when a tick reads,
// the glyph cuts, recognition and the board.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <numeric>

#include "board/BoardReadout.h"
#include "cards/CardCounts.h"
#include "display/ScaleRatio.h"
#include "platform/sim/SimClock.h"
#include "platform/sim/SimDesktop.h"
#include "recognition/CardPictures.h"
#include "simulation/game/BuiltInDeal.h"
#include "simulation/game/Card.h"
#include "simulation/game/TableGeometry.h"
#include "simulation/runner/CentredTable.h"
#include "simulation/table/TableRenderer.h"
#include "tracking/GameWindow.h"
#include "tracking/Tracker.h"

namespace tallovik::bench {
namespace {

constexpr int32_t kScreenWidth = 1920;
constexpr int32_t kScreenHeight = 1080;

// The own hand of the built-in deal, a five-card straight by the left opponent and a pair by the
// right one, cards the opponents may hold: the counter does not count a board that shows more
// cards of a kind than a deal has.
TableState BusyTable() {
  TableState table;
  table.Hand = BuiltInDeal().OwnHand;
  table.LeftPlay = Cards("8C 9S 10H JC QD");
  table.RightPlay = Cards("QH QS");
  SortForDisplay(table.Hand);
  SortForDisplay(table.LeftPlay);
  SortForDisplay(table.RightPlay);
  return table;
}

// What the table shows: the busy table, or the table with no card on it (between two deals, or
// after a round's plays were cleared).
enum Frame { kBusy = 0, kBare = 1 };

// A desktop with the table window in the middle of the screen (under the point the tracker looks
// at, its occlusion points clear), and a capture that answers from the two bands of whichever
// frame is shown, kept from one capture of each.
// On a display above 100 % the window shows stretched, and the capture answers any rectangle
// from a screenshot kept of each frame, at the cost of copying the rectangle's rows.
class TableDesk : public ScreenCapture {
 public:
  explicit TableDesk(int32_t percent = 100) : desktop_(kScreenWidth, kScreenHeight) {
    const ScaleRatio scale = ScaleFromPercent(percent);
    const WindowHandle window = AddCentredTable(
        desktop_, RenderTable(BusyTable(), kDefaultTableWidth, kDefaultTableHeight), scale);
    ScreenRect windowRect;
    desktop_.GetWindowRect(window, windowRect);
    const ScreenRect ownRect{windowRect.Left, windowRect.Top, windowRect.Left + kDefaultTableWidth,
                             windowRect.Top + kDefaultTableHeight};
    handRect_ = HandBandRect(ownRect);
    playRect_ = PlayBandRect(ownRect);
    stretched_ = !IsIdentityScale(scale);
    Keep(kBusy);
    desktop_.SetContent(window, RenderTable(TableState{}, kDefaultTableWidth, kDefaultTableHeight));
    Keep(kBare);
  }

  TrackerPlatform Platform() { return TrackerPlatform{desktop_, *this, clock_}; }
  SimClock& Clock() { return clock_; }
  void Show(Frame frame) { shown_ = frame; }

  // The kept band copied into the target, whose buffer is kept; any other rectangle is refused.
  void CaptureScreenRect(const ScreenRect& screenRect, Bitmap& dest) override {
    const Bands& bands = frames_[shown_];
    if (stretched_) {
      CopyRows(bands.Screen, screenRect, dest);
      return;
    }
    if (screenRect == handRect_) {
      dest = bands.Hand;
    } else if (screenRect == playRect_) {
      dest = bands.Play;
    } else {
      dest.Reset(0, 0);
    }
  }

 private:
  struct Bands {
    Bitmap Hand;
    Bitmap Play;
    Bitmap Screen;
  };

  void Keep(Frame frame) {
    desktop_.CaptureScreenRect(handRect_, frames_[frame].Hand);
    desktop_.CaptureScreenRect(playRect_, frames_[frame].Play);
    if (stretched_)
      frames_[frame].Screen = desktop_.Screenshot();
  }

  // The rectangle's rows out of the kept screenshot; anything reaching past it is refused.
  static void CopyRows(const Bitmap& screen, const ScreenRect& rect, Bitmap& dest) {
    if (rect.Left < 0 || rect.Top < 0 || rect.Right > screen.Width() ||
        rect.Bottom > screen.Height() || rect.Right <= rect.Left || rect.Bottom <= rect.Top) {
      dest.Reset(0, 0);
      return;
    }
    dest.Resize(rect.Right - rect.Left, rect.Bottom - rect.Top);
    const size_t bytes = static_cast<size_t>(dest.RowStrideInBytes());
    for (int32_t y = 0; y < dest.Height(); ++y) {
      const uint8_t* from = screen.Row(rect.Top + y) + static_cast<size_t>(rect.Left) * 3;
      std::copy(from, from + bytes, dest.Row(y));
    }
  }

  SimDesktop desktop_;
  SimClock clock_;
  ScreenRect handRect_;
  ScreenRect playRect_;
  bool stretched_ = false;
  std::array<Bands, 2> frames_;
  Frame shown_ = kBusy;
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

// A new deal as the hand tick meets it, three ticks: the hand row empties (the new-deal detector
// arms), a hand shows (the deal starts afresh), and the next tick reads the hand: the band's
// 17 edges found, 17 glyphs cut and recognised, the board counted. The reading tick is the
// heaviest hand tick; the other two only binarise and scan.
void HandTickNewDeal(benchmark::State& state) {
  TableDesk desk;
  Tracker tracker(desk.Platform(), Pictures());
  tracker.Timer1Timer();
  if (!HandCounted(tracker)) {
    state.SkipWithError("the hand tick did not count the benchmark hand");
    return;
  }
  int32_t deals = 0;
  for (auto _ : state) {
    desk.Show(kBare);
    tracker.Timer1Timer();
    desk.Show(kBusy);
    tracker.Timer1Timer();
    tracker.Timer1Timer();
    deals += tracker.Deal().HandKnown ? 1 : 0;
    desk.Clock().ClearSleeps();  // its record would grow
  }
  if (deals != state.iterations() || !HandCounted(tracker))
    state.SkipWithError("a new deal's hand was not read");
}
BENCHMARK(HandTickNewDeal)->Unit(benchmark::kMicrosecond);

// The hand tick of the rest of the deal, several times a second: the band captured, binarised
// and watched for a new deal.
void HandTickWatches(benchmark::State& state) {
  TableDesk desk(static_cast<int32_t>(state.range(0)));
  Tracker tracker(desk.Platform(), Pictures());
  Settle(tracker);
  if (!PlaysRead(tracker)) {
    state.SkipWithError("the benchmark table was not read");
    return;
  }
  desk.Clock().ClearSleeps();
  for (auto _ : state)
    tracker.Timer1Timer();
  if (!desk.Clock().Sleeps().empty())
    state.SkipWithError("the watching hand tick slept");
}
// At 100 % and on a display at 150 %, where the band is captured stretched and read back in the
// table's own pixels.
BENCHMARK(HandTickWatches)->Arg(100)->Arg(150)->Unit(benchmark::kMicrosecond);

// A round of plays as the play tick meets it, three ticks: the table is cleared (both sides
// empty), the plays land (each side's card count seen once), and the next tick reads them: both
// groups found, their counts confirmed, 5 + 2 glyphs cut and recognised, both columns counted.
// The reading tick is the heaviest regular play tick.
void PlayTickNewPlays(benchmark::State& state) {
  TableDesk desk;
  Tracker tracker(desk.Platform(), Pictures());
  Settle(tracker);
  if (!PlaysRead(tracker)) {
    state.SkipWithError("the play tick did not read the benchmark plays");
    return;
  }
  int32_t rounds = 0;
  for (auto _ : state) {
    // A fresh deal with its hand counted: the same plays read round after round would take more
    // cards of a kind out than a deal holds.
    state.PauseTiming();
    tracker.Restart();
    tracker.Timer1Timer();
    state.ResumeTiming();
    desk.Show(kBare);
    tracker.Timer2Timer();
    desk.Show(kBusy);
    tracker.Timer2Timer();
    tracker.Timer2Timer();
    rounds += tracker.Deal().LeftShown && tracker.Deal().RightShown ? 1 : 0;
    desk.Clock().ClearSleeps();
  }
  if (rounds != state.iterations())
    state.SkipWithError("a round's plays were not read");
}
BENCHMARK(PlayTickNewPlays)->Unit(benchmark::kMicrosecond);

// The play tick while the same plays lie on the table: the window and occlusion tests, the band
// captured and binarised, both groups found and counted again, nothing to read.
void PlayTickWatches(benchmark::State& state) {
  TableDesk desk(static_cast<int32_t>(state.range(0)));
  Tracker tracker(desk.Platform(), Pictures());
  Settle(tracker);
  if (!PlaysRead(tracker)) {
    state.SkipWithError("the benchmark table was not read");
    return;
  }
  desk.Clock().ClearSleeps();
  for (auto _ : state)
    tracker.Timer2Timer();
  if (!desk.Clock().Sleeps().empty() || !PlaysRead(tracker))
    state.SkipWithError("the watching play tick slept or read a play again");
}
BENCHMARK(PlayTickWatches)->Arg(100)->Arg(150)->Unit(benchmark::kMicrosecond);

// The hand tick of a deal being watched on the plain simulated desktop (every capture composed
// from its windows), the table under the probe point (0) or moved away from it (1), where the
// tick follows the deal's table with the window questions of the occlusion test before it
// captures: their ratio is what following costs.
void HandTickFollowsTable(benchmark::State& state) {
  const bool away = state.range(0) != 0;
  SimDesktop desktop(kScreenWidth, kScreenHeight);
  const int32_t left = away ? 40 : (kScreenWidth - kDefaultTableWidth) / 2;
  const int32_t top = away ? 40 : (kScreenHeight - kDefaultTableHeight) / 2;
  desktop.AddWindow(ScreenRect{left, top, left + kDefaultTableWidth, top + kDefaultTableHeight},
                    RenderTable(BusyTable(), kDefaultTableWidth, kDefaultTableHeight));
  SimClock clock;
  Tracker tracker(TrackerPlatform{desktop, desktop, clock}, Pictures());
  Settle(tracker);
  if (!PlaysRead(tracker)) {
    state.SkipWithError("the benchmark table was not read");
    return;
  }
  clock.ClearSleeps();
  for (auto _ : state)
    tracker.Timer1Timer();
  if (!clock.Sleeps().empty() || !tracker.Deal().HandKnown)
    state.SkipWithError("the watching hand tick slept or lost its deal");
}
BENCHMARK(HandTickFollowsTable)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The hand tick with no table anywhere, on a desktop of 40 windows: most ticks ask for nothing
// but the probe point; every seventh lists the windows and measures each.
void HandTickSearchesForTable(benchmark::State& state) {
  SimDesktop desktop(kScreenWidth, kScreenHeight);
  for (int32_t i = 0; i < 40; ++i)
    desktop.AddWindow(ScreenRect{1100 + 10 * i, 10 * i, 1400 + 10 * i, 10 * i + 300}, Bitmap{});
  SimClock clock;
  Tracker tracker(TrackerPlatform{desktop, desktop, clock}, Pictures());
  const int64_t before = tracker.TableSearches();
  for (auto _ : state)
    tracker.Timer1Timer();
  if (tracker.TableSearches() == before || desktop.CaptureCount() != 0)
    state.SkipWithError("the tick did not search, or captured with no table");
}
BENCHMARK(HandTickSearchesForTable)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tallovik::bench
