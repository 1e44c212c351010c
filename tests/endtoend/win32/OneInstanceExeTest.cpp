// A second start of Tallovik.exe while one runs: the running board comes to the front (restored
// from the task bar), and no second board opens. Started with --record, the second start says why
// it does not record and leaves the folder alone.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "endtoend/win32/ExeHarness.h"
#include "endtoend/win32/Screenshots.h"
#include "shell/ShellTexts.h"
#include "shell/win32/MainWindow.h"
#include "support/win32/TestWindow.h"

namespace tallovik {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::PumpMessagesUntil;
using testing::WaitForVisibleWindow;

int32_t BoardWindows() {
  int32_t count = 0;
  EnumWindows(
      [](HWND window, LPARAM counter) -> BOOL {
        wchar_t name[64] = {};
        GetClassNameW(window, name, 64);
        if (std::wstring(name) == MainWindow::kClassName)
          ++*reinterpret_cast<int32_t*>(counter);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&count));
  return count;
}

TEST(TallovikExeOneInstance, ASecondStartBringsTheRunningBoardForward) {
  const fs::path runFolder = testing::FreshFolder(L"run-one-instance");
  testing::RunningTallovik first(L"", runFolder);
  ASSERT_TRUE(first.Started());
  const HWND board = WaitForVisibleWindow(MainWindow::kClassName, kMainCaption);
  ASSERT_NE(board, nullptr);
  ShowWindow(board, SW_MINIMIZE);
  ASSERT_TRUE(PumpMessagesUntil([&] { return IsIconic(board) != FALSE; }));

  testing::RunningTallovik second(L"", runFolder);
  ASSERT_TRUE(second.Started());
  EXPECT_EQ(0, second.WaitForExit());
  EXPECT_TRUE(PumpMessagesUntil([&] { return IsIconic(board) == FALSE; }))
      << "the running board stayed minimised";
  EXPECT_EQ(1, BoardWindows());

  // Asked to record: a message says why not, the folder is not made.
  const fs::path folder = runFolder / "recording";
  testing::RunningTallovik recording(L"--record \"" + folder.wstring() + L"\"", runFolder);
  ASSERT_TRUE(recording.Started());
  const HWND message = WaitForVisibleWindow(L"#32770", kMainCaption);
  ASSERT_NE(message, nullptr) << "no message about the recording";
  PumpMessagesUntil([] { return false; }, 500ms);  // let it paint
  EXPECT_TRUE(testing::SavePng(testing::CaptureWindow(message),
                               testing::ScreenshotFolder() / "already-running.png"));
  wchar_t text[512] = {};
  GetDlgItemTextW(message, 0xFFFF, text, 512);  // the message box's static text
  EXPECT_EQ(std::wstring(kAlreadyRunningNoRecordingText), text);
  PostMessageW(message, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(0, recording.WaitForExit());
  EXPECT_EQ(1, BoardWindows());
  EXPECT_FALSE(fs::exists(folder));

  PostMessageW(board, WM_CLOSE, 0, 0);
  EXPECT_EQ(0, first.WaitForExit());
}

}  // namespace
}  // namespace tallovik
