#include "platform/win32/Win32Clock.h"

#include <windows.h>

namespace tallovik {

void Win32Clock::Sleep(int32_t milliseconds) {
  // A negative wait is no wait: cast to DWORD it would be close to INFINITE, and -1 is INFINITE.
  ::Sleep(milliseconds > 0 ? static_cast<DWORD>(milliseconds) : 0);
}

}  // namespace tallovik
