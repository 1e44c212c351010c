// The real Tallovik.exe on a real (Wine) screen: a stand-in game client of ours shows the frames
// of a scripted deal in an 800 x 700 window under the probe point, in real time, while the
// program runs; then the screen must show the board the deal leads to, pixel for pixel.
// Screenshots of the program and of its about box are saved under the build folder.
#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <string>

#include "board/BoardLayout.h"
#include "board/BoardReadout.h"
#include "board/BoardRenderer.h"
#include "board/CountBoard.h"
#include "board/LockIcon.h"
#include "endtoend/win32/BoardShowing.h"
#include "endtoend/win32/ExeHarness.h"
#include "endtoend/win32/Screenshots.h"
#include "imaging/RectCopy.h"
#include "platform/win32/Win32ScreenCapture.h"
#include "recognition/CardPictures.h"
#include "shell/ShellTexts.h"
#include "shell/win32/AboutBox.h"
#include "shell/win32/MainWindow.h"
#include "simulation/game/BuiltInDeal.h"
#include "simulation/judge/GroundTruth.h"
#include "simulation/table/TableFeed.h"
#include "support/BitmapAsserts.h"
#include "support/win32/TestWindow.h"

namespace tallovik {
namespace {

using namespace std::chrono_literals;
using testing::PumpMessagesUntil;

TEST(TallovikExe, ReadsAScriptedDealFromARealWindowAndShowsItsBoard) {
  const std::filesystem::path build = testing::BuildFolder();
  const std::filesystem::path shots = testing::ScreenshotFolder();

  // The stand-in game client showing the deal's first frame.
  ScriptedTable feed(BuiltInDeal().Steps);
  const int32_t screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int32_t screenHeight = GetSystemMetrics(SM_CYSCREEN);
  testing::TestWindow client(testing::ClientWindowRect(), feed.FramePicture(0, 800, 700));

  // Started without arguments in an empty folder: it must leave the folder empty.
  const std::filesystem::path runFolder = testing::FreshFolder(L"run-plain");
  testing::RunningTallovik program(L"", runFolder);
  ASSERT_TRUE(program.Started()) << "cannot start " << (build / "Tallovik.exe").string();
  HWND mainWindow = nullptr;
  ASSERT_TRUE(PumpMessagesUntil(
      [&] {
        mainWindow = FindWindowW(MainWindow::kClassName, kMainCaption);
        return mainWindow != nullptr && IsWindowVisible(mainWindow);
      },
      30s))
      << "Tallovik.exe showed no window";

  testing::PlayDeal(client, feed);

  // What the screen shows of the board, rows 1 up to the status bar (row 0 lies above the client
  // area), against the board renderer's picture of the board the deal leads to.
  Bitmap expectedPanel;
  RenderBoardPanel(testing::BoardShowing(ExpectedBoards(feed.Steps()).back()), LockIconPicture(),
                   expectedPanel);
  Bitmap expected;
  CopyRectToBitmap(expectedPanel, TRect{0, 1, kPanelWidth - 1, kStatusBarTop - 1}, expected);
  POINT origin{0, 0};
  ClientToScreen(mainWindow, &origin);
  Win32ScreenCapture screen;
  Bitmap shown;
  PumpMessagesUntil([&] {
    screen.CaptureScreenRect(
        ScreenRect{origin.x, origin.y, origin.x + kPanelWidth, origin.y + kStatusBarTop - 1},
        shown);
    return shown == expected;
  });
  EXPECT_TRUE(testing::SameBitmap(expected, shown));

  Bitmap wholeScreen;
  screen.CaptureScreenRect(ScreenRect{0, 0, screenWidth, screenHeight}, wholeScreen);
  EXPECT_TRUE(testing::SavePng(wholeScreen, shots / "screen.png"));
  EXPECT_TRUE(testing::SavePng(testing::CaptureWindow(mainWindow), shots / "tallovik.png"));

  // The about box, from a click on the lock picture.
  client.Destroy();
  const RECT lock = MainWindow::LockIconClientRect();
  const LPARAM where = MAKELPARAM((lock.left + lock.right) / 2, (lock.top + lock.bottom) / 2);
  PostMessageW(mainWindow, WM_LBUTTONDOWN, MK_LBUTTON, where);
  PostMessageW(mainWindow, WM_LBUTTONUP, 0, where);
  HWND about = nullptr;
  ASSERT_TRUE(PumpMessagesUntil([&] {
    about = FindWindowW(AboutBox::kClassName, kAboutCaption);
    return about != nullptr && IsWindowVisible(about);
  }));
  PumpMessagesUntil([] { return false; }, 1000ms);  // let it paint
  EXPECT_TRUE(testing::SavePng(testing::CaptureWindow(about), shots / "about.png"));
  PostMessageW(about, WM_COMMAND, AboutBox::kOkButtonId, 0);
  EXPECT_TRUE(PumpMessagesUntil([&] { return !IsWindowVisible(about); }));

  // Closing the main window ends the program.
  PostMessageW(mainWindow, WM_CLOSE, 0, 0);
  EXPECT_EQ(program.WaitForExit(), 0);
  // It wrote nothing where it ran.
  EXPECT_TRUE(std::filesystem::is_empty(runFolder));
}

}  // namespace
}  // namespace tallovik
