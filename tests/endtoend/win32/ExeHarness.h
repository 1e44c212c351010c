#pragma once

// What the end-to-end tests share: the build folder, starting the real Tallovik.exe in a folder
// of the test's choosing, and the stand-in game client playing a scripted deal in real time.
#include <windows.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "imaging/Rect.h"
#include "simulation/table/TableFeed.h"
#include "support/win32/TestWindow.h"

namespace tallovik::testing {

inline std::filesystem::path BuildFolder() {
  std::wstring path(MAX_PATH, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
  return std::filesystem::path(path).parent_path().parent_path();  // tests/ lies in it
}

// A fresh empty folder under the build folder (what was there before is removed).
inline std::filesystem::path FreshFolder(const std::wstring& name) {
  const std::filesystem::path folder = BuildFolder() / name;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

// Tallovik.exe with `arguments` after its name, run in `workingFolder`; ended however the test
// ends.
class RunningTallovik {
 public:
  RunningTallovik(const std::wstring& arguments, const std::filesystem::path& workingFolder) {
    std::wstring commandLine = L"\"" + (BuildFolder() / "Tallovik.exe").wstring() + L"\"";
    if (!arguments.empty())
      commandLine += L" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    started_ = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                              workingFolder.wstring().c_str(), &startup, &process_) != 0;
  }
  ~RunningTallovik() {
    if (!started_)
      return;
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT)
      TerminateProcess(process_.hProcess, 99);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }
  RunningTallovik(const RunningTallovik&) = delete;
  RunningTallovik& operator=(const RunningTallovik&) = delete;

  bool Started() const { return started_; }
  // Waits for the program to end; its exit code, or -1 when it has not ended in time.
  int64_t WaitForExit(DWORD milliseconds = 10000) const {
    if (WaitForSingleObject(process_.hProcess, milliseconds) != WAIT_OBJECT_0)
      return -1;
    DWORD exitCode = 1;
    GetExitCodeProcess(process_.hProcess, &exitCode);
    return exitCode;
  }

 private:
  PROCESS_INFORMATION process_{};
  bool started_ = false;
};

// The visible top-level window of `className` and `caption`, waited for up to 30 s while the
// test thread's messages are pumped; null when none shows.
inline HWND WaitForVisibleWindow(const wchar_t* className, const wchar_t* caption) {
  HWND window = nullptr;
  PumpMessagesUntil(
      [&] {
        window = FindWindowW(className, caption);
        return window != nullptr && IsWindowVisible(window);
      },
      std::chrono::seconds(30));
  return window;
}

// The stand-in game client's place: an 800 x 700 window centred on the screen, so that the probe
// point (100 pixels left of the centre) lies in it.
inline ScreenRect ClientWindowRect() {
  const int32_t screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int32_t screenHeight = GetSystemMetrics(SM_CYSCREEN);
  return ScreenRect{(screenWidth - 800) / 2, (screenHeight - 700) / 2,
                    (screenWidth - 800) / 2 + 800, (screenHeight - 700) / 2 + 700};
}

// The deal in real time on the client: each frame for as long as the script shows it, the last
// for 3 s. The client shows frame 0 already.
inline void PlayDeal(TestWindow& client, TableFeed& feed) {
  const auto start = std::chrono::steady_clock::now();
  for (int32_t frame = 0; frame < feed.FrameCount(); ++frame) {
    if (frame > 0)
      client.SetContent(feed.FramePicture(frame, 800, 700));
    const int64_t endMs = frame + 1 < feed.FrameCount()
                              ? feed.FrameStartMs(frame + 1) - feed.FrameStartMs(0)
                              : feed.FrameStartMs(frame) - feed.FrameStartMs(0) + 3000;
    PumpMessagesUntil(
        [&] {
          return std::chrono::steady_clock::now() - start >= std::chrono::milliseconds(endMs);
        },
        std::chrono::milliseconds(endMs + 1000));
  }
}

}  // namespace tallovik::testing
