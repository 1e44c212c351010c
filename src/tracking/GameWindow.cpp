#include "tracking/GameWindow.h"

#include <limits>

namespace tallovik {
namespace {

// A table window is 701..899 pixels wide and 601..799 high, bounds included.
constexpr int64_t kMinTableWidth = 701;
constexpr int64_t kMaxTableWidth = 899;
constexpr int64_t kMinTableHeight = 601;
constexpr int64_t kMaxTableHeight = 799;

// The table window is looked for under the point this far left of the screen's centre.
constexpr int32_t kProbeLeftOfCentre = 100;

// The occlusion points: 100 right of the window's left edge and 500 left of its right edge, both
// 400 above its bottom edge.
constexpr int64_t kOcclusionLeftInset = 100;
constexpr int64_t kOcclusionRightInset = 500;
constexpr int64_t kOcclusionBottomInset = 400;

bool FitsInt32(int64_t value) {
  return value >= std::numeric_limits<int32_t>::min() &&
         value <= std::numeric_limits<int32_t>::max();
}

int64_t Width(const TRect& rect) {
  return static_cast<int64_t>(rect.Right) - rect.Left;
}
int64_t Height(const TRect& rect) {
  return static_cast<int64_t>(rect.Bottom) - rect.Top;
}

// A fraction of a side: side x percent div 100, truncated toward zero. The product is formed in
// 64 bits, where it cannot overflow for any 32-bit window.
int64_t Percent(int64_t side, int64_t percent) {
  return side * percent / 100;
}

// A band whose bounds do not all fit the 32-bit screen coordinates cannot be captured; it becomes
// the empty rectangle, which every capture turns into an empty picture.
TRect BandOrEmpty(int64_t left, int64_t top, int64_t right, int64_t bottom) {
  if (!FitsInt32(left) || !FitsInt32(top) || !FitsInt32(right) || !FitsInt32(bottom)) {
    return TRect{};
  }
  return TRect{static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right),
               static_cast<int32_t>(bottom)};
}

// Captures a band into its colour picture, then makes the working copy an exact copy of it; a
// refused capture leaves both empty.
void CaptureBand(ScreenCapture& screen, const TRect& band, Bitmap& image, Bitmap& strip) {
  screen.CaptureScreenRect(band, image);
  strip = image;
}

// The window the user sees at a point given in 64 bits; a point outside the 32-bit plane shows
// no window.
WindowHandle WindowAt(const WindowLookup& windows, int64_t x, int64_t y) {
  if (!FitsInt32(x) || !FitsInt32(y))
    return kNoWindow;
  return windows.WindowFromPoint(static_cast<int32_t>(x), static_cast<int32_t>(y));
}

}  // namespace

WindowHandle FindGameWindow(const WindowLookup& windows, TRect& rect) {
  const int32_t x = windows.ScreenWidth() / 2 - kProbeLeftOfCentre;
  const int32_t y = windows.ScreenHeight() / 2;
  const WindowHandle window = windows.WindowFromPoint(x, y);
  if (!windows.IsWindow(window) || !windows.IsWindowVisible(window))
    return kNoWindow;
  // Filled even when the size then fails: the caller keeps the rejected window's rectangle.
  rect = TRect{};
  windows.GetWindowRect(window, rect);
  return HasTableSize(rect) ? window : kNoWindow;
}

bool HasTableSize(const TRect& rect) {
  const int64_t width = Width(rect);
  const int64_t height = Height(rect);
  return width >= kMinTableWidth && width <= kMaxTableWidth && height >= kMinTableHeight &&
         height <= kMaxTableHeight;
}

// From 12 % to 96 % of the width, and from 77 % of the height down to 10 pixels above the
// bottom edge, where the own hand lies.
TRect HandBandRect(const TRect& gameRect) {
  const int64_t width = Width(gameRect);
  const int64_t height = Height(gameRect);
  return BandOrEmpty(gameRect.Left + Percent(width, 12), gameRect.Top + Percent(height, 77),
                     gameRect.Left + Percent(width, 96),
                     static_cast<int64_t>(gameRect.Bottom) - 10);
}

// From 9 % to 92 % of the width and from 39 % to 51 % of the height, where the opponents' plays
// lie.
TRect PlayBandRect(const TRect& gameRect) {
  const int64_t width = Width(gameRect);
  const int64_t height = Height(gameRect);
  return BandOrEmpty(gameRect.Left + Percent(width, 9), gameRect.Top + Percent(height, 39),
                     gameRect.Left + Percent(width, 92), gameRect.Top + Percent(height, 51));
}

void CaptureHandStrip(ScreenCapture& screen, const TRect& gameRect, Bitmap& image1,
                      Bitmap& handStrip) {
  CaptureBand(screen, HandBandRect(gameRect), image1, handStrip);
}

void CapturePlayStrip(ScreenCapture& screen, const TRect& gameRect, Bitmap& image2,
                      Bitmap& playStrip) {
  CaptureBand(screen, PlayBandRect(gameRect), image2, playStrip);
}

bool PassesOcclusionTest(const WindowLookup& windows, WindowHandle gameWindow,
                         const TRect& gameRect) {
  // Both points are looked at before either is compared.
  const int64_t y = static_cast<int64_t>(gameRect.Bottom) - kOcclusionBottomInset;
  const WindowHandle atLeft = WindowAt(windows, gameRect.Left + kOcclusionLeftInset, y);
  const WindowHandle atRight = WindowAt(windows, gameRect.Right - kOcclusionRightInset, y);
  // No window is never "in front": empty desktop at both points must not pass for the table.
  if (gameWindow == kNoWindow)
    return false;
  return atLeft == gameWindow && atRight == gameWindow;
}

}  // namespace tallovik
