#pragma once

#include <windows.h>

#include <chrono>

#include "platform/Clock.h"

namespace tallovik {

// The tracking's fixed waits on the user-interface thread. A wait holds the ticks back exactly as
// a blocking Sleep does, yet the thread goes on answering: until the time is over it dispatches
// every message except timer messages (the program's only timers are the main window's two).
// Those stay in the queue, coalesced as the system keeps them (at most one per timer), so both
// timers fire once the wait is over, as after a blocking Sleep. Whatever a dispatched message
// starts that must not run inside a tick (a second tick, a modal loop, the end of the window) is
// the window's to put off until the tick returns.
class Win32Clock : public Clock {
 public:
  void Sleep(int32_t milliseconds) override;
  // Keyboard messages for `dialog` go through IsDialogMessageW during a wait, as in the dialog's
  // own modal loop, so that Enter, Escape and Tab work in it then too. nullptr for none.
  void SetDialog(HWND dialog) { dialog_ = dialog; }

 private:
  // Dispatches what waits in the queue until `end`, timer messages left; false once
  // WM_QUIT was taken (it is posted again for the main loop).
  bool DispatchWaitingMessages(std::chrono::steady_clock::time_point end);

  HWND dialog_ = nullptr;
};

}  // namespace tallovik
