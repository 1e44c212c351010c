#pragma once

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

#include "imaging/Bitmap.h"
#include "imaging/Rect.h"
#include "platform/win32/WindowBase.h"

namespace tallovik::testing {

// A borderless top-most window at a given screen rectangle that paints a picture from its
// top-left corner: a known thing on the real screen for capture and lookup tests.
class TestWindow : public WindowBase<TestWindow> {
 public:
  static constexpr wchar_t kClassName[] = L"TallovikTestWindow";

  TestWindow(const ScreenRect& screenRect, const Bitmap& content);
  ~TestWindow();

  // Shows another picture (of any size) from the next paint on.
  void SetContent(const Bitmap& content);

 private:
  friend class WindowBase<TestWindow>;
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void Paint();

  Bitmap content_;
  std::vector<uint8_t> dibRows_;  // content_ as DIB rows
};

// Dispatches pending messages until `done` holds or the time is up; says whether it held. Wine
// hands drawing to the X server lazily, so a test waits for what it expects to see.
bool PumpMessagesUntil(const std::function<bool()>& done,
                       std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));

// A picture whose every pixel differs from its neighbours, so that an offset shows.
Bitmap PatternBitmap(int32_t width, int32_t height);

}  // namespace tallovik::testing
