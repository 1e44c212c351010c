// Tallovik.exe: the card counter's one window on the real desktop.
#include <windows.h>

#include <commctrl.h>  // after windows.h, which it needs
#include <objbase.h>

#include "platform/win32/Win32Clock.h"
#include "platform/win32/Win32Handle.h"
#include "platform/win32/Win32ScreenCapture.h"
#include "platform/win32/Win32Shell.h"
#include "platform/win32/Win32WindowLookup.h"
#include "recognition/CardPictures.h"
#include "shell/ShellCore.h"
#include "shell/ShellPictures.h"
#include "shell/win32/AboutBox.h"
#include "shell/win32/DibPainting.h"
#include "shell/win32/MainWindow.h"

namespace {

// Destroys the window icon after every window that uses it is gone.
class OwnedIcon {
 public:
  explicit OwnedIcon(HICON icon) : icon_(icon) {}
  ~OwnedIcon() {
    if (icon_ != nullptr)
      DestroyIcon(icon_);
  }
  OwnedIcon(const OwnedIcon&) = delete;
  OwnedIcon& operator=(const OwnedIcon&) = delete;
  HICON Get() const { return icon_; }

 private:
  HICON icon_;
};

int RunTallovik(HINSTANCE instance) {
  using namespace tallovik;
  // The shell may hand an address to a handler that needs COM on this thread.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);

  Win32WindowLookup windows;
  Win32ScreenCapture screen;
  Win32Clock clock;
  Win32Shell shell;
  const OwnedIcon icon(MakeIcon(WindowIconPicture(), kWindowIconTransparent));
  int exitCode = 1;
  {
    // Start-up: the main window with everything the ticks need, then the hidden about box.
    ShellCore core(TrackerPlatform{windows, screen, clock}, MakeCardPictures());
    MainWindow mainWindow(instance, core);
    AboutBox aboutBox(instance, shell);
    if (mainWindow.Create(icon.Get()) && aboutBox.Create(mainWindow.Handle())) {
      shell.SetOwner(FromHwnd(mainWindow.Handle()));
      mainWindow.SetAboutBox(&aboutBox);
      // The one message loop; it ends when the main window is closed.
      MSG message{};
      BOOL got = 0;
      while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
      }
      exitCode = got == 0 ? static_cast<int>(message.wParam) : 1;
    }
  }
  if (SUCCEEDED(com))
    CoUninitialize();
  return exitCode;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  return RunTallovik(instance);
}
