#pragma once

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <utility>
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

// Runs `step` from this thread's message loop, whichever loop dispatches (the about box's modal
// loop included), every `interval` until it returns true.
class LoopScript {
 public:
  explicit LoopScript(std::function<bool()> step,
                      std::chrono::milliseconds interval = std::chrono::milliseconds(50))
      : step_(std::move(step)) {
    current_ = this;
    id_ = SetTimer(nullptr, 0, static_cast<UINT>(interval.count()), &LoopScript::OnTimer);
  }
  ~LoopScript() {
    KillTimer(nullptr, id_);
    current_ = nullptr;
  }
  LoopScript(const LoopScript&) = delete;
  LoopScript& operator=(const LoopScript&) = delete;
  bool Done() const { return done_; }

 private:
  static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) {
    if (current_ != nullptr && !current_->done_)
      current_->done_ = current_->step_();
  }
  static inline thread_local LoopScript* current_ = nullptr;
  std::function<bool()> step_;
  UINT_PTR id_ = 0;
  bool done_ = false;
};

// Drops what earlier windows left in the queue, WM_QUIT of a closed main window included, which
// would otherwise end the next modal loop at once.
inline void DrainMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message != WM_QUIT)
      DispatchMessageW(&message);
  }
}

// A picture whose every pixel differs from its neighbours, so that an offset shows.
Bitmap PatternBitmap(int32_t width, int32_t height);

}  // namespace tallovik::testing
