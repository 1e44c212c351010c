#include "platform/sim/SimDesktop.h"

#include <algorithm>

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
  if (Window* w = Find(window)) w->Rect = outerRect;
}

void SimDesktop::SetVisible(WindowHandle window, bool visible) {
  if (Window* w = Find(window)) w->Visible = visible;
}

void SimDesktop::BringToTop(WindowHandle window) {
  auto it = std::find_if(stack_.begin(), stack_.end(),
                         [window](const Window& w) { return w.Handle == window; });
  if (it != stack_.end()) std::rotate(it, it + 1, stack_.end());
}

void SimDesktop::SetContent(WindowHandle window, Bitmap content) {
  if (Window* w = Find(window)) w->Content = std::move(content);
}

SimDesktop::Window* SimDesktop::Find(WindowHandle window) {
  for (Window& w : stack_) {
    if (w.Handle == window) return &w;
  }
  return nullptr;
}

const SimDesktop::Window* SimDesktop::Find(WindowHandle window) const {
  for (const Window& w : stack_) {
    if (w.Handle == window) return &w;
  }
  return nullptr;
}

WindowHandle SimDesktop::WindowFromPoint(int32_t x, int32_t y) const {
  for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
    if (it->Visible && RectContains(it->Rect, x, y)) return it->Handle;
  }
  return kNoWindow;
}

bool SimDesktop::IsWindow(WindowHandle window) const { return Find(window) != nullptr; }

bool SimDesktop::IsWindowVisible(WindowHandle window) const {
  const Window* w = Find(window);
  return w != nullptr && w->Visible;
}

bool SimDesktop::GetWindowRect(WindowHandle window, TRect& rect) const {
  const Window* w = Find(window);
  if (w == nullptr) return false;
  rect = w->Rect;
  return true;
}

Rgb SimDesktop::ScreenPixel(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= screenWidth_ || y >= screenHeight_) return kBlack;
  for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
    if (!it->Visible || !RectContains(it->Rect, x, y)) continue;
    const int32_t cx = x - it->Rect.Left;
    const int32_t cy = y - it->Rect.Top;
    return it->Content.Contains(cx, cy) ? it->Content.ColorAt(cx, cy) : kFrameColor;
  }
  return kDesktopColor;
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
  Bitmap shot(static_cast<int32_t>(width), static_cast<int32_t>(height));
  for (int32_t y = 0; y < shot.Height(); ++y) {
    for (int32_t x = 0; x < shot.Width(); ++x) {
      const int64_t sx = static_cast<int64_t>(screenRect.Left) + x;
      const int64_t sy = static_cast<int64_t>(screenRect.Top) + y;
      const bool onScreen = sx >= 0 && sy >= 0 && sx < screenWidth_ && sy < screenHeight_;
      shot.SetPixel(x, y,
                    onScreen ? ScreenPixel(static_cast<int32_t>(sx), static_cast<int32_t>(sy))
                             : kBlack);
    }
  }
  dest = std::move(shot);
}

Bitmap SimDesktop::Screenshot() const {
  Bitmap shot(screenWidth_, screenHeight_);
  for (int32_t y = 0; y < screenHeight_; ++y) {
    for (int32_t x = 0; x < screenWidth_; ++x) shot.SetPixel(x, y, ScreenPixel(x, y));
  }
  return shot;
}

}  // namespace tallovik
