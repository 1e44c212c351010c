/*
 * Checks the simulated desktop and its two timers in virtual time. A test builds a runner around a
 * table feed, hands it scripted tick handlers and lets RunUntil advance the clock; a handler that
 * sleeps moves the same clock and so delays later ticks. Results are read back from the tick
 * records, from window lookups and from screen captures, which show the table as it stands at the
 * current virtual time. The fault tests change the table window between or during runs and check
 * what those lookups and captures then find.
 */
#include "simulation/runner/TableRunner.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "imaging/RectCopy.h"
#include "shell/layout/MainWindowLayout.h"
#include "simulation/game/TimelineBuilder.h"
#include "support/BitmapAsserts.h"
#include "tracking/GameWindow.h"

namespace tallovik {
namespace {

// Tick handlers whose behaviour a test writes: each call gets the timer, the tick's ordinal for
// that timer (from 1) and the runner, and may sleep or switch Timer2.
class ScriptedHandlers : public TickHandlers {
 public:
  using Behaviour = std::function<void(ScriptedHandlers&, int32_t timer, int32_t ordinal)>;

  // Only a reference to the runner is kept, so the runner has to be created first and outlive the
  // handlers.
  ScriptedHandlers(TableRunner& runner, Behaviour behaviour)
      : runner_(runner), behaviour_(std::move(behaviour)) {}

  // Each timer has its own count, raised before the call, so a behaviour sees 1 on the first tick
  // of either timer.
  void Timer1Timer() override { behaviour_(*this, 1, ++count1_); }
  void Timer2Timer() override { behaviour_(*this, 2, ++count2_); }
  // SetTimer2 merely changes the flag returned here; the runner finds out about a switch by
  // asking.
  bool IsTimer2Enabled() const override { return timer2_; }

  // Moves the runner's virtual clock, not real time. Called inside a tick, it makes that tick last
  // longer.
  void Sleep(int32_t ms) { runner_.Clock().Sleep(ms); }
  void SetTimer2(bool on) { timer2_ = on; }
  TableRunner& Runner() { return runner_; }

 private:
  TableRunner& runner_;
  Behaviour behaviour_;
  bool timer2_ = false;
  int32_t count1_ = 0;
  int32_t count2_ = 0;
};

// For tests in which the cards do not matter: the table is drawn as a default TableState.
std::unique_ptr<TableFeed> EmptyTable() {
  return std::make_unique<ScriptedTable>(TimelineBuilder().Build());
}

// The part of a tick record that the timer cases compare; the end is left out, as it follows from
// the scripted sleeps.
struct TickAt {
  int32_t Timer;
  int64_t StartMs;
  friend bool operator==(const TickAt&, const TickAt&) = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of TickAt.
// A failed comparison then prints ticks as T1@150 instead of raw bytes.
void PrintTo(const TickAt& t, std::ostream* os) {
  *os << "T" << t.Timer << "@" << t.StartMs;
}

// RunToMs lies 10 ms after the last expected tick in each case, late enough to include that tick
// and too early for the next one.
struct TimerCase {
  const char* Name;
  int64_t RunToMs;
  ScriptedHandlers::Behaviour Behaviour;
  std::vector<TickAt> Expected;
};

TEST(TableRunner, TimersRunAsTheMessageLoopRunsThem) {
  const std::vector<TimerCase> cases = {
      {"Timer1 alone, every 150 ms from the start",
       460,
       [](ScriptedHandlers&, int32_t, int32_t) {},
       {{1, 150}, {1, 300}, {1, 450}}},
      {"a long sleep coalesces the expiries it blocked into one tick",
       910,
       [](ScriptedHandlers& h, int32_t, int32_t n) {
         // The late tick does not shift the timer: after 650 the next one comes at 750, still a
         // multiple of 150, and not at 800.
         if (n == 1)
           h.Sleep(500);  // 150 .. 650: expiries at 300, 450 and 600 pass
       },
       {{1, 150}, {1, 650}, {1, 750}, {1, 900}}},
      {"Timer2 starts an interval after a handler switched it on; Timer1 wins a tie",
       560,
       [](ScriptedHandlers& h, int32_t timer, int32_t n) {
         // Switched on at 150, Timer2 first fires at 250 and then every 100 ms. Both timers are
         // due at 450, where Timer1 goes first.
         if (timer == 1 && n == 1)
           h.SetTimer2(true);
       },
       {{1, 150}, {2, 250}, {1, 300}, {2, 350}, {1, 450}, {2, 450}, {2, 550}}},
      {"a sleeping handler blocks both timers; the earlier expiry runs first after it",
       660,
       [](ScriptedHandlers& h, int32_t timer, int32_t n) {
         if (timer == 1 && n == 1)
           h.SetTimer2(true);
         // Timer1 also misses 450, and Timer2 misses 450 and 550, yet each gets a single tick at
         // 570. Both then return to their old rhythm, at 600 and 650.
         if (timer == 2 && n == 1)
           h.Sleep(320);  // 250 .. 570: Timer1 due 300, Timer2 350
       },
       {{1, 150}, {2, 250}, {1, 570}, {2, 570}, {1, 600}, {2, 650}}},
      {"switching Timer2 off drops its pending tick",
       760,
       [](ScriptedHandlers& h, int32_t timer, int32_t n) {
         if (timer == 1 && n == 1)
           h.SetTimer2(true);
         // Timer1's own missed expiry is still delivered at 500, as its third tick, while Timer2's
         // are gone because the flag is off when the handler returns.
         if (timer == 1 && n == 2) {
           h.Sleep(200);  // 300 .. 500: Timer2 due at 350 and 450, Timer1 at 450
           h.SetTimer2(false);
         }
         // The interval counts anew from the switch. On its former rhythm, 250, 350, 450, Timer2
         // would have fired at 550.
         if (timer == 1 && n == 3)
           h.SetTimer2(true);  // at 500: first at 600
       },
       {{1, 150}, {2, 250}, {1, 300}, {1, 500}, {1, 600}, {2, 600}, {2, 700}, {1, 750}}},
  };
  for (const TimerCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Virtual time and tick records build up in a runner, so each case needs a fresh one.
    TableRunner runner(EmptyTable());
    ScriptedHandlers handlers(runner, c.Behaviour);
    runner.RunUntil(handlers, c.RunToMs);
    std::vector<TickAt> ticks;
    for (const TickRecord& t : runner.Ticks())
      ticks.push_back(TickAt{t.Timer, t.StartMs});
    EXPECT_EQ(ticks, c.Expected);
    // Ticks never overlap.
    for (size_t i = 1; i < runner.Ticks().size(); ++i) {
      EXPECT_GE(runner.Ticks()[i].StartMs, runner.Ticks()[i - 1].EndMs);
    }
    // A sleeping handler may carry the clock past the requested time, so only a lower bound holds.
    EXPECT_GE(runner.NowMs(), c.RunToMs);
  }
}

TEST(TableRunner, DesktopHasTheTableUnderTheProbePointAndTheCounterAtItsPlace) {
  RunnerOptions options;
  options.ScreenWidth = 1366;
  options.ScreenHeight = 768;
  options.TableWidth = 701;
  options.TableHeight = 601;
  TableRunner runner(EmptyTable(), options);
  WindowLookup& windows = runner.Windows();
  const auto [px, py] = runner.ProbePoint();
  // The probe point is 100 pixels left of the middle of the screen, 1366 / 2 - 100 = 583, and
  // halfway down, 768 / 2 = 384.
  EXPECT_EQ(px, 583);
  EXPECT_EQ(py, 384);
  EXPECT_EQ(windows.WindowFromPoint(px, py), runner.TableWindow());
  ScreenRect rect;
  ASSERT_TRUE(windows.GetWindowRect(runner.TableWindow(), rect));
  EXPECT_EQ(rect.Right - rect.Left, 701);
  EXPECT_EQ(rect.Bottom - rect.Top, 601);
  EXPECT_TRUE(PassesOcclusionTest(windows, runner.TableWindow(), rect));
  const MainWindowPlacement place = PlaceMainWindow(1366);
  // Five pixels in from the corner that PlaceMainWindow gives for this screen width, the counter's
  // window must be the one on top.
  EXPECT_EQ(windows.WindowFromPoint(place.Left + 5, place.Top + 5), runner.CounterWindow());
}

// The window shows the frame of the current virtual time, also to a capture made after a sleep
// inside a tick.
TEST(TableRunner, TableShowsTheFrameOfTheMomentItIsCaptured) {
  TimelineBuilder b;
  // The wait makes two steps: an empty table from 0 ms, and the hand from 1000 ms.
  b.Wait(1000).ShowHand(Cards("AS 2S 3S 4S 5S 6S 7S 8S 9S 10S JS QS KS AH 2H 3H 4H"));
  const Timeline timeline = b.Build();
  TableRunner runner(std::make_unique<ScriptedTable>(timeline));
  const ScreenRect gameRect = runner.TableRect();
  const ScreenRect band = HandBandRect(gameRect);
  const Bitmap frame1 = RenderTable(timeline[1].Table, 800, 700);
  std::vector<Bitmap> seen;
  ScriptedHandlers handlers(runner, [&](ScriptedHandlers& h, int32_t, int32_t n) {
    // Timer2 is never switched on, so the ordinal belongs to Timer1 and the sixth tick is at 6 x
    // 150 = 900 ms. The sleep of 200 then ends at 1100, past the change at 1000.
    if (n != 6)
      return;  // at 900 ms: capture, sleep across the frame change, capture again
    Bitmap shot;
    h.Runner().Screen().CaptureScreenRect(band, shot);
    // A copy is stored, because the same bitmap receives the second capture.
    seen.push_back(shot);
    h.Sleep(200);
    h.Runner().Screen().CaptureScreenRect(band, shot);
    seen.push_back(shot);
  });
  runner.RunUntil(handlers, 1200);
  ASSERT_EQ(seen.size(), 2u);
  Bitmap window;
  runner.Screen().CaptureScreenRect(gameRect, window);
  EXPECT_TRUE(testing::SameBitmap(frame1, window));
  // The band as it lies in each frame's window picture.
  const TRect inWindow =
      InsideBounds(ScreenRect{band.Left - gameRect.Left, band.Top - gameRect.Top,
                              band.Right - gameRect.Left, band.Bottom - gameRect.Top});
  Bitmap bandOfFrame0;
  Bitmap bandOfFrame1;
  CopyRectToBitmap(RenderTable(timeline[0].Table, 800, 700), inWindow, bandOfFrame0);
  CopyRectToBitmap(frame1, inWindow, bandOfFrame1);
  // The first capture, at 900 ms, must still show the empty table; the second, from the same tick,
  // must already show the hand.
  EXPECT_TRUE(testing::SameBitmap(bandOfFrame0, seen[0]));
  EXPECT_TRUE(testing::SameBitmap(bandOfFrame1, seen[1]));
}

// Paints frame i in grey 10 x (i + 1) into whatever picture it is handed, noting the width of
// that picture (the window's previous one; 0 when none).
class ReusingFeed : public TableFeed {
 public:
  int32_t FrameCount() const override { return 3; }
  // Frames start at 0, 100 and 200 ms, so at 250 ms the last one is due, with grey 30.
  int64_t FrameStartMs(int32_t index) const override { return index * 100; }
  Bitmap FramePicture(int32_t index, int32_t width, int32_t height) override {
    Bitmap picture;
    FramePictureInto(index, width, height, picture);
    return picture;
  }
  void FramePictureInto(int32_t index, int32_t width, int32_t height, Bitmap& picture) override {
    // Must come before Reset, which replaces the width of the picture handed in.
    Handed.push_back(picture.Width());
    const auto grey = static_cast<uint8_t>(10 * (index + 1));
    picture.Reset(width, height, Rgb{grey, grey, grey});
  }

  std::vector<int32_t> Handed;
};

TEST(TableRunner, AFeedMayDrawEachFrameIntoThePreviousPicture) {
  RunnerOptions options;
  options.TableWidth = 701;
  options.TableHeight = 601;
  auto owned = std::make_unique<ReusingFeed>();
  // Ownership moves into the runner on the next line. This reference keeps the feed reachable for
  // the check at the end and is valid only while the runner lives.
  ReusingFeed& feed = *owned;
  TableRunner runner(std::move(owned), options);
  ScriptedHandlers handlers(runner, [](ScriptedHandlers&, int32_t, int32_t) {});
  const auto shows = [&runner] {
    Bitmap shot;
    runner.Screen().CaptureScreenRect(runner.TableRect(), shot);
    return shot.ColorAt(0, 0).Red;
  };
  runner.RunUntil(handlers, 250);
  EXPECT_EQ(shows(), 30);
  // The frame stays the same but its size does not, so it is drawn again. The picture handed over
  // is still the old one, 701 wide.
  runner.ResizeTable(800, 700);
  EXPECT_EQ(shows(), 30);
  runner.CloseTable();
  runner.ReopenTable();
  EXPECT_EQ(shows(), 30);
  // Frame 0 into the new window, frame 2 (frame 1 was never looked at) and the new size into the
  // picture before, nothing into the reopened window.
  EXPECT_EQ(feed.Handed, (std::vector<int32_t>{0, 701, 701, 0}));
}

TEST(TableRunner, FaultsChangeWhatTheCounterFinds) {
  TableRunner runner(EmptyTable());
  WindowLookup& windows = runner.Windows();
  const WindowHandle table = runner.TableWindow();
  const auto [px, py] = runner.ProbePoint();
  ScreenRect rect;

  runner.SetTableVisible(false);
  EXPECT_FALSE(windows.IsWindowVisible(table));
  EXPECT_EQ(windows.WindowFromPoint(px, py), kNoWindow);
  runner.SetTableVisible(true);

  // Covers the two tested points one at a time, so each must be enough to fail the test, and
  // removing the cover must make it pass again.
  for (int32_t which : {0, 1}) {
    const auto [ox, oy] = runner.OcclusionPoint(which);
    const WindowHandle cover = runner.CoverPoint(ox, oy);
    ASSERT_TRUE(windows.GetWindowRect(table, rect));
    EXPECT_FALSE(PassesOcclusionTest(windows, table, rect)) << which;
    runner.RemoveWindow(cover);
    EXPECT_TRUE(PassesOcclusionTest(windows, table, rect)) << which;
  }

  runner.MoveTable(100, 50);
  ASSERT_TRUE(windows.GetWindowRect(table, rect));
  EXPECT_EQ(rect, (ScreenRect{100, 50, 900, 750}));
  // Resizing keeps the top left corner, so the window now reaches 100 + 899 = 999 and 50 + 799 =
  // 849.
  runner.ResizeTable(899, 799);
  Bitmap shot;
  runner.Screen().CaptureScreenRect(ScreenRect{100, 50, 999, 849}, shot);
  EXPECT_TRUE(testing::SameBitmap(RenderTable(TableState{}, 899, 799), shot));

  // The bitmap still holds the previous capture, so a refused one must empty it and not leave the
  // old picture behind.
  runner.SetCapturesRefused(true);
  runner.Screen().CaptureScreenRect(ScreenRect{100, 50, 999, 849}, shot);
  EXPECT_TRUE(shot.IsEmpty());
  runner.SetCapturesRefused(false);

  // Scheduled: the client closes at 1000 ms and comes back, a new window, at 2000 ms.
  runner.At(1000, [&runner] { runner.CloseTable(); });
  runner.At(2000, [&runner] { runner.ReopenTable(); });
  ScriptedHandlers idle(runner, [](ScriptedHandlers&, int32_t, int32_t) {});
  // Stopping one millisecond early shows that the action does not run ahead of time; at exactly
  // 1000 it must have run.
  runner.RunUntil(idle, 999);
  EXPECT_TRUE(windows.IsWindow(table));
  runner.RunUntil(idle, 1000);
  EXPECT_FALSE(windows.IsWindow(table));
  runner.RunUntil(idle, 2000);
  // The reopened table has a new handle, so one remembered from before no longer finds it, but it
  // keeps its place and size.
  EXPECT_NE(runner.TableWindow(), table);
  EXPECT_TRUE(windows.IsWindow(runner.TableWindow()));
  ASSERT_TRUE(windows.GetWindowRect(runner.TableWindow(), rect));
  EXPECT_EQ(rect, (ScreenRect{100, 50, 999, 849}));
}

// Places and sizes at the ends of the 32-bit range neither wrap around nor make the feed draw
// pictures no screen could show.
TEST(TableRunner, ExtremePlacesAndSizesStayInRange) {
  TableRunner runner(EmptyTable());
  WindowLookup& windows = runner.Windows();
  ScreenRect rect;
  // The right edge would lie 800 pixels further on, beyond the range, and is held at INT32_MAX.
  // The bottom edge, INT32_MIN + 700, fits as it is.
  runner.MoveTable(INT32_MAX - 5, INT32_MIN);
  ASSERT_TRUE(windows.GetWindowRect(runner.TableWindow(), rect));
  EXPECT_EQ(rect, (ScreenRect{INT32_MAX - 5, INT32_MIN, INT32_MAX, INT32_MIN + 700}));
  const auto [ox, oy] = runner.OcclusionPoint(0);
  EXPECT_EQ(ox, INT32_MAX);
  EXPECT_EQ(oy, INT32_MIN + 300);
  // From the origin, the largest size ends exactly at INT32_MAX on both axes.
  runner.MoveTable(0, 0);
  runner.ResizeTable(INT32_MAX, INT32_MAX);
  ASSERT_TRUE(windows.GetWindowRect(runner.TableWindow(), rect));
  EXPECT_EQ(rect, (ScreenRect{0, 0, INT32_MAX, INT32_MAX}));
  Bitmap shot;
  runner.Screen().CaptureScreenRect(ScreenRect{0, 0, 2, 2}, shot);
  EXPECT_EQ(shot.ColorAt(1, 1), SimDesktop::kFrameColor);  // too large to draw: frame only
  const WindowHandle cover = runner.CoverPoint(INT32_MIN, INT32_MAX, INT32_MAX);
  EXPECT_TRUE(windows.IsWindow(cover));
  // The cover at the far corner of the range must not wrap around onto the table.
  EXPECT_EQ(windows.WindowFromPoint(5, 5), runner.TableWindow());
}

}  // namespace
}  // namespace tallovik
