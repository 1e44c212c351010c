// The main window and the about box as real windows, driven by the ticks of a simulated table.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "board/BoardLayout.h"
#include "imaging/RectCopy.h"
#include "platform/sim/SimShell.h"
#include "platform/win32/Win32ScreenCapture.h"
#include "shell/AboutBoxPlace.h"
#include "shell/PanelAtDpi.h"
#include "shell/ShellTexts.h"
#include "shell/layout/MainWindowLayout.h"
#include "shell/win32/AboutBox.h"
#include "shell/win32/MainWindow.h"
#include "simulation/game/BuiltInDeal.h"
#include "simulation/runner/TableRunner.h"
#include "support/BitmapAsserts.h"
#include "support/win32/TestWindow.h"

namespace tallovik {
namespace {

using testing::DrainMessages;
using testing::LoopScript;
using testing::PumpMessagesUntil;

// The program's windows over a simulated table: the ticks read the scripted deal in virtual
// time (the desktop behind them is simulated), the windows are real.
class ShellWindows : public ::testing::Test {
 protected:
  ShellWindows()
      : runner_(std::make_unique<ScriptedTable>(BuiltInDeal().Steps)),
        core_(runner_.Platform(), MakeCardPictures()),
        mainWindow_(GetModuleHandleW(nullptr), core_),
        aboutBox_(GetModuleHandleW(nullptr), shell_) {
    DrainMessages();
    created_ = mainWindow_.Create(nullptr) && aboutBox_.Create(mainWindow_.Handle());
    mainWindow_.SetAboutBox(&aboutBox_);
  }
  ~ShellWindows() override {
    if (mainWindow_.Handle() != nullptr)
      DestroyWindow(mainWindow_.Handle());
    DrainMessages();
  }

  // Screen position of a point of the main window's client area.
  POINT OnScreen(int32_t clientX, int32_t clientY) const {
    POINT point{clientX, clientY};
    ClientToScreen(mainWindow_.Handle(), &point);
    return point;
  }
  // What the screen shows of the board panel at `dpi`, from the client area's top row to the
  // status line (the panel's first rows lie above the client area), against the core's picture
  // of it scaled to that dpi.
  ::testing::AssertionResult ScreenShowsThePanel(int32_t dpi = kDefaultDpi) {
    Bitmap scaled;
    ScalePanel(core_.BoardPanel(), dpi, scaled);
    RECT client{};
    GetClientRect(mainWindow_.Handle(), &client);
    const int32_t top = PanelClientTop(dpi);
    const int32_t width = std::min<int32_t>(scaled.Width(), client.right);
    const int32_t rows = static_cast<int32_t>(MainWindow::StatusBarClientRect(dpi).top);
    const POINT topLeft = OnScreen(0, 0);
    const ScreenRect shown{topLeft.x, topLeft.y, topLeft.x + width, topLeft.y + rows};
    Bitmap expected;
    CopyRectToBitmap(scaled, TRect{0, -top, width - 1, -top + rows - 1}, expected);
    Win32ScreenCapture screen;
    Bitmap shot;
    PumpMessagesUntil([&] {
      screen.CaptureScreenRect(shown, shot);
      return shot == expected;
    });
    return testing::SameBitmap(expected, shot);
  }
  void ClickLockIconAt(int32_t clientX, int32_t clientY) {
    const LPARAM where = MAKELPARAM(clientX, clientY);
    PostMessageW(mainWindow_.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, where);
    PostMessageW(mainWindow_.Handle(), WM_LBUTTONUP, 0, where);
  }

  // Real timers tick; the table they read lives in virtual time, which only the ticks' sleeps
  // move on. Jumps it to the first moment the whole 17-card hand lies on the table and returns
  // that moment, or -1 when the deal has none.
  int64_t JumpToTheWholeHand() {
    const Timeline& steps = static_cast<ScriptedTable&>(runner_.Feed()).Steps();
    for (const TimedTable& step : steps) {
      if (step.Table.Hand.size() == 17) {
        runner_.Clock().SetNow(step.AtMs);
        return step.AtMs;
      }
    }
    return -1;
  }

  TableRunner runner_;
  ShellCore core_;
  SimShell shell_;
  MainWindow mainWindow_;
  AboutBox aboutBox_;
  bool created_ = false;
};

TEST_F(ShellWindows, MainWindowStandsTopMostAtTheTopRightAndPaintsTheBoard) {
  ASSERT_TRUE(created_);
  const HWND window = mainWindow_.Handle();
  RECT outer{};
  GetWindowRect(window, &outer);
  const LONG screenWidth = GetSystemMetrics(SM_CXSCREEN);
  EXPECT_EQ(screenWidth - 275, outer.left);
  EXPECT_EQ(10, outer.top);
  EXPECT_EQ(270, outer.right - outer.left);
  EXPECT_EQ(372, outer.bottom - outer.top);
  EXPECT_NE(0, GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  EXPECT_EQ(WS_MINIMIZEBOX | WS_SYSMENU, style & (WS_MINIMIZEBOX | WS_SYSMENU));
  EXPECT_EQ(0, style & (WS_MAXIMIZEBOX | WS_THICKFRAME));
  wchar_t caption[64] = {};
  GetWindowTextW(window, caption, 64);
  EXPECT_STREQ(kMainCaption, caption);
  EXPECT_TRUE(ScreenShowsThePanel());
}

// Dragged to monitors of other dpi and back: the window takes the rectangle the system suggests,
// moves its status line, draws the board at the new scale and opens the about box from the lock
// picture where it is shown now.
TEST_F(ShellWindows, MainWindowFollowsAMoveToAMonitorOfAnotherDpiAndBack) {
  ASSERT_TRUE(created_);
  const HWND window = mainWindow_.Handle();
  const HWND statusBar = FindWindowExW(window, nullptr, STATUSCLASSNAMEW, nullptr);
  ASSERT_NE(statusBar, nullptr);
  const int32_t screenWidth = GetSystemMetrics(SM_CXSCREEN);
  for (const int32_t dpi : {144, 192, 120, 96}) {
    SCOPED_TRACE(::testing::Message() << dpi << " dpi");
    const SIZE outer = MainWindow::OuterSize(dpi);
    RECT suggested{screenWidth - outer.cx - 20, 30, screenWidth - 20, 30 + outer.cy};
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(mainWindow_.Dpi(), dpi);
    RECT taken{};
    GetWindowRect(window, &taken);
    EXPECT_TRUE(EqualRect(&taken, &suggested) != FALSE);
    RECT status{};
    GetWindowRect(statusBar, &status);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&status), 2);
    const RECT laidOut = MainWindow::StatusBarClientRect(dpi);
    EXPECT_TRUE(EqualRect(&status, &laidOut) != FALSE);
    EXPECT_TRUE(ScreenShowsThePanel(dpi));

    const RECT lock = MainWindow::LockIconClientRect(dpi);
    bool shown = false;
    LoopScript script([&] {
      if (!IsWindowVisible(aboutBox_.Handle()))
        return false;
      shown = true;
      SendMessageW(GetDlgItem(aboutBox_.Handle(), AboutBox::kOkButtonId), BM_CLICK, 0, 0);
      return true;
    });
    ClickLockIconAt(lock.right - 1, lock.bottom - 1);
    EXPECT_TRUE(PumpMessagesUntil([&] { return script.Done(); }));
    EXPECT_TRUE(shown);
  }
  // Back at 96 dpi: the window as it always was.
  RECT outer{};
  GetWindowRect(window, &outer);
  EXPECT_EQ(270, outer.right - outer.left);
  EXPECT_EQ(372, outer.bottom - outer.top);
}

TEST_F(ShellWindows, TicksMoveTheBoardOnScreenAndSwitchTimer2On) {
  ASSERT_TRUE(created_);
  const Bitmap startPanel = core_.BoardPanel();
  ASSERT_GE(JumpToTheWholeHand(), 0);

  EXPECT_TRUE(PumpMessagesUntil([&] { return core_.TicksRun(ShellTimer::Timer2) >= 3; },
                                std::chrono::milliseconds(10000)))
      << "Timer2 never ran after the hand was counted";
  EXPECT_TRUE(core_.TheTracker().Deal().HandKnown);
  EXPECT_FALSE(core_.BoardPanel() == startPanel);
  EXPECT_TRUE(ScreenShowsThePanel());
}

// The status line shows the core's status text as the ticks change it; 重新记牌, from the system
// menu and from the board's own menu on a right click, puts the board back to every card unseen
// with Timer2 off, and the line says so.
TEST_F(ShellWindows, StatusLineFollowsTheCoreAndRestartClearsTheBoardFromEitherMenu) {
  ASSERT_TRUE(created_);
  const HWND window = mainWindow_.Handle();
  const HWND statusBar = FindWindowExW(window, nullptr, STATUSCLASSNAMEW, nullptr);
  ASSERT_NE(statusBar, nullptr);
  const auto statusBarText = [&] {
    wchar_t text[128] = {};
    // Part 0: Wine answers nothing for SB_SIMPLEID, and part 0 is the simple text in simple mode.
    SendMessageW(statusBar, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text));
    return std::wstring(text);
  };
  const HMENU systemMenu = GetSystemMenu(window, FALSE);
  wchar_t item[32] = {};
  GetMenuStringW(systemMenu, MainWindow::kRestartCommand, item, 32, MF_BYCOMMAND);
  EXPECT_EQ(std::wstring(kRestartMenuText), item);

  const Bitmap startPanel = core_.BoardPanel();
  const int64_t handAtMs = JumpToTheWholeHand();
  ASSERT_GE(handAtMs, 0);
  const auto counted = [&] {
    return PumpMessagesUntil([&] { return core_.IsTimer2Enabled(); },
                             std::chrono::milliseconds(10000));
  };

  // Restarted from the system menu, then from the board's menu on a right click.
  for (const bool fromSystemMenu : {true, false}) {
    SCOPED_TRACE(fromSystemMenu ? "system menu" : "right click");
    ASSERT_TRUE(counted())
        << "the hand was not counted; ticks " << core_.TicksRun(ShellTimer::Timer1) << " now "
        << runner_.NowMs() << " hand step at " << handAtMs << " status "
        << std::string(core_.StatusText().begin(), core_.StatusText().end()).size();
    EXPECT_TRUE(PumpMessagesUntil([&] { return statusBarText() == core_.StatusText(); }));
    EXPECT_EQ(std::wstring(kCountingText), statusBarText());
    if (fromSystemMenu) {
      PostMessageW(window, WM_SYSCOMMAND, MainWindow::kRestartCommand, 0);
    } else {
      // The menu that opens holds the one item: chosen from the keyboard.
      std::wstring shown;
      LoopScript chooser([&] {
        const HWND menuWindow = FindWindowW(L"#32768", nullptr);
        if (menuWindow == nullptr || !IsWindowVisible(menuWindow))
          return false;
        const auto menu = reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
        wchar_t text[32] = {};
        GetMenuStringW(menu, 0, text, 32, MF_BYPOSITION);
        shown = text;
        PostMessageW(menuWindow, WM_KEYDOWN, VK_DOWN, 0);
        PostMessageW(menuWindow, WM_KEYDOWN, VK_RETURN, 0);
        return true;
      });
      const POINT board = OnScreen(100, 100);
      PostMessageW(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window),
                   MAKELPARAM(board.x, board.y));
      EXPECT_TRUE(PumpMessagesUntil([&] { return chooser.Done(); }));
      EXPECT_EQ(std::wstring(kRestartMenuText), shown);
    }
    // Back to every card unseen, until the ticks count the hand that still lies there again.
    EXPECT_TRUE(PumpMessagesUntil([&] { return !core_.IsTimer2Enabled(); }));
    EXPECT_TRUE(core_.BoardPanel() == startPanel);
    EXPECT_FALSE(core_.TheTracker().Deal().HandKnown);
  }
  EXPECT_TRUE(counted()) << "the hand was not counted after the restart";
}

// Every text the status line may show fits its width, in the line's own font, at every dpi
// the window may take.
TEST_F(ShellWindows, StatusTextsFitTheLineAtEveryDpi) {
  ASSERT_TRUE(created_);
  const HWND window = mainWindow_.Handle();
  const HWND statusBar = FindWindowExW(window, nullptr, STATUSCLASSNAMEW, nullptr);
  ASSERT_NE(statusBar, nullptr);
  // The size after the wrong-size text: as wide as a 4K monitor's whole screen gives.
  const std::wstring wrongSize =
      std::wstring(kNoTableWindowSizeText) + L"3840" + kSizeTimesText + L"2160";
  const std::wstring texts[] = {kStatusText,
                                kNoTableText,
                                wrongSize,
                                kWaitingForDealText,
                                kJoinedMidDealText,
                                kCountingText,
                                kCoveredText,
                                kBoardRestartedText,
                                kRecordingStatusText,
                                kRecordingCapStatusText,
                                kRecordingFailedStatusText};
  const int32_t screenWidth = GetSystemMetrics(SM_CXSCREEN);
  for (const int32_t dpi : {96, 120, 144, 192}) {
    SCOPED_TRACE(::testing::Message() << dpi << " dpi");
    const SIZE outer = MainWindow::OuterSize(dpi);
    RECT suggested{screenWidth - outer.cx - 20, 30, screenWidth - 20, 30 + outer.cy};
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    RECT line{};
    GetClientRect(statusBar, &line);
    int borders[3] = {};  // horizontal, vertical, between parts
    SendMessageW(statusBar, SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
    const HDC dc = GetDC(statusBar);
    const HGDIOBJ previous =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(statusBar, WM_GETFONT, 0, 0)));
    for (const std::wstring& text : texts) {
      SIZE extent{};
      GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &extent);
      EXPECT_LE(extent.cx + 2 * borders[0], line.right - line.left)
          << "does not fit: " << std::string(text.begin(), text.end()).size() << " characters, "
          << extent.cx << " pixels";
    }
    SelectObject(dc, previous);
    ReleaseDC(statusBar, dc);
  }
}

TEST_F(ShellWindows, LockIconOpensTheModalAboutBoxBesideTheBoardWhereverItIsClicked) {
  ASSERT_TRUE(created_);
  const RECT lock = MainWindow::LockIconClientRect();
  // Corners and middle: the whole picture answers, also where it lies over a board picture's
  // area.
  const POINT clicks[] = {{lock.left, lock.top},
                          {(lock.left + lock.right) / 2, (lock.top + lock.bottom) / 2},
                          {lock.right - 1, lock.bottom - 1}};
  for (const POINT& click : clicks) {
    SCOPED_TRACE(::testing::Message() << "click at " << click.x << ", " << click.y);
    bool shown = false;
    bool mainDisabled = false;
    RECT aboutRect{};
    LoopScript script([&] {
      if (!IsWindowVisible(aboutBox_.Handle()))
        return false;
      shown = true;
      mainDisabled = IsWindowEnabled(mainWindow_.Handle()) == FALSE;
      GetWindowRect(aboutBox_.Handle(), &aboutRect);
      SendMessageW(GetDlgItem(aboutBox_.Handle(), AboutBox::kOkButtonId), BM_CLICK, 0, 0);
      return true;
    });
    ClickLockIconAt(click.x, click.y);
    EXPECT_TRUE(PumpMessagesUntil([&] { return script.Done(); }));
    EXPECT_TRUE(shown);
    EXPECT_TRUE(mainDisabled);
    // Just below the board, clear of the probe point and of a table centred on the screen.
    RECT board{};
    GetWindowRect(mainWindow_.Handle(), &board);
    EXPECT_EQ(board.right, aboutRect.right);
    EXPECT_EQ(board.bottom + 4, aboutRect.top);
    EXPECT_EQ(ReadHarm{},
              HarmOver(ScreenRect{aboutRect.left, aboutRect.top, aboutRect.right, aboutRect.bottom},
                       ReadPlacesOfACentredTable(GetSystemMetrics(SM_CXSCREEN),
                                                 GetSystemMetrics(SM_CYSCREEN))));
    EXPECT_FALSE(IsWindowVisible(aboutBox_.Handle()));
    EXPECT_TRUE(IsWindowEnabled(mainWindow_.Handle()));
  }
  // Just outside the picture nothing opens.
  bool opened = false;
  LoopScript watch([&] {
    opened = opened || IsWindowVisible(aboutBox_.Handle()) != FALSE;
    if (opened)
      SendMessageW(aboutBox_.Handle(), WM_CLOSE, 0, 0);
    return false;
  });
  ClickLockIconAt(lock.right, lock.bottom);
  PumpMessagesUntil([] { return false; }, std::chrono::milliseconds(400));
  EXPECT_FALSE(opened);
}

TEST_F(ShellWindows, AboutBoxOpensTheAddressAtEveryPressAndClosesFourWays) {
  ASSERT_TRUE(created_);
  const HWND about = aboutBox_.Handle();
  const HWND firstField =
      GetWindow(about, GW_CHILD);  // the contact number field: Enter and Escape go to the box
  struct Way {
    const char* Name;
    std::function<void()> Close;
    int Result;
  };
  const Way ways[] = {
      {"OK button", [&] { SendMessageW(GetDlgItem(about, AboutBox::kOkButtonId), BM_CLICK, 0, 0); },
       IDOK},
      {"Enter", [&] { PostMessageW(firstField, WM_KEYDOWN, VK_RETURN, 0); }, IDOK},
      {"Escape", [&] { PostMessageW(firstField, WM_KEYDOWN, VK_ESCAPE, 0); }, IDCANCEL},
      {"close box", [&] { PostMessageW(about, WM_SYSCOMMAND, SC_CLOSE, 0); }, IDCANCEL},
  };
  size_t opened = 0;
  for (const Way& way : ways) {
    SCOPED_TRACE(way.Name);
    int64_t ticksAtOpen = -1;
    int64_t ticksAtClose = -1;
    const auto openedAt = std::chrono::steady_clock::now();
    LoopScript script([&] {
      if (ticksAtOpen < 0) {
        ticksAtOpen = core_.TicksRun(ShellTimer::Timer1);
        const HWND update = GetDlgItem(about, AboutBox::kUpdateButtonId);
        SendMessageW(update, BM_CLICK, 0, 0);
        SendMessageW(update, BM_CLICK, 0, 0);
        return false;
      }
      // Long enough for several hand ticks behind the modal box.
      if (std::chrono::steady_clock::now() - openedAt < std::chrono::milliseconds(800)) {
        return false;
      }
      ticksAtClose = core_.TicksRun(ShellTimer::Timer1);
      way.Close();
      return true;
    });
    EXPECT_EQ(way.Result, aboutBox_.ShowModal(POINT{40, 40}));
    EXPECT_TRUE(script.Done());
    EXPECT_GE(ticksAtClose - ticksAtOpen, 2) << "the ticks stopped behind the about box";
    opened += 2;
    ASSERT_EQ(opened, shell_.Opened().size());
    EXPECT_EQ(std::wstring(kWebSiteAddress), shell_.Opened().back());
    EXPECT_FALSE(IsWindowVisible(about));
    EXPECT_TRUE(IsWindowEnabled(mainWindow_.Handle()));
  }
  RECT client{};
  GetClientRect(about, &client);
  EXPECT_EQ(296, client.right);
  EXPECT_EQ(249, client.bottom);
}

// The two read-only fields show their whole text, in the font the box gives them, at every dpi
// the box may be moved to; a longer text would scroll out of sight.
TEST_F(ShellWindows, AboutBoxFieldsHoldTheirWholeTextAtEveryDpi) {
  ASSERT_TRUE(created_);
  const HWND about = aboutBox_.Handle();
  for (const int32_t dpi : {96, 120, 144, 192}) {
    SCOPED_TRACE(::testing::Message() << dpi << " dpi");
    const SIZE outer = AboutBox::OuterSize(dpi);
    RECT suggested{40, 40, 40 + outer.cx, 40 + outer.cy};
    SendMessageW(about, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    ASSERT_EQ(aboutBox_.Dpi(), dpi);
    for (const int id : {AboutBox::kContactNumberFieldId, AboutBox::kWebSiteFieldId}) {
      const HWND field = GetDlgItem(about, id);
      ASSERT_NE(field, nullptr);
      wchar_t text[128] = {};
      const int length = GetWindowTextW(field, text, 128);
      const HDC dc = GetDC(field);
      const HGDIOBJ previous =
          SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(field, WM_GETFONT, 0, 0)));
      SIZE extent{};
      GetTextExtentPoint32W(dc, text, length, &extent);
      SelectObject(dc, previous);
      ReleaseDC(field, dc);
      RECT shown{};  // where the field draws its text
      SendMessageW(field, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&shown));
      EXPECT_LE(extent.cx, shown.right - shown.left)
          << std::string(text, text + length) << " is cut off";
    }
  }
}

TEST_F(ShellWindows, ClosingTheMainWindowEndsTheMessageLoop) {
  ASSERT_TRUE(created_);
  PostMessageW(mainWindow_.Handle(), WM_CLOSE, 0, 0);
  bool quit = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!quit && std::chrono::steady_clock::now() < deadline) {
    MSG message;
    if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      Sleep(10);
      continue;
    }
    quit = message.message == WM_QUIT;
    DispatchMessageW(&message);
  }
  EXPECT_TRUE(quit);
  EXPECT_EQ(nullptr, mainWindow_.Handle());
}

}  // namespace
}  // namespace tallovik
