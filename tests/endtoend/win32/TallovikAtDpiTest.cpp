// The real Tallovik.exe on a screen of 96, 120, 144 and 192 dpi. The dpi is the desktop's
// LogPixels setting, which a program reads when it starts: the test sets it, starts the program,
// and holds what the screen shows against the layout at that dpi - the client area's size, the
// status line inside it, the fresh board drawn at the scale, the about box's client area - and
// keeps screenshots of both windows at each dpi. At 144 dpi it also reads a whole scripted deal
// from a stand-in game client.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>

#include "board/BoardRenderer.h"
#include "board/CountBoard.h"
#include "board/LockIcon.h"
#include "endtoend/win32/BoardShowing.h"
#include "endtoend/win32/DesktopDpi.h"
#include "endtoend/win32/ExeHarness.h"
#include "endtoend/win32/Screenshots.h"
#include "imaging/RectCopy.h"
#include "platform/win32/Win32ScreenCapture.h"
#include "recognition/CardPictures.h"
#include "shell/PanelAtDpi.h"
#include "shell/ShellTexts.h"
#include "shell/layout/MainWindowLayout.h"
#include "shell/win32/AboutBox.h"
#include "shell/win32/MainWindow.h"
#include "shell/win32/WindowDpi.h"
#include "simulation/game/BuiltInDeal.h"
#include "simulation/judge/GroundTruth.h"
#include "simulation/table/TableFeed.h"
#include "support/BitmapAsserts.h"
#include "support/win32/TestWindow.h"

namespace tallovik {
namespace {

using namespace std::chrono_literals;
using testing::LogPixelsSetting;
using testing::PhysicalPixels;
using testing::PumpMessagesUntil;
using testing::WaitForVisibleWindow;

// The board a freshly started program shows, at 96 dpi.
Bitmap FreshPanel() {
  const CardPictures pictures = MakeCardPictures();
  CountBoard board;
  BuildBoard(board, pictures.RankPictures, pictures.SmallJoker, pictures.BigJoker);
  Bitmap panel;
  RenderBoardPanel(board, LockIconPicture(), panel);
  return panel;
}

RECT ClientRectOnScreen(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
  return client;
}

bool Contains(const RECT& outer, const RECT& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// Every client row above the status line shows `panel` (at 96 dpi) scaled to `dpi`, drawn from
// the panel's scaled corner (above the client area's top).
void ExpectBoardShown(HWND mainWindow, const Bitmap& panel, int32_t dpi) {
  Bitmap scaled;
  ScalePanel(panel, dpi, scaled);
  ASSERT_FALSE(scaled.IsEmpty());
  RECT client{};
  GetClientRect(mainWindow, &client);
  const RECT clientOnScreen = ClientRectOnScreen(mainWindow);
  const int32_t top = PanelClientTop(dpi);
  const int32_t width = std::min<int32_t>(scaled.Width(), client.right);
  const int32_t rows = static_cast<int32_t>(MainWindow::StatusBarClientRect(dpi).top);
  Bitmap expected;
  CopyRectToBitmap(scaled, TRect{0, -top, width - 1, -top + rows - 1}, expected);
  ASSERT_EQ(expected.Height(), rows);
  Win32ScreenCapture capture;
  Bitmap shown;
  PumpMessagesUntil([&] {
    capture.CaptureScreenRect(ScreenRect{clientOnScreen.left, clientOnScreen.top,
                                         clientOnScreen.left + width, clientOnScreen.top + rows},
                              shown);
    return shown == expected;
  });
  EXPECT_TRUE(testing::SameBitmap(expected, shown));
}

// The main window at `dpi`: client area, status line, board.
void ExpectMainWindowAtDpi(HWND mainWindow, int32_t dpi) {
  RECT client{};
  GetClientRect(mainWindow, &client);
  if (dpi == kDefaultDpi) {
    // The window as it always was: its fixed outer size, whatever the frames leave inside.
    RECT outer{};
    GetWindowRect(mainWindow, &outer);
    const MainWindowPlacement fixed = PlaceMainWindow(0);
    EXPECT_EQ(outer.right - outer.left, fixed.Width);
    EXPECT_EQ(outer.bottom - outer.top, fixed.Height);
  } else {
    // The 96-dpi board's client area scaled (1.5 x at 144 dpi), the frame around it.
    const ClientSize size = MainClientSize(dpi);
    EXPECT_EQ(client.right, size.Width);
    EXPECT_EQ(client.bottom, size.Height);
  }
  // The whole client area on the screen.
  const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  const RECT clientOnScreen = ClientRectOnScreen(mainWindow);
  EXPECT_TRUE(Contains(screen, clientOnScreen));

  // The status line where the layout puts it, wholly inside the client area.
  const HWND statusBar = FindWindowExW(mainWindow, nullptr, STATUSCLASSNAMEW, nullptr);
  ASSERT_NE(statusBar, nullptr);
  EXPECT_TRUE(IsWindowVisible(statusBar));
  RECT status{};
  GetWindowRect(statusBar, &status);
  MapWindowPoints(nullptr, mainWindow, reinterpret_cast<POINT*>(&status), 2);
  const RECT laidOut = MainWindow::StatusBarClientRect(dpi);
  EXPECT_TRUE(EqualRect(&status, &laidOut) != FALSE)
      << status.left << "," << status.top << "," << status.right << "," << status.bottom;
  EXPECT_TRUE(Contains(client, status));

  ExpectBoardShown(mainWindow, FreshPanel(), dpi);
}

class TallovikAtDpi : public ::testing::TestWithParam<int32_t> {};

TEST_P(TallovikAtDpi, ShowsTheWholeWindowAndBoardAtTheScreensScale) {
  const int32_t dpi = GetParam();
  const PhysicalPixels physical;
  const LogPixelsSetting setting(dpi);
  ASSERT_TRUE(setting.Set());

  const std::filesystem::path runFolder = testing::FreshFolder(L"run-dpi");
  testing::RunningTallovik program(L"", runFolder);
  ASSERT_TRUE(program.Started());
  const HWND mainWindow = WaitForVisibleWindow(MainWindow::kClassName, kMainCaption);
  ASSERT_NE(mainWindow, nullptr) << "Tallovik.exe showed no window";
  ASSERT_EQ(DpiOfWindow(mainWindow), dpi) << "the system did not take the dpi setting";

  ExpectMainWindowAtDpi(mainWindow, dpi);
  const std::filesystem::path shots = testing::ScreenshotFolder();
  const std::wstring suffix = L"-" + std::to_wstring(dpi) + L".png";
  EXPECT_TRUE(testing::SavePng(testing::CaptureWindow(mainWindow), shots / (L"tallovik" + suffix)));

  // The about box, from a click in the middle of the lock picture where it is shown at the dpi;
  // its client area is 296 x 249 at 96 dpi.
  const RECT lock = MainWindow::LockIconClientRect(dpi);
  const LPARAM where = MAKELPARAM((lock.left + lock.right) / 2, (lock.top + lock.bottom) / 2);
  PostMessageW(mainWindow, WM_LBUTTONDOWN, MK_LBUTTON, where);
  PostMessageW(mainWindow, WM_LBUTTONUP, 0, where);
  const HWND about = WaitForVisibleWindow(AboutBox::kClassName, kAboutCaption);
  ASSERT_NE(about, nullptr) << "no about box";
  RECT aboutClient{};
  GetClientRect(about, &aboutClient);
  EXPECT_EQ(aboutClient.right, ScaleToDpi(296, dpi));
  EXPECT_EQ(aboutClient.bottom, ScaleToDpi(249, dpi));
  PumpMessagesUntil([] { return false; }, 1000ms);  // let it paint
  EXPECT_TRUE(testing::SavePng(testing::CaptureWindow(about), shots / (L"about" + suffix)));
  PostMessageW(about, WM_COMMAND, AboutBox::kOkButtonId, 0);
  EXPECT_TRUE(PumpMessagesUntil([&] { return !IsWindowVisible(about); }));

  PostMessageW(mainWindow, WM_CLOSE, 0, 0);
  EXPECT_EQ(program.WaitForExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Dpi, TallovikAtDpi, ::testing::Values(96, 120, 144, 192),
                         [](const ::testing::TestParamInfo<int32_t>& dpiCase) {
                           return std::to_string(dpiCase.param);
                         });

// A game client shown at its own size on a 144-dpi screen (Wine shows every window so), read
// through a whole deal: the board it leads to, shown at 1.5 x.
TEST(TallovikAtDpi144, ReadsAScriptedDealAndShowsItsBoardAtOneAndAHalfTimes) {
  constexpr int32_t kDpi = 144;
  const PhysicalPixels physical;
  const LogPixelsSetting setting(kDpi);
  ASSERT_TRUE(setting.Set());
  ScriptedTable feed(BuiltInDeal().Steps);
  testing::TestWindow client(testing::ClientWindowRect(), feed.FramePicture(0, 800, 700));

  testing::RunningTallovik program(L"", testing::FreshFolder(L"run-dpi-deal"));
  ASSERT_TRUE(program.Started());
  const HWND mainWindow = WaitForVisibleWindow(MainWindow::kClassName, kMainCaption);
  ASSERT_NE(mainWindow, nullptr) << "Tallovik.exe showed no window";
  ASSERT_EQ(DpiOfWindow(mainWindow), kDpi) << "the system did not take the dpi setting";

  testing::PlayDeal(client, feed);
  Bitmap panel;
  RenderBoardPanel(testing::BoardShowing(ExpectedBoards(feed.Steps()).back()), LockIconPicture(),
                   panel);
  ExpectBoardShown(mainWindow, panel, kDpi);
  EXPECT_TRUE(testing::SavePng(testing::CaptureWindow(mainWindow),
                               testing::ScreenshotFolder() / "tallovik-144-deal.png"));

  client.Destroy();
  PostMessageW(mainWindow, WM_CLOSE, 0, 0);
  EXPECT_EQ(program.WaitForExit(), 0);
}

}  // namespace
}  // namespace tallovik
