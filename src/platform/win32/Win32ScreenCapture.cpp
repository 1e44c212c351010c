#include "platform/win32/Win32ScreenCapture.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "platform/win32/GdiObjects.h"
#include "platform/win32/TopDownDib.h"

namespace tallovik {
namespace {

// The part of `screenRect` that some monitor shows, in screen coordinates; empty when none.
struct ScreenPart {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 0;
  int32_t Height = 0;
};

ScreenPart VisiblePart(int64_t left, int64_t top, int64_t width, int64_t height) {
  const int64_t screenLeft = GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int64_t screenTop = GetSystemMetrics(SM_YVIRTUALSCREEN);
  const int64_t screenRight = screenLeft + GetSystemMetrics(SM_CXVIRTUALSCREEN);
  const int64_t screenBottom = screenTop + GetSystemMetrics(SM_CYVIRTUALSCREEN);
  const int64_t partLeft = std::max(left, screenLeft);
  const int64_t partTop = std::max(top, screenTop);
  const int64_t partRight = std::min(left + width, screenRight);
  const int64_t partBottom = std::min(top + height, screenBottom);
  if (partRight <= partLeft || partBottom <= partTop)
    return ScreenPart{};
  return ScreenPart{static_cast<int32_t>(partLeft), static_cast<int32_t>(partTop),
                    static_cast<int32_t>(partRight - partLeft),
                    static_cast<int32_t>(partBottom - partTop)};
}

// Copies width x height screen pixels from (left, top) into `shot`; false when any step fails.
// Only the part that lies on the virtual screen is read (some drivers fail or blacken a whole
// block that reaches past it); the rest stays black, as a screen shows nothing there. Every DC
// and object made here is released by its owner on the way out, whatever happened.
bool CaptureInto(int32_t left, int32_t top, int32_t width, int32_t height, Bitmap& shot) {
  const OwnedDc screenDc(CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr));
  if (!screenDc)
    return false;
  const OwnedDc memoryDc(CreateCompatibleDC(screenDc.Get()));
  if (!memoryDc)
    return false;
  const OwnedGdiObject screenBitmap(CreateCompatibleBitmap(screenDc.Get(), width, height));
  if (!screenBitmap)
    return false;
  {
    const SelectedObject selected(memoryDc.Get(), screenBitmap.Get());
    if (!selected.Selected())
      return false;
    if (!PatBlt(memoryDc.Get(), 0, 0, width, height, BLACKNESS))
      return false;
    const ScreenPart part = VisiblePart(left, top, width, height);
    if (part.Width > 0 && !BitBlt(memoryDc.Get(), part.Left - left, part.Top - top, part.Width,
                                  part.Height, screenDc.Get(), part.Left, part.Top, SRCCOPY)) {
      return false;  // a locked screen, a secure desktop, a disconnected session
    }
  }  // GetDIBits wants the bitmap out of every device context

  BITMAPINFO info = TopDownDibInfo(width, height);
  std::vector<uint8_t> dibRows(TopDownDibStrideInBytes(width) * static_cast<size_t>(height));
  const int rowsRead = GetDIBits(memoryDc.Get(), static_cast<HBITMAP>(screenBitmap.Get()), 0,
                                 static_cast<UINT>(height), dibRows.data(), &info, DIB_RGB_COLORS);
  if (rowsRead != height)
    return false;
  UnpackTopDownDib(dibRows.data(), width, height, shot);
  return true;
}

}  // namespace

void Win32ScreenCapture::CaptureScreenRect(const TRect& screenRect, Bitmap& dest) {
  const int64_t width = static_cast<int64_t>(screenRect.Right) - screenRect.Left;
  const int64_t height = static_cast<int64_t>(screenRect.Bottom) - screenRect.Top;
  // Refused: no pixels, or more than any display has. Refusals and failures leave `dest` empty,
  // which the ticks read as "nothing seen" rather than as an empty table.
  if (width <= 0 || height <= 0 || width > kMaxCaptureSide || height > kMaxCaptureSide) {
    dest.Reset(0, 0);
    return;
  }
  Bitmap shot;
  if (!CaptureInto(screenRect.Left, screenRect.Top, static_cast<int32_t>(width),
                   static_cast<int32_t>(height), shot)) {
    dest.Reset(0, 0);
    return;
  }
  dest = std::move(shot);
}

}  // namespace tallovik
