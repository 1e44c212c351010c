// Tallovik.exe: the card counter's one window on the real desktop.
#include <windows.h>

#include <commctrl.h>  // after windows.h, which it needs
#include <objbase.h>
#include <shellapi.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/Win32Clock.h"
#include "platform/win32/Win32Handle.h"
#include "platform/win32/Win32ScreenCapture.h"
#include "platform/win32/Win32Shell.h"
#include "platform/win32/Win32WindowLookup.h"
#include "recognition/CardPictures.h"
#include "recording/Recorder.h"
#include "recording/SteadyTime.h"
#include "shell/RecordingOptions.h"
#include "shell/ShellCore.h"
#include "shell/ShellPictures.h"
#include "shell/ShellTexts.h"
#include "shell/win32/AboutBox.h"
#include "shell/win32/DibPainting.h"
#include "shell/win32/MainWindow.h"
#include "shell/win32/OneInstance.h"
#include "shell/win32/RecordingFolder.h"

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

// The arguments after the program's name, split as Windows splits a command line (quotes keep
// spaces; any characters, so folders with non-ASCII names work).
std::vector<std::wstring> CommandLineArguments() {
  int count = 0;
  LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::wstring> arguments;
  if (words == nullptr)
    return arguments;
  for (int i = 1; i < count; ++i)
    arguments.emplace_back(words[i]);
  LocalFree(words);
  return arguments;
}

void Warn(const std::wstring& text) {
  MessageBoxW(nullptr, text.c_str(), tallovik::kMainCaption, MB_OK | MB_ICONWARNING);
}

// The recording's folder when the command line asks for one and it can be had; otherwise null,
// after a message that says why (the program then runs as without --record).
std::unique_ptr<tallovik::RecordingFolder> OpenRecording(tallovik::RecordingOptions& options) {
  using namespace tallovik;
  std::wstring problem;
  if (!ParseRecordingOptions(CommandLineArguments(), options, problem)) {
    Warn(problem + L"\n\n" + kUsageText + kRecordingUsage + L"\n\n" + kRunsWithoutRecordingText);
    return nullptr;
  }
  if (!options.Record)
    return nullptr;
  std::wstring why;
  std::unique_ptr<RecordingFolder> output = RecordingFolder::Open(options.Folder, why);
  if (output == nullptr) {
    Warn(std::wstring(kRecordingNotStartedText) + L"\n\n" + options.Folder + L"\n" + why + L"\n\n" +
         kRecordingFolderRuleText);
  }
  return output;
}

// A start while Tallovik runs: the running board comes to the front, and this start ends. Given
// arguments (only --record takes any), it says why it does not record rather than vanish.
int BringTheRunningOneForward() {
  using namespace tallovik;
  BringRunningBoardToFront(std::chrono::seconds(5));
  if (!CommandLineArguments().empty())
    Warn(kAlreadyRunningNoRecordingText);
  return 0;
}

int RunTallovik(HINSTANCE instance) {
  using namespace tallovik;
  const OneInstance oneInstance;
  if (!oneInstance.IsFirst())
    return BringTheRunningOneForward();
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
    // Only with --record: the recorder stands between the ticks and the desktop.
    RecordingOptions options;
    const std::unique_ptr<RecordingFolder> output = OpenRecording(options);
    const SteadyTime time;
    const TrackerPlatform desktop{windows, screen, clock};
    std::optional<Recorder> recorder;
    if (output != nullptr)
      recorder.emplace(desktop, time, *output, options.LimitBytes);
    ShellCore core(recorder ? recorder->Platform() : desktop, MakeCardPictures(),
                   recorder ? &*recorder : nullptr);
    MainWindow mainWindow(instance, core);
    AboutBox aboutBox(instance, shell);
    if (mainWindow.Create(icon.Get()) && aboutBox.Create(mainWindow.Handle())) {
      shell.SetOwner(FromHwnd(mainWindow.Handle()));
      mainWindow.SetAboutBox(&aboutBox);
      clock.SetDialog(aboutBox.Handle());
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
