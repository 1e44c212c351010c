#include "platform/sim/SimDesktop.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "platform/sim/DisplayStretch.h"

namespace tallovik {
namespace {

// Where two pictures of one size differ: for each run of rows that differ (runs closer than
// kRowGap unchanged rows apart are one run), the smallest rectangle (right and bottom outside)
// that holds its differing pixels. A new frame of a table changes the hand and the plays, far
// apart; the rows between them need no new stretch.
constexpr int32_t kRowGap = 16;
constexpr size_t kMaxChangedAreas = 4;
struct ChangedAreas {
  std::array<ScreenRect, kMaxChangedAreas> Areas;
  size_t Count = 0;
};

ChangedAreas FindChangedAreas(const Bitmap& before, const Bitmap& after) {
  ChangedAreas changed;
  const size_t line = static_cast<size_t>(after.RowStrideInBytes());
  for (int32_t y = 0; y < after.Height(); ++y) {
    const uint8_t* a = before.Row(y);
    const uint8_t* b = after.Row(y);
    if (std::equal(a, a + line, b))
      continue;
    size_t first = 0;
    while (a[first] == b[first])
      ++first;
    size_t last = line - 1;
    while (a[last] == b[last])
      --last;
    const auto x0 = static_cast<int32_t>(first / Bitmap::kBytesPerPixel);
    const auto x1 = static_cast<int32_t>(last / Bitmap::kBytesPerPixel) + 1;
    ScreenRect* run = changed.Count > 0 ? &changed.Areas[changed.Count - 1] : nullptr;
    const bool startsRun =
        run == nullptr || (y - run->Bottom >= kRowGap && changed.Count < kMaxChangedAreas);
    if (startsRun) {
      changed.Areas[changed.Count++] = ScreenRect{x0, y, x1, y + 1};
      continue;
    }
    *run = ScreenRect{std::min(run->Left, x0), run->Top, std::max(run->Right, x1), y + 1};
  }
  return changed;
}

bool RectContains(const ScreenRect& r, int64_t x, int64_t y) {
  return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}

}  // namespace

SimDesktop::SimDesktop(int32_t screenWidth, int32_t screenHeight)
    : screenWidth_(std::max(screenWidth, 0)), screenHeight_(std::max(screenHeight, 0)) {
  monitors_.push_back(ScreenRect{0, 0, screenWidth_, screenHeight_});
}

WindowHandle SimDesktop::AddWindow(const ScreenRect& outerRect, Bitmap content, bool visible) {
  const WindowHandle handle = nextHandle_;
  nextHandle_ += 4;
  Window window;
  window.Handle = handle;
  window.Rect = outerRect;
  window.Visible = visible;
  window.Content = std::move(content);
  stack_.push_back(std::move(window));
  return handle;
}

void SimDesktop::CloseWindow(WindowHandle window) {
  std::erase_if(stack_, [window](const Window& w) { return w.Handle == window; });
}

void SimDesktop::MoveWindow(WindowHandle window, const ScreenRect& outerRect) {
  if (Window* w = Find(window))
    w->Rect = outerRect;
}

void SimDesktop::SetVisible(WindowHandle window, bool visible) {
  if (Window* w = Find(window))
    w->Visible = visible;
}

void SimDesktop::BringToTop(WindowHandle window) {
  auto it = std::find_if(stack_.begin(), stack_.end(),
                         [window](const Window& w) { return w.Handle == window; });
  if (it != stack_.end())
    std::rotate(it, it + 1, stack_.end());
}

void SimDesktop::SetContent(WindowHandle window, Bitmap content) {
  if (Window* w = Find(window)) {
    const bool sameSize = w->OwnPixels && w->Stretched && content.Width() == w->Content.Width() &&
                          content.Height() == w->Content.Height();
    if (!sameSize) {
      w->Content = std::move(content);
      w->OwnPixels = true;
      Restretch(*w);
      return;
    }
    // A new frame of a stretched window mostly repeats the last one: only the screen pixels that
    // show what changed are stretched again, to the same bytes a whole stretch would give.
    const ChangedAreas changed = FindChangedAreas(w->Content, content);
    w->Content = std::move(content);
    for (size_t i = 0; i < changed.Count; ++i)
      RestretchArea(*w, changed.Areas[i]);
  }
}

Bitmap SimDesktop::TakeContent(WindowHandle window) {
  Window* w = Find(window);
  if (w == nullptr)
    return Bitmap{};
  Bitmap content = std::exchange(w->Content, Bitmap{});
  w->OwnPixels = true;
  Restretch(*w);
  return content;
}

void SimDesktop::SetFrameColor(WindowHandle window, Rgb color) {
  if (Window* w = Find(window))
    w->Frame = color;
}

void SimDesktop::SetScreenPicture(WindowHandle window, Bitmap picture) {
  if (Window* w = Find(window)) {
    w->Content = std::move(picture);
    w->OwnPixels = false;
    Restretch(*w);
  }
}

void SimDesktop::SetScale(WindowHandle window, ScaleRatio scale) {
  if (Window* w = Find(window)) {
    w->Scale = scale;
    Restretch(*w);
  }
}

void SimDesktop::SetScaler(DisplayScaler scaler) {
  scaler_ = scaler;
  for (Window& w : stack_)
    Restretch(w);
}

void SimDesktop::SetStretcher(std::shared_ptr<WindowStretcher> stretcher) {
  stretcher_ = std::move(stretcher);
  for (Window& w : stack_)
    Restretch(w);
}

void SimDesktop::AddMonitor(const ScreenRect& area) {
  monitors_.push_back(area);
}

// The content enlarged by the window's scale to its size on the screen, once per change of
// content or scale rather than at every capture; no side beyond what a capture can take.
void SimDesktop::Restretch(Window& w) const {
  w.Stretched =
      w.OwnPixels && IsUsableScale(w.Scale) && !IsIdentityScale(w.Scale) && !w.Content.IsEmpty();
  if (!w.Stretched) {
    w.Shown.Reset(0, 0);
    return;
  }
  const auto side = [&](int32_t own) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(PhysicalLength(own, w.Scale), 1, kMaxCaptureSide));
  };
  if (stretcher_) {
    w.Shown.Resize(side(w.Content.Width()), side(w.Content.Height()));
    stretcher_->Stretch(w.Content, w.Scale, w.Shown);
    return;
  }
  StretchForDisplay(w.Content, w.Scale, scaler_, side(w.Content.Width()), side(w.Content.Height()),
                    w.Shown);
}

// The screen pixels that may show own pixels of `area` (the widest filter reaches three own
// pixels from its sample point; one more each side covers rounding), stretched again.
void SimDesktop::RestretchArea(Window& w, const ScreenRect& area) const {
  if (stretcher_) {
    stretcher_->Restretch(w.Content, w.Scale, area, w.Shown);
    return;
  }
  constexpr int64_t kReach = 4;
  const ScaleRatio s = ReducedScale(w.Scale);
  const auto physical = [&](int64_t own) { return FloorDiv(own * s.Numerator, s.Denominator); };
  StretchRegionForDisplay(w.Content, s, scaler_,
                          static_cast<int32_t>(physical(area.Left - kReach) - 1),
                          static_cast<int32_t>(physical(area.Top - kReach) - 1),
                          static_cast<int32_t>(physical(area.Right + kReach) + 2),
                          static_cast<int32_t>(physical(area.Bottom + kReach) + 2), w.Shown);
}

void SimDesktop::SetScreenSize(int32_t width, int32_t height) {
  screenWidth_ = std::max(width, 0);
  screenHeight_ = std::max(height, 0);
}

SimDesktop::Window* SimDesktop::Find(WindowHandle window) {
  for (Window& w : stack_) {
    if (w.Handle == window)
      return &w;
  }
  return nullptr;
}

const SimDesktop::Window* SimDesktop::Find(WindowHandle window) const {
  for (const Window& w : stack_) {
    if (w.Handle == window)
      return &w;
  }
  return nullptr;
}

WindowHandle SimDesktop::WindowFromPoint(int32_t x, int32_t y) const {
  for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
    if (it->Visible && RectContains(it->Rect, x, y))
      return it->Handle;
  }
  return kNoWindow;
}

bool SimDesktop::IsWindow(WindowHandle window) const {
  return Find(window) != nullptr;
}

bool SimDesktop::IsWindowVisible(WindowHandle window) const {
  const Window* w = Find(window);
  return w != nullptr && w->Visible;
}

bool SimDesktop::GetWindowRect(WindowHandle window, ScreenRect& rect) const {
  const Window* w = Find(window);
  if (w == nullptr)
    return false;
  rect = w->Rect;
  return true;
}

ScaleRatio SimDesktop::WindowScale(WindowHandle window) const {
  const Window* w = Find(window);
  return w == nullptr ? ScaleRatio{} : w->Scale;
}

// The top of the stack is the front. A visible window counts wherever it lies, as on a real
// desktop: on any monitor, or partly or wholly off them all.
void SimDesktop::VisibleTopLevelWindows(std::vector<WindowHandle>& windows) const {
  windows.clear();
  for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
    if (it->Visible)
      windows.push_back(it->Handle);
  }
}

// Paints the monitors' part of the area whose top-left corner is (left, top) (screen
// coordinates) into `shot`; pixels on no monitor stay as they are (black in a new bitmap).
void SimDesktop::Compose(int64_t left, int64_t top, Bitmap& shot) const {
  for (const ScreenRect& monitor : monitors_)
    ComposeMonitor(monitor, left, top, shot);
}

// Paints one monitor's part of the area: the desktop colour, then every visible window from the
// bottom of the stack up, row by row.
void SimDesktop::ComposeMonitor(const ScreenRect& monitor, int64_t left, int64_t top,
                                Bitmap& shot) const {
  const int64_t right = left + shot.Width();
  const int64_t bottom = top + shot.Height();
  // One pixel, then copies of what is filled so far, doubling each time.
  auto fill = [&](int64_t x0, int64_t x1, int64_t y, Rgb color) {
    if (x0 >= x1)
      return;
    uint8_t* p = shot.Row(static_cast<int32_t>(y - top)) + (x0 - left) * Bitmap::kBytesPerPixel;
    p[0] = color.Blue;
    p[1] = color.Green;
    p[2] = color.Red;
    const size_t bytes = static_cast<size_t>(x1 - x0) * Bitmap::kBytesPerPixel;
    for (size_t done = Bitmap::kBytesPerPixel; done < bytes; done *= 2)
      std::memcpy(p + done, p, std::min(done, bytes - done));
  };
  // The monitor's part of the area.
  const int64_t sx0 = std::max<int64_t>(left, monitor.Left);
  const int64_t sy0 = std::max<int64_t>(top, monitor.Top);
  const int64_t sx1 = std::min<int64_t>(right, monitor.Right);
  const int64_t sy1 = std::min<int64_t>(bottom, monitor.Bottom);
  if (sx0 >= sx1 || sy0 >= sy1)
    return;
  // Painted from the bottom up, but from the topmost window whose picture covers the whole part:
  // what lies under it would only be painted over (a band captured from the table, every tick).
  const auto covers = [&](const Window& w) {
    const int64_t pictureRight = static_cast<int64_t>(w.Rect.Left) + w.Picture().Width();
    const int64_t pictureBottom = static_cast<int64_t>(w.Rect.Top) + w.Picture().Height();
    return w.Visible && w.Rect.Left <= sx0 && w.Rect.Top <= sy0 &&
           std::min<int64_t>(w.Rect.Right, pictureRight) >= sx1 &&
           std::min<int64_t>(w.Rect.Bottom, pictureBottom) >= sy1;
  };
  size_t lowest = stack_.size();
  while (lowest > 0 && !covers(stack_[lowest - 1]))
    --lowest;
  if (lowest == 0) {
    for (int64_t y = sy0; y < sy1; ++y)
      fill(sx0, sx1, y, kDesktopColor);
  } else {
    --lowest;  // the covering window itself
  }
  for (size_t i = lowest; i < stack_.size(); ++i) {
    const Window& w = stack_[i];
    if (!w.Visible)
      continue;
    const int64_t x0 = std::max<int64_t>(sx0, w.Rect.Left);
    const int64_t x1 = std::min<int64_t>(sx1, w.Rect.Right);
    const int64_t y0 = std::max<int64_t>(sy0, w.Rect.Top);
    const int64_t y1 = std::min<int64_t>(sy1, w.Rect.Bottom);
    if (x0 >= x1 || y0 >= y1)
      continue;
    // Where the window's picture reaches; its frame colour elsewhere.
    const Bitmap& picture = w.Picture();
    const int64_t cx1 = std::min<int64_t>(x1, static_cast<int64_t>(w.Rect.Left) + picture.Width());
    const int64_t cy1 = std::min<int64_t>(y1, static_cast<int64_t>(w.Rect.Top) + picture.Height());
    for (int64_t y = y0; y < y1; ++y) {
      if (y >= cy1 || x0 >= cx1) {
        fill(x0, x1, y, w.Frame);
        continue;
      }
      const uint8_t* from = picture.Row(static_cast<int32_t>(y - w.Rect.Top)) +
                            (x0 - w.Rect.Left) * Bitmap::kBytesPerPixel;
      uint8_t* to = shot.Row(static_cast<int32_t>(y - top)) + (x0 - left) * Bitmap::kBytesPerPixel;
      std::memcpy(to, from, static_cast<size_t>((cx1 - x0) * Bitmap::kBytesPerPixel));
      fill(cx1, x1, y, w.Frame);
    }
  }
}

void SimDesktop::CaptureScreenRect(const ScreenRect& screenRect, Bitmap& dest) {
  ++captureCount_;
  const int64_t width = static_cast<int64_t>(screenRect.Right) - screenRect.Left;
  const int64_t height = static_cast<int64_t>(screenRect.Bottom) - screenRect.Top;
  if (capturesRefused_ || width <= 0 || height <= 0 || width > kMaxCaptureSide ||
      height > kMaxCaptureSide) {
    dest.Reset(0, 0);
    return;
  }
  // The target keeps its buffer: composing writes every pixel on the screen, and only a rectangle
  // reaching past the screen needs the black that the pixels outside it read as.
  const bool onScreen = screenRect.Left >= 0 && screenRect.Top >= 0 &&
                        screenRect.Right <= screenWidth_ && screenRect.Bottom <= screenHeight_;
  if (onScreen) {
    dest.Resize(static_cast<int32_t>(width), static_cast<int32_t>(height));
  } else {
    dest.Reset(static_cast<int32_t>(width), static_cast<int32_t>(height));
  }
  Compose(screenRect.Left, screenRect.Top, dest);
}

Bitmap SimDesktop::Screenshot() const {
  Bitmap shot(screenWidth_, screenHeight_);
  Compose(0, 0, shot);
  return shot;
}

}  // namespace tallovik
