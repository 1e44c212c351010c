#include "platform/sim/SimDesktop.h"

#include <algorithm>
#include <cstring>

namespace tallovik {
namespace {

bool RectContains(const TRect& r, int64_t x, int64_t y) {
  return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}

}  // namespace

SimDesktop::SimDesktop(int32_t screenWidth, int32_t screenHeight)
    : screenWidth_(std::max(screenWidth, 0)), screenHeight_(std::max(screenHeight, 0)) {}

WindowHandle SimDesktop::AddWindow(const TRect& outerRect, Bitmap content, bool visible) {
  const WindowHandle handle = nextHandle_;
  nextHandle_ += 4;
  stack_.push_back(Window{handle, outerRect, visible, std::move(content)});
  return handle;
}

void SimDesktop::CloseWindow(WindowHandle window) {
  std::erase_if(stack_, [window](const Window& w) { return w.Handle == window; });
}

void SimDesktop::MoveWindow(WindowHandle window, const TRect& outerRect) {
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
  if (Window* w = Find(window))
    w->Content = std::move(content);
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

bool SimDesktop::GetWindowRect(WindowHandle window, TRect& rect) const {
  const Window* w = Find(window);
  if (w == nullptr)
    return false;
  rect = w->Rect;
  return true;
}

// Paints the screen's part of `area` (screen coordinates, Right and Bottom outside) into `shot`,
// whose pixel (0, 0) is the area's top-left corner: the desktop colour, then every visible window
// from the bottom of the stack up, row by row.
void SimDesktop::Compose(int64_t left, int64_t top, Bitmap& shot) const {
  const int64_t right = left + shot.Width();
  const int64_t bottom = top + shot.Height();
  auto fill = [&](int64_t x0, int64_t x1, int64_t y, Rgb color) {
    uint8_t* row = shot.Row(static_cast<int32_t>(y - top));
    for (int64_t x = x0; x < x1; ++x) {
      uint8_t* p = row + (x - left) * Bitmap::kBytesPerPixel;
      p[0] = color.Blue;
      p[1] = color.Green;
      p[2] = color.Red;
    }
  };
  // The screen's part of the area; pixels off the screen stay black.
  const int64_t sx0 = std::max<int64_t>(left, 0);
  const int64_t sy0 = std::max<int64_t>(top, 0);
  const int64_t sx1 = std::min<int64_t>(right, screenWidth_);
  const int64_t sy1 = std::min<int64_t>(bottom, screenHeight_);
  if (sx0 >= sx1 || sy0 >= sy1)
    return;
  for (int64_t y = sy0; y < sy1; ++y)
    fill(sx0, sx1, y, kDesktopColor);
  for (const Window& w : stack_) {
    if (!w.Visible)
      continue;
    const int64_t x0 = std::max<int64_t>(sx0, w.Rect.Left);
    const int64_t x1 = std::min<int64_t>(sx1, w.Rect.Right);
    const int64_t y0 = std::max<int64_t>(sy0, w.Rect.Top);
    const int64_t y1 = std::min<int64_t>(sy1, w.Rect.Bottom);
    if (x0 >= x1 || y0 >= y1)
      continue;
    // Where the window's content picture reaches; its frame colour elsewhere.
    const int64_t cx1 =
        std::min<int64_t>(x1, static_cast<int64_t>(w.Rect.Left) + w.Content.Width());
    const int64_t cy1 =
        std::min<int64_t>(y1, static_cast<int64_t>(w.Rect.Top) + w.Content.Height());
    for (int64_t y = y0; y < y1; ++y) {
      if (y >= cy1 || x0 >= cx1) {
        fill(x0, x1, y, kFrameColor);
        continue;
      }
      const uint8_t* from = w.Content.Row(static_cast<int32_t>(y - w.Rect.Top)) +
                            (x0 - w.Rect.Left) * Bitmap::kBytesPerPixel;
      uint8_t* to = shot.Row(static_cast<int32_t>(y - top)) + (x0 - left) * Bitmap::kBytesPerPixel;
      std::memcpy(to, from, static_cast<size_t>((cx1 - x0) * Bitmap::kBytesPerPixel));
      fill(cx1, x1, y, kFrameColor);
    }
  }
}

void SimDesktop::CaptureScreenRect(const TRect& screenRect, Bitmap& dest) {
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
