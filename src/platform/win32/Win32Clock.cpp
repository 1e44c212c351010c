#include "platform/win32/Win32Clock.h"

#include <windows.h>

#include <chrono>
#include <cstdint>

namespace tallovik {
namespace {

// What ends the wait for a message early: everything but timers, whose messages wait.
constexpr DWORD kWakeMask = QS_ALLINPUT & ~static_cast<DWORD>(QS_TIMER);

// Takes the next message of any number but WM_TIMER's.
bool TakeMessage(MSG& message) {
  return PeekMessageW(&message, nullptr, 0, WM_TIMER - 1, PM_REMOVE) ||
         PeekMessageW(&message, nullptr, WM_TIMER + 1, ~0u, PM_REMOVE);
}

}  // namespace

void Win32Clock::Sleep(int32_t milliseconds) {
  // A negative wait is no wait: cast to DWORD it would be close to INFINITE.
  if (milliseconds <= 0) {
    ::Sleep(0);
    return;
  }
  using SteadyClock = std::chrono::steady_clock;
  const SteadyClock::time_point end = SteadyClock::now() + std::chrono::milliseconds(milliseconds);
  bool answering = true;
  for (;;) {
    if (answering)
      answering = DispatchWaitingMessages(end);
    const SteadyClock::time_point now = SteadyClock::now();
    if (now >= end)
      return;
    // Whole milliseconds, rounded up, so that the wait never ends early.
    const int64_t left = std::chrono::ceil<std::chrono::milliseconds>(end - now).count();
    if (answering) {
      MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(left), kWakeMask,
                                  MWMO_INPUTAVAILABLE);
    } else {
      // The program is ending: nothing is left to answer, the wait runs out plainly.
      ::Sleep(static_cast<DWORD>(left));
    }
  }
}

bool Win32Clock::DispatchWaitingMessages(std::chrono::steady_clock::time_point end) {
  MSG message{};
  // Up to the end of the wait: a steady stream of messages must not stretch it.
  while (std::chrono::steady_clock::now() < end && TakeMessage(message)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return false;
    }
    if (dialog_ != nullptr && IsWindowVisible(dialog_) && IsDialogMessageW(dialog_, &message))
      continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return true;
}

}  // namespace tallovik
