#pragma once

#include <cstdint>
#include <vector>

#include "imaging/Bitmap.h"
#include "imaging/Rect.h"
#include "platform/ScreenCapture.h"
#include "platform/WindowLookup.h"

namespace tallovik {

// A desktop in memory: a screen size and a stack of top-level windows, each with an outer
// rectangle (Right and Bottom outside), a visible flag and a picture of its content drawn from
// its top-left corner. Captures compose the screen from the windows, bottom of the stack first;
// screen pixels not covered by a window show the desktop colour, and pixels outside the screen
// read black.
class SimDesktop : public WindowLookup, public ScreenCapture {
 public:
  static constexpr Rgb kDesktopColor{0, 96, 128};
  // What a window shows where its content picture does not reach (a frame or unpainted area).
  static constexpr Rgb kFrameColor{192, 192, 192};
  // Larger captures are refused, as a real display refuses a bitmap it cannot make.
  static constexpr int32_t kMaxCaptureSide = 16384;

  SimDesktop(int32_t screenWidth, int32_t screenHeight);

  // Adds a window on top of the stack and returns its handle (never reused).
  WindowHandle AddWindow(const TRect& outerRect, Bitmap content, bool visible = true);
  void CloseWindow(WindowHandle window);
  void MoveWindow(WindowHandle window, const TRect& outerRect);
  void SetVisible(WindowHandle window, bool visible);
  void BringToTop(WindowHandle window);
  void SetContent(WindowHandle window, Bitmap content);
  // A display change: the screen takes another size; every window keeps its place.
  void SetScreenSize(int32_t width, int32_t height);
  // While set, every capture is refused (a locked screen, a secure desktop).
  void SetCapturesRefused(bool refused) { capturesRefused_ = refused; }
  // Captures made so far, refused ones included.
  int32_t CaptureCount() const { return captureCount_; }
  // The composed screen as it looks now.
  Bitmap Screenshot() const;

  int32_t ScreenWidth() const override { return screenWidth_; }
  int32_t ScreenHeight() const override { return screenHeight_; }
  WindowHandle WindowFromPoint(int32_t x, int32_t y) const override;
  bool IsWindow(WindowHandle window) const override;
  bool IsWindowVisible(WindowHandle window) const override;
  bool GetWindowRect(WindowHandle window, TRect& rect) const override;
  void CaptureScreenRect(const TRect& screenRect, Bitmap& dest) override;

 private:
  struct Window {
    WindowHandle Handle;
    TRect Rect;
    bool Visible;
    Bitmap Content;
  };
  Window* Find(WindowHandle window);
  const Window* Find(WindowHandle window) const;
  void Compose(int64_t left, int64_t top, Bitmap& shot) const;

  int32_t screenWidth_;
  int32_t screenHeight_;
  std::vector<Window> stack_;  // bottom first
  WindowHandle nextHandle_ = 0x100;
  bool capturesRefused_ = false;
  int32_t captureCount_ = 0;
};

}  // namespace tallovik
