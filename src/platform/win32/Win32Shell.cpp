#include "platform/win32/Win32Shell.h"

#include <windows.h>

#include <shellapi.h>  // after windows.h, which it needs

#include "platform/win32/Win32Handle.h"

namespace tallovik {

void Win32Shell::OpenAddress(const std::wstring& address) {
  // An empty name would make the shell open a folder instead of a page.
  if (address.empty())
    return;
  // No parameters, no working directory; the result is ignored because a missing browser or
  // network is not ours to report.
  ShellExecuteW(ToHwnd(owner_), L"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace tallovik
