#pragma once

#include "platform/Shell.h"
#include "platform/WindowHandle.h"

namespace tallovik {

// Opens addresses with the desktop's default handler (ShellExecuteW "open"), owned by a window of
// ours so that any message the shell shows stays in front of it. Failures are silent.
class Win32Shell : public Shell {
 public:
  explicit Win32Shell(WindowHandle owner = kNoWindow) : owner_(owner) {}
  void SetOwner(WindowHandle owner) { owner_ = owner; }
  void OpenAddress(const std::wstring& address) override;

 private:
  WindowHandle owner_;
};

}  // namespace tallovik
