#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "imaging/Rect.h"
#include "platform/sim/SimClock.h"
#include "platform/sim/SimDesktop.h"
#include "simulation/table/TableFeed.h"
#include "tracking/TickHandlers.h"
#include "tracking/Tracker.h"

namespace tallovik {

// The screen a table that a display stretches stands on in the simulations: 4K, where even the
// largest table fits at 250 %.
inline constexpr int32_t kStretchedTableScreenWidth = 3840;
inline constexpr int32_t kStretchedTableScreenHeight = 2160;

struct RunnerOptions {
  int32_t ScreenWidth = 1920;
  int32_t ScreenHeight = 1080;
  // The table window's size in its own pixels; 0 takes the feed's own size (800 x 700 for a
  // script; a recording's frames are screen pixels, so its own size is theirs over the scale).
  int32_t TableWidth = 0;
  int32_t TableHeight = 0;
  // Physical pixels per own pixel of the table window: the display shows it stretched (its
  // frames drawn in own pixels, enlarged with a bilinear filter) and reports the ratio.
  ScaleRatio TableScale;
  // How the display stretches it; the counter is not told.
  DisplayScaler Scaler = DisplayScaler::kBilinear;
  // Or another display's stretch instead of the scaler's (a graphics library's, at its own ratio
  // and sub-pixel origin on the table's rounded screen rectangle).
  std::shared_ptr<WindowStretcher> Stretcher;
  // The counter's own window at its start-up place, top-most, near the top right corner.
  bool ShowCounterWindow = true;
};

// The table shown by a display at `scale`, stretched by `scaler`: on the usual screen at 1, on the
// 4K one (kStretchedTableScreenWidth) otherwise.
RunnerOptions OptionsAtScale(ScaleRatio scale, DisplayScaler scaler = DisplayScaler::kBilinear);

// One handler call of the simulated message loop.
struct TickRecord {
  int32_t Timer = 0;  // 1 or 2
  int64_t StartMs = 0;
  int64_t EndMs = 0;
};

// A simulated desktop in virtual time: the table window (centred on the screen, so the counter's
// probe point lies in it, and shown at its scale) shows the feed's frame for the current time, the
// counter's window stands at its start-up place, and the two timers run as the Windows message loop
// runs them:
// - Timer1 expires every 150 ms from the start, Timer2 every 100 ms from the moment a handler
//   left it enabled, each on its own schedule whether or not its handler has run;
// - an expired timer has at most one pending tick (expiries while one is pending are lost);
// - a handler that sleeps (the clock's Sleep advances virtual time) blocks both timers, and
//   ticks never overlap; when both are pending, the one that expired first runs first (Timer1
//   on a tie).
// The counter is built on Platform() and driven by RunUntil; faults can be made at any time
// between runs, or scheduled with At() to happen at a given virtual time (they take effect at
// the first desktop call from then on, which may be inside a tick).
class TableRunner {
 public:
  explicit TableRunner(std::unique_ptr<TableFeed> feed, RunnerOptions options = {});
  ~TableRunner();
  TableRunner(const TableRunner&) = delete;
  TableRunner& operator=(const TableRunner&) = delete;

  // What the counter is given: window lookup and screen capture of this desktop, and the clock.
  TrackerPlatform Platform();
  WindowLookup& Windows();
  ScreenCapture& Screen();
  SimClock& Clock() { return clock_; }

  // Dispatches every tick that comes due until virtual time reaches `ms`, then leaves the clock
  // there, or later when a handler slept past it (the frame shown may then be a later one).
  void RunUntil(TickHandlers& handlers, int64_t ms);
  // Runs the whole feed, calling `atFrameEnd(i)` at the last millisecond of each frame i the run
  // stops in (a frame that a handler's sleep carried the clock past is passed over, since the
  // counter may already have seen the next one). The last frame is run for `lastFrameMs`.
  void RunFrames(TickHandlers& handlers, const std::function<void(int32_t frame)>& atFrameEnd,
                 int64_t lastFrameMs = 3000);
  int64_t NowMs() const { return clock_.NowMs(); }
  const std::vector<TickRecord>& Ticks() const { return ticks_; }

  // The feed's frames: when frame i starts and when the next one does (the last frame ends
  // never, given as its start plus `lastFrameMs`).
  TableFeed& Feed() { return *feed_; }
  int32_t FrameCount() const { return feed_->FrameCount(); }
  int64_t FrameStartMs(int32_t index) const { return feed_->FrameStartMs(index); }
  int64_t FrameEndMs(int32_t index, int64_t lastFrameMs = 3000) const;
  // The frame shown now, -1 before the first.
  int32_t FrameNow() const;

  // The desktop itself, for anything the helpers below do not cover.
  SimDesktop& Desktop() { return desktop_; }
  const SimDesktop& Desktop() const { return desktop_; }
  WindowHandle TableWindow() const { return table_; }
  WindowHandle CounterWindow() const { return counter_; }
  // The table window's rectangle on the screen (physical pixels), and its scale.
  ScreenRect TableRect() const;
  ScaleRatio TableScale() const { return scale_; }
  // The point the counter looks for the table under, and the two points its play tick checks.
  std::pair<int32_t, int32_t> ProbePoint() const;
  std::pair<int32_t, int32_t> OcclusionPoint(int32_t which) const;  // 0 or 1

  // Faults.
  void CloseTable();
  // The client comes back: a new table window (a new handle) at the last place and size.
  void ReopenTable();
  void SetTableVisible(bool visible);
  void MoveTable(int32_t left, int32_t top);
  // The frames follow the new size in own pixels (a script is drawn anew; recorded frames keep
  // their size).
  void ResizeTable(int32_t width, int32_t height);
  // The window goes to a monitor of another scale: its corner stays, its size on the screen
  // follows the scale.
  void SetTableScale(ScaleRatio scale);
  // Another window on top: one `size` pixels square centred on the point, or any rectangle.
  WindowHandle CoverPoint(int32_t x, int32_t y, int32_t size = 40);
  WindowHandle AddWindow(const ScreenRect& rect, Rgb color);
  void RemoveWindow(WindowHandle window);
  // While set, every capture comes back empty.
  void SetCapturesRefused(bool refused);
  // The counter's thread is held up until `ms` (the machine busy): virtual time jumps there, no
  // handler runs meanwhile, and each timer that expired meanwhile comes due once. Made from
  // inside a handler (a scheduled stall), the handler goes on at `ms` and sees the table then.
  void StallUntil(int64_t ms);
  // A display change: the screen takes another size; the windows stay where they are, while the
  // point the counter looks for the table under moves with the screen's centre.
  void ChangeDisplay(int32_t width, int32_t height);
  // Runs `action` (any of the above) when virtual time reaches `ms`.
  void At(int64_t ms, std::function<void()> action);

 private:
  class SyncedDesktop;
  // Brings the desktop up to the current virtual time: scheduled actions, then the frame.
  void Sync();
  // Places the table window at its corner with its physical size.
  void PlaceTable(int64_t left, int64_t top);
  void CatchUp(int64_t now);
  void Dispatch(TickHandlers& handlers);
  void FollowTimer2(const TickHandlers& handlers);

  std::unique_ptr<TableFeed> feed_;
  std::vector<int64_t> frameStarts_;
  SimDesktop desktop_;
  SimClock clock_;
  std::unique_ptr<SyncedDesktop> synced_;
  WindowHandle table_ = kNoWindow;
  WindowHandle counter_ = kNoWindow;
  static constexpr int32_t kNothingShown = -2;
  ScreenRect tableRect_;    // on the screen
  int32_t tableWidth_ = 0;  // own pixels
  int32_t tableHeight_ = 0;
  ScaleRatio scale_;
  // A recording's frames keep the size they were recorded at, whatever the scale.
  std::pair<int32_t, int32_t> physicalSize_;
  int32_t shownFrame_ = kNothingShown;
  std::pair<int32_t, int32_t> shownSize_;
  std::multimap<int64_t, std::function<void()>> scheduled_;

  int64_t next1_ = 0;
  int64_t next2_ = 0;
  bool pending1_ = false;
  bool pending2_ = false;
  int64_t pendingSince1_ = 0;
  int64_t pendingSince2_ = 0;
  bool timer2On_ = false;
  std::vector<TickRecord> ticks_;
};

}  // namespace tallovik
