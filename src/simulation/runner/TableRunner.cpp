#include "simulation/runner/TableRunner.h"

#include <algorithm>
#include <limits>

#include "board/BoardRenderer.h"
#include "imaging/IntegerMath.h"
#include "shell/layout/MainWindowLayout.h"
#include "simulation/runner/CentredTable.h"
#include "tracking/GameWindow.h"

namespace tallovik {
namespace {

// A window rectangle (Right and Bottom outside) from its corner and size, formed in 64 bits and
// kept inside the 32-bit range, so no place or size a test asks for can wrap around.
ScreenRect RectAt(int64_t left, int64_t top, int64_t width, int64_t height) {
  return ScreenRect{SaturatedInt32(left), SaturatedInt32(top), SaturatedInt32(left + width),
                    SaturatedInt32(top + height)};
}

}  // namespace

RunnerOptions OptionsAtScale(ScaleRatio scale, DisplayScaler scaler) {
  RunnerOptions options;
  options.TableScale = scale;
  options.Scaler = scaler;
  if (!IsIdentityScale(scale)) {
    options.ScreenWidth = kStretchedTableScreenWidth;
    options.ScreenHeight = kStretchedTableScreenHeight;
  }
  return options;
}

// The desktop as the counter sees it: every call first brings the desktop up to the current
// virtual time, so a capture made after a sleep shows the frame of the moment it is made.
class TableRunner::SyncedDesktop final : public WindowLookup, public ScreenCapture {
 public:
  explicit SyncedDesktop(TableRunner& runner) : runner_(runner) {}

  int32_t ScreenWidth() const override { return Desktop().ScreenWidth(); }
  int32_t ScreenHeight() const override { return Desktop().ScreenHeight(); }
  WindowHandle WindowFromPoint(int32_t x, int32_t y) const override {
    return Desktop().WindowFromPoint(x, y);
  }
  bool IsWindow(WindowHandle window) const override { return Desktop().IsWindow(window); }
  bool IsWindowVisible(WindowHandle window) const override {
    return Desktop().IsWindowVisible(window);
  }
  bool GetWindowRect(WindowHandle window, ScreenRect& rect) const override {
    return Desktop().GetWindowRect(window, rect);
  }
  ScaleRatio WindowScale(WindowHandle window) const override {
    return Desktop().WindowScale(window);
  }
  void VisibleTopLevelWindows(std::vector<WindowHandle>& windows) const override {
    Desktop().VisibleTopLevelWindows(windows);
  }
  void CaptureScreenRect(const ScreenRect& screenRect, Bitmap& dest) override {
    runner_.Sync();
    runner_.desktop_.CaptureScreenRect(screenRect, dest);
  }

 private:
  const SimDesktop& Desktop() const {
    runner_.Sync();
    return runner_.desktop_;
  }

  TableRunner& runner_;
};

TableRunner::TableRunner(std::unique_ptr<TableFeed> feed, RunnerOptions options)
    : feed_(std::move(feed)),
      desktop_(options.ScreenWidth, options.ScreenHeight),
      synced_(std::make_unique<SyncedDesktop>(*this)) {
  for (int32_t i = 0; i < feed_->FrameCount(); ++i)
    frameStarts_.push_back(feed_->FrameStartMs(i));

  scale_ = options.TableScale;
  const auto [nativeWidth, nativeHeight] = feed_->NativeSize();
  tableWidth_ = kDefaultTableWidth;
  tableHeight_ = kDefaultTableHeight;
  if (options.TableWidth > 0 && options.TableHeight > 0) {
    tableWidth_ = options.TableWidth;
    tableHeight_ = options.TableHeight;
  } else if (nativeWidth > 0 && nativeHeight > 0) {
    tableWidth_ = nativeWidth;
    tableHeight_ = nativeHeight;
  }
  physicalSize_ = ShownSizeOf(tableWidth_, tableHeight_, scale_);
  if (options.TableWidth <= 0 && nativeWidth > 0 && nativeHeight > 0 &&
      feed_->ShowsScreenPixels() && IsUsableScale(scale_)) {
    // Recorded screen pixels: the window is as large as they are, its own size that over the
    // scale.
    physicalSize_ = {nativeWidth, nativeHeight};
    tableWidth_ = SaturatedInt32(OwnLength(nativeWidth, scale_));
    tableHeight_ = SaturatedInt32(OwnLength(nativeHeight, scale_));
  }
  desktop_.SetScaler(options.Scaler);
  if (options.Stretcher)
    desktop_.SetStretcher(options.Stretcher);
  table_ = desktop_.AddWindow(ScreenRect{}, Bitmap{});
  desktop_.SetScale(table_, scale_);
  const ScreenRect centred =
      CentredOnScreen(options.ScreenWidth, options.ScreenHeight, physicalSize_);
  PlaceTable(centred.Left, centred.Top);
  if (options.ShowCounterWindow) {
    const MainWindowPlacement place = PlaceMainWindow(options.ScreenWidth);
    // All of it one colour: its frame colour, with no picture to keep.
    counter_ = desktop_.AddWindow(
        ScreenRect{place.Left, place.Top, place.Left + place.Width, place.Top + place.Height},
        Bitmap{});
    desktop_.SetFrameColor(counter_, kBoardGround);  // the board's ground; nothing captures it
  }
  next1_ = clock_.NowMs() + kTimer1IntervalMs;
  Sync();
}

TableRunner::~TableRunner() = default;

TrackerPlatform TableRunner::Platform() {
  return TrackerPlatform{*synced_, *synced_, clock_};
}
WindowLookup& TableRunner::Windows() {
  return *synced_;
}
ScreenCapture& TableRunner::Screen() {
  return *synced_;
}

int32_t TableRunner::FrameNow() const {
  const auto after = std::upper_bound(frameStarts_.begin(), frameStarts_.end(), clock_.NowMs());
  return static_cast<int32_t>(after - frameStarts_.begin()) - 1;
}

int64_t TableRunner::FrameEndMs(int32_t index, int64_t lastFrameMs) const {
  if (index + 1 < FrameCount())
    return FrameStartMs(index + 1);
  return FrameStartMs(index) + lastFrameMs;
}

void TableRunner::Sync() {
  // An action may move the clock on (a stall), so the time is read anew for each.
  while (!scheduled_.empty() && scheduled_.begin()->first <= clock_.NowMs()) {
    auto action = std::move(scheduled_.begin()->second);
    scheduled_.erase(scheduled_.begin());
    action();
  }
  if (!desktop_.IsWindow(table_))
    return;
  const int32_t frame = FrameNow();
  const std::pair<int32_t, int32_t> size{tableWidth_, tableHeight_};
  if (frame == shownFrame_ && size == shownSize_)
    return;  // moving the window keeps its picture
  shownFrame_ = frame;
  shownSize_ = size;
  // A window shown stretched keeps the old picture, so that only what the new frame changes is
  // stretched again.
  if (!feed_->ShowsScreenPixels() && IsUsableScale(scale_) && !IsIdentityScale(scale_)) {
    if (frame >= 0)
      desktop_.SetContent(table_, feed_->FramePicture(frame, tableWidth_, tableHeight_));
    return;
  }
  // Otherwise the old picture leaves the window first, so a replay never holds two frames at
  // once; the feed may draw the new one into its buffer.
  Bitmap picture = desktop_.TakeContent(table_);
  if (frame < 0)
    return;
  feed_->FramePictureInto(frame, tableWidth_, tableHeight_, picture);
  if (feed_->ShowsScreenPixels())
    desktop_.SetScreenPicture(table_, std::move(picture));
  else
    desktop_.SetContent(table_, std::move(picture));
}

void TableRunner::RunUntil(TickHandlers& handlers, int64_t ms) {
  FollowTimer2(handlers);
  while (true) {
    const int64_t now = clock_.NowMs();
    CatchUp(now);
    // Ticks still pending once a sleep carried the clock past `ms` wait for the next run.
    if (now > ms)
      break;
    if (pending1_ || pending2_) {
      Dispatch(handlers);
      continue;
    }
    const int64_t next = timer2On_ ? std::min(next1_, next2_) : next1_;
    if (next > ms)
      break;
    clock_.SetNow(next);
  }
  if (ms > clock_.NowMs())
    clock_.SetNow(ms);
  Sync();
}

void TableRunner::RunFrames(TickHandlers& handlers,
                            const std::function<void(int32_t frame)>& atFrameEnd,
                            int64_t lastFrameMs) {
  for (int32_t i = 0; i < FrameCount(); ++i) {
    RunUntil(handlers, FrameEndMs(i, lastFrameMs) - 1);
    if (FrameNow() == i)
      atFrameEnd(i);
  }
}

// Marks every timer whose expiry has come as pending (once, however many expiries passed) and
// moves its next expiry past `now` on its own schedule.
void TableRunner::CatchUp(int64_t now) {
  auto expire = [now](int64_t& next, bool& pending, int64_t& since, int64_t interval) {
    if (next > now)
      return;
    if (!pending) {
      pending = true;
      since = next;
    }
    next += ((now - next) / interval + 1) * interval;
  };
  expire(next1_, pending1_, pendingSince1_, kTimer1IntervalMs);
  if (timer2On_)
    expire(next2_, pending2_, pendingSince2_, kTimer2IntervalMs);
}

void TableRunner::Dispatch(TickHandlers& handlers) {
  const bool first = pending1_ && (!pending2_ || pendingSince1_ <= pendingSince2_);
  TickRecord record;
  record.Timer = first ? 1 : 2;
  record.StartMs = clock_.NowMs();
  if (first) {
    pending1_ = false;
    handlers.Timer1Timer();
  } else {
    pending2_ = false;
    handlers.Timer2Timer();
  }
  record.EndMs = clock_.NowMs();
  ticks_.push_back(record);
  FollowTimer2(handlers);
}

// A handler switches Timer2 on or off; the runner sees it when the handler returns. Switched on,
// it first expires one interval later; switched off, its pending tick is dropped.
void TableRunner::FollowTimer2(const TickHandlers& handlers) {
  const bool enabled = handlers.IsTimer2Enabled();
  if (enabled == timer2On_)
    return;
  timer2On_ = enabled;
  pending2_ = false;
  if (enabled)
    next2_ = clock_.NowMs() + kTimer2IntervalMs;
}

ScreenRect TableRunner::TableRect() const {
  return tableRect_;
}

std::pair<int32_t, int32_t> TableRunner::ProbePoint() const {
  const int32_t screenWidth = desktop_.ScreenWidth();
  const int32_t screenHeight = desktop_.ScreenHeight();
  return tallovik::ProbePoint(screenWidth, screenHeight);
}

std::pair<int32_t, int32_t> TableRunner::OcclusionPoint(int32_t which) const {
  // The window's own pixels, as the counter measures them, mapped to the screen.
  return OcclusionPointOnScreen(tableRect_, scale_, which);
}

void TableRunner::CloseTable() {
  desktop_.CloseWindow(table_);
}

void TableRunner::ReopenTable() {
  desktop_.CloseWindow(table_);
  table_ = desktop_.AddWindow(tableRect_, Bitmap{});
  desktop_.SetScale(table_, scale_);
  // Below the counter's window, which stays top-most.
  if (counter_ != kNoWindow)
    desktop_.BringToTop(counter_);
  shownFrame_ = kNothingShown;
  Sync();
}

void TableRunner::SetTableVisible(bool visible) {
  desktop_.SetVisible(table_, visible);
}

void TableRunner::PlaceTable(int64_t left, int64_t top) {
  tableRect_ = RectAt(left, top, physicalSize_.first, physicalSize_.second);
  desktop_.MoveWindow(table_, tableRect_);
}

void TableRunner::MoveTable(int32_t left, int32_t top) {
  PlaceTable(left, top);
  Sync();
}

void TableRunner::ResizeTable(int32_t width, int32_t height) {
  tableWidth_ = std::max(width, 0);
  tableHeight_ = std::max(height, 0);
  physicalSize_ = ShownSizeOf(tableWidth_, tableHeight_, scale_);
  PlaceTable(tableRect_.Left, tableRect_.Top);
  Sync();
}

void TableRunner::SetTableScale(ScaleRatio scale) {
  scale_ = scale;
  physicalSize_ = ShownSizeOf(tableWidth_, tableHeight_, scale_);
  desktop_.SetScale(table_, scale_);
  PlaceTable(tableRect_.Left, tableRect_.Top);
  Sync();
}

WindowHandle TableRunner::CoverPoint(int32_t x, int32_t y, int32_t size) {
  const int64_t side = std::max(size, 0);
  return AddWindow(RectAt(x - side / 2, y - side / 2, side, side), Rgb{200, 200, 200});
}

WindowHandle TableRunner::AddWindow(const ScreenRect& rect, Rgb color) {
  // Its colour fills it up to the screen's size (no more of it can ever be seen at once); a
  // larger window shows its frame colour beyond that.
  const auto side = [](int64_t length, int32_t screen) {
    return static_cast<int32_t>(std::clamp<int64_t>(length, 0, screen));
  };
  return desktop_.AddWindow(
      rect, Bitmap(side(int64_t{rect.Right} - rect.Left, desktop_.ScreenWidth()),
                   side(int64_t{rect.Bottom} - rect.Top, desktop_.ScreenHeight()), color));
}

void TableRunner::RemoveWindow(WindowHandle window) {
  desktop_.CloseWindow(window);
}

void TableRunner::SetCapturesRefused(bool refused) {
  desktop_.SetCapturesRefused(refused);
}

void TableRunner::StallUntil(int64_t ms) {
  if (ms > clock_.NowMs())
    clock_.SetNow(ms);
}

void TableRunner::ChangeDisplay(int32_t width, int32_t height) {
  desktop_.SetScreenSize(width, height);
}

void TableRunner::At(int64_t ms, std::function<void()> action) {
  scheduled_.emplace(ms, std::move(action));
}

}  // namespace tallovik
