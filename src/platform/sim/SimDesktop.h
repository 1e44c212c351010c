#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "display/DisplayScaler.h"
#include "display/ScaleRatio.h"
#include "imaging/Bitmap.h"
#include "imaging/Rect.h"
#include "platform/ScreenCapture.h"
#include "platform/WindowLookup.h"
#include "platform/sim/WindowStretcher.h"

namespace tallovik {

// A desktop in memory: a screen size and a stack of top-level windows, each with an outer
// rectangle (Right and Bottom outside), a visible flag and a picture of its content drawn from
// its top-left corner. A window may be shown stretched, as a display at more than 100 % shows a
// window that does not scale itself: its content is in the window's own pixels and the desktop
// shows it enlarged by the window's scale with the display's scaler (bilinear unless told
// otherwise), and reports that scale but never the scaler.
// Captures compose the screen from the windows, bottom of the stack first; screen pixels not
// covered by a window show the desktop colour, and pixels on no monitor read black (the primary
// screen at (0, 0) is the first monitor; more can be added anywhere, at negative coordinates
// too).
class SimDesktop : public WindowLookup, public ScreenCapture {
 public:
  static constexpr Rgb kDesktopColor{0, 96, 128};
  // What a window shows where its content picture does not reach (a frame or unpainted area).
  static constexpr Rgb kFrameColor{192, 192, 192};

  SimDesktop(int32_t screenWidth, int32_t screenHeight);

  // Adds a window on top of the stack and returns its handle (never reused).
  WindowHandle AddWindow(const ScreenRect& outerRect, Bitmap content, bool visible = true);
  void CloseWindow(WindowHandle window);
  void MoveWindow(WindowHandle window, const ScreenRect& outerRect);
  void SetVisible(WindowHandle window, bool visible);
  void BringToTop(WindowHandle window);
  // The content in the window's own pixels, shown stretched by its scale.
  void SetContent(WindowHandle window, Bitmap content);
  // Takes the window's content out (the window then shows none, as after an empty SetContent),
  // for a caller that draws the next picture into its buffer.
  Bitmap TakeContent(WindowHandle window);
  // A display change: the screen takes another size; every window keeps its place.
  void SetScreenSize(int32_t width, int32_t height);
  // What the window shows where its content does not reach (kFrameColor unless set): a window
  // of one colour needs no content at all.
  void SetFrameColor(WindowHandle window, Rgb color);
  // A picture exactly as the screen shows it (a recorded frame), never stretched.
  void SetScreenPicture(WindowHandle window, Bitmap picture);
  // The scale the window is shown at and reported with (1 / 1 from the start). An unusable
  // ratio is reported as it is, and the content is then shown unstretched.
  void SetScale(WindowHandle window, ScaleRatio scale);
  // How the display stretches every window shown at a scale from now on.
  void SetScaler(DisplayScaler scaler);
  // Or another display's stretch (a graphics library's, at its own ratio and sub-pixel origin)
  // instead of the scaler's, from now on; none gives the scaler back. The windows keep their
  // rounded rectangles.
  void SetStretcher(std::shared_ptr<WindowStretcher> stretcher);
  // Another monitor: desktop area that captures read, beside the primary screen.
  void AddMonitor(const ScreenRect& area);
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
  bool GetWindowRect(WindowHandle window, ScreenRect& rect) const override;
  ScaleRatio WindowScale(WindowHandle window) const override;
  void VisibleTopLevelWindows(std::vector<WindowHandle>& windows) const override;
  void CaptureScreenRect(const ScreenRect& screenRect, Bitmap& dest) override;

 private:
  struct Window {
    WindowHandle Handle = kNoWindow;
    ScreenRect Rect;
    bool Visible = true;
    Rgb Frame = kFrameColor;
    Bitmap Content;  // own pixels, or the screen's when OwnPixels is false
    ScaleRatio Scale;
    bool OwnPixels = true;
    bool Stretched = false;  // Shown holds Content enlarged by Scale
    Bitmap Shown;
    const Bitmap& Picture() const { return Stretched ? Shown : Content; }
  };
  Window* Find(WindowHandle window);
  const Window* Find(WindowHandle window) const;
  void Restretch(Window& w) const;
  void RestretchArea(Window& w, const ScreenRect& area) const;
  void Compose(int64_t left, int64_t top, Bitmap& shot) const;
  void ComposeMonitor(const ScreenRect& monitor, int64_t left, int64_t top, Bitmap& shot) const;

  int32_t screenWidth_;
  int32_t screenHeight_;
  std::vector<Window> stack_;         // bottom first
  std::vector<ScreenRect> monitors_;  // the primary screen first
  WindowHandle nextHandle_ = 0x100;
  DisplayScaler scaler_ = DisplayScaler::kBilinear;
  std::shared_ptr<WindowStretcher> stretcher_;
  bool capturesRefused_ = false;
  int32_t captureCount_ = 0;
};

}  // namespace tallovik
