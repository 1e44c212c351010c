#pragma once

// Screenshots the end-to-end tests keep for people to look at: PNG files of windows as the
// screen shows them, in one folder under the build folder.
#include <windows.h>

#include <objidl.h>  // after windows.h, before gdiplus.h, which needs both

#include <gdiplus.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "endtoend/win32/ExeHarness.h"
#include "imaging/Bitmap.h"
#include "imaging/Rect.h"
#include "platform/win32/TopDownDib.h"
#include "platform/win32/Win32ScreenCapture.h"

namespace tallovik::testing {

// build/windows/screenshots, made when missing.
inline std::filesystem::path ScreenshotFolder() {
  const std::filesystem::path shots = BuildFolder() / "screenshots";
  std::filesystem::create_directories(shots);
  return shots;
}

// Writes a picture as PNG through the system's own codecs (GDI+).
inline bool SavePng(const Bitmap& picture, const std::filesystem::path& file) {
  if (picture.IsEmpty())
    return false;
  Gdiplus::GdiplusStartupInput input;
  ULONG_PTR token = 0;
  if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok)
    return false;
  bool saved = false;
  {
    std::vector<uint8_t> rows = PackTopDownDib(picture);
    Gdiplus::Bitmap image(picture.Width(), picture.Height(),
                          static_cast<INT>(TopDownDibStrideInBytes(picture.Width())),
                          PixelFormat24bppRGB, rows.data());
    // The PNG encoder's class id, fixed by GDI+.
    const CLSID png{0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
    saved = image.Save(file.wstring().c_str(), &png, nullptr) == Gdiplus::Ok;
  }
  Gdiplus::GdiplusShutdown(token);
  return saved;
}

// The window with its frame, as the screen shows it.
inline Bitmap CaptureWindow(HWND window) {
  RECT outer{};
  GetWindowRect(window, &outer);
  Bitmap shot;
  Win32ScreenCapture().CaptureScreenRect(
      ScreenRect{outer.left, outer.top, outer.right, outer.bottom}, shot);
  return shot;
}

}  // namespace tallovik::testing
