#include "shell/PanelAtDpi.h"

#include "board/BoardLayout.h"
#include "display/ScaleRatio.h"
#include "readback/AreaAverage.h"
#include "shell/MainWindowLayout.h"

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
  // Panel pixels per screen pixel: 96 / dpi. Rounded down, the picture never reaches past the
  // panel's last pixel.
  const int64_t width = static_cast<int64_t>(panel.Width()) * dpi / kDefaultDpi;
  const int64_t height = static_cast<int64_t>(panel.Height()) * dpi / kDefaultDpi;
  AreaAverage(panel, ReducedScale(ScaleRatio{kDefaultDpi, dpi}), 0, 0, static_cast<int32_t>(width),
              static_cast<int32_t>(height), scaled);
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
  return ScreenRect{left + ScaleToDpi(inPanel.Left, dpi), top + ScaleToDpi(inPanel.Top, dpi),
                    left + ScaleToDpi(inPanel.Right, dpi), top + ScaleToDpi(inPanel.Bottom, dpi)};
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
