#pragma once

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

#include "imaging/Bitmap.h"
#include "imaging/Rect.h"

namespace tallovik::testing {

// A borderless top-most window at a given screen rectangle that paints a picture from its
// top-left corner: a known thing on the real screen for capture and lookup tests.
class TestWindow {
 public:
  TestWindow(const TRect& screenRect, const Bitmap& content);
  ~TestWindow();
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;

  HWND Handle() const { return window_; }
  // Shows another picture (of any size) from the next paint on.
  void SetContent(const Bitmap& content);
  void Destroy();

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Paint();
  void Pack();

  Bitmap content_;
  std::vector<uint8_t> dibBytes_;  // content_ as DIB rows, each padded to 4 bytes
  HWND window_ = nullptr;
};

// Dispatches pending messages until `done` holds or the time is up; says whether it held. Wine
// hands drawing to the X server lazily, so a test waits for what it expects to see.
bool PumpMessagesUntil(const std::function<bool()>& done,
                       std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));

// A picture whose every pixel differs from its neighbours, so that an offset shows.
Bitmap PatternBitmap(int32_t width, int32_t height);

}  // namespace tallovik::testing
