#pragma once

#include <cstdint>

#include "display/ScaleRatio.h"
#include "imaging/Bitmap.h"
#include "imaging/Rect.h"
#include "shell/layout/MainWindowLayout.h"

namespace tallovik {

// The dpi range the main window scales to: as far each way from 96 as a scale ratio may go
// (kMaxScaleFactor), 12 .. 768; outside it, it stays at 96.
inline constexpr int32_t kMinScaledDpi = kDefaultDpi / kMaxScaleFactor;
inline constexpr int32_t kMaxScaledDpi = kDefaultDpi * kMaxScaleFactor;
static_assert(kMinScaledDpi * kMaxScaleFactor == kDefaultDpi);

// The board panel as the main window shows it at `dpi`: every panel pixel covers dpi / 96
// screen pixels a side, and each screen pixel takes the average of the panel pixels under it,
// weighted by how much of it each covers. At whole factors (200 %) that is exact pixel
// repetition; at others the edges stay sharp to within one blended pixel, where a bilinear
// stretch would blur them and repeating the nearest pixel would make strokes uneven.
// ScaledPanelLength pixels a side; at 96 dpi a copy. A dpi outside
// kMinScaledDpi..kMaxScaledDpi or an empty panel gives an empty picture.
void ScalePanel(const Bitmap& panel, int32_t dpi, Bitmap& scaled);

// A panel side of `length` pixels at `dpi`: floor(length x dpi / 96), so that the picture never
// reaches past the panel's last pixel.
int32_t ScaledPanelLength(int32_t length, int32_t dpi);

// Where a rectangle of the panel (in the panel's own 96-dpi pixels) lies in the main window's
// client area at `dpi`: the panel's corner and the rectangle's edges each scaled, rounded to
// nearest, so that it lines up with the picture ScalePanel draws at the panel's scaled corner.
ScreenRect PanelRectInClient(const ScreenRect& inPanel, int32_t dpi);

// The panel's scaled corner in the client area, where its picture is drawn.
int32_t PanelClientLeft(int32_t dpi);
int32_t PanelClientTop(int32_t dpi);

// The board panel's picture (ScalePanel's size, at the scaled corner), the status line and the
// lock picture, in the client area at `dpi`.
ScreenRect BoardPanelClientRect(int32_t dpi);
ScreenRect StatusBarClientRect(int32_t dpi);
ScreenRect LockIconClientRect(int32_t dpi);

}  // namespace tallovik
