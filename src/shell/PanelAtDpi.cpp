/*
 * Turns the 96-dpi board panel and places on it into screen pixels at another dpi. The picture's
 * size is floored by ScaledPanelLength, while corners and inner edges go through ScaleToDpi, so
 * the two can differ by a pixel. The functions keep no state and can be called in any order.
 */
#include "shell/PanelAtDpi.h"

#include "board/BoardLayout.h"
#include "readback/AreaAverage.h"

namespace tallovik {

void ScalePanel(const Bitmap& panel, int32_t dpi, Bitmap& scaled) {
  if (dpi < kMinScaledDpi || dpi > kMaxScaledDpi || panel.IsEmpty()) {
    scaled.Reset(0, 0);
    return;
  }
  if (dpi == kDefaultDpi) {
    scaled = panel;
    return;
  }
  // Panel pixels per screen pixel: 96 / dpi.
  AreaAverage(panel, ReducedScale(ScaleRatio{kDefaultDpi, dpi}), 0, 0,
              ScaledPanelLength(panel.Width(), dpi), ScaledPanelLength(panel.Height(), dpi),
              scaled);
}

int32_t ScaledPanelLength(int32_t length, int32_t dpi) {
  // Multiplies in 64 bits before dividing, so the fraction is lost only once: 342 at 120 dpi is
  // 427.5 and gives 427.
  return static_cast<int32_t>(int64_t{length} * dpi / kDefaultDpi);
}

int32_t PanelClientLeft(int32_t dpi) {
  return ScaleToDpi(kBoardPanelLeft, dpi);
}

int32_t PanelClientTop(int32_t dpi) {
  return ScaleToDpi(kBoardPanelTop, dpi);
}

ScreenRect PanelRectInClient(const ScreenRect& inPanel, int32_t dpi) {
  const int32_t left = PanelClientLeft(dpi);
  const int32_t top = PanelClientTop(dpi);
  // Edges are scaled, not widths, so rectangles that touch in the panel still touch on screen.
  return ScreenRect{left + ScaleToDpi(inPanel.Left, dpi), top + ScaleToDpi(inPanel.Top, dpi),
                    left + ScaleToDpi(inPanel.Right, dpi), top + ScaleToDpi(inPanel.Bottom, dpi)};
}

ScreenRect BoardPanelClientRect(int32_t dpi) {
  const int32_t left = PanelClientLeft(dpi);
  const int32_t top = PanelClientTop(dpi);
  // Uses the same floored lengths as ScalePanel, so the rectangle has exactly its picture's size.
  return ScreenRect{left, top, left + ScaledPanelLength(kPanelWidth, dpi),
                    top + ScaledPanelLength(kPanelHeight, dpi)};
}

ScreenRect StatusBarClientRect(int32_t dpi) {
  // Inside the panel's 1-pixel bevel, along its bottom.
  return PanelRectInClient(
      ScreenRect{1, kStatusBarTop, kPanelWidth - 1, kStatusBarTop + kStatusBarHeight}, dpi);
}

ScreenRect LockIconClientRect(int32_t dpi) {
  const int32_t left = kUnseenColumnX + kLockIconColumnX;
  const int32_t top = kColumnsTop + kLockIconColumnY;
  return PanelRectInClient(ScreenRect{left, top, left + kLockIconSide, top + kLockIconSide}, dpi);
}

}  // namespace tallovik
