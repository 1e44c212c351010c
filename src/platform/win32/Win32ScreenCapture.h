#pragma once

#include <windows.h>

#include <functional>
#include <memory>

#include "platform/ScreenCapture.h"

namespace tallovik {

class KeptCaptureObjects;

// Reads the screen through GDI: one BitBlt from a display device context into a DIB section whose
// top-down 24-bit rows are then copied into the Bitmap. Screen coordinates are those of the whole
// virtual screen, so a rectangle on a monitor left of or above the primary one has negative
// coordinates.
//
// The display DC, and a memory DC with a DIB section for each of the last two band sizes, are
// kept between captures (making them costs more than the copy). They are made again when the
// virtual screen changes, and after any failed capture; the destructor releases them.
class Win32ScreenCapture : public ScreenCapture {
 public:
  // BitBlt's own signature; the tests put a failing one in its place.
  using BlockCopy = std::function<BOOL(HDC destDc, int destX, int destY, int width, int height,
                                       HDC sourceDc, int sourceX, int sourceY, DWORD rop)>;

  Win32ScreenCapture();
  explicit Win32ScreenCapture(BlockCopy blockCopy);
  ~Win32ScreenCapture() override;
  Win32ScreenCapture(const Win32ScreenCapture&) = delete;
  Win32ScreenCapture& operator=(const Win32ScreenCapture&) = delete;

  void CaptureScreenRect(const ScreenRect& screenRect, Bitmap& dest) override;

 private:
  bool CaptureInto(int32_t left, int32_t top, int32_t width, int32_t height, Bitmap& shot);

  BlockCopy blockCopy_;
  std::unique_ptr<KeptCaptureObjects> kept_;
};

}  // namespace tallovik
