// The real Tallovik.exe's status line on a real (Wine) screen at 96 and 144 dpi: each state a
// player meets, made with real windows (nothing but the desktop, a window of the wrong size under
// the probe point, a stand-in table empty, mid-deal, dealt, covered, and with more of a card played
// than a deal holds), must show its text; a screenshot of the window in each state is kept for
// people to look at (build/windows/screenshots/status-*.png).
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "endtoend/win32/DesktopDpi.h"
#include "endtoend/win32/ExeHarness.h"
#include "endtoend/win32/Screenshots.h"
#include "imaging/Bitmap.h"
#include "shell/ShellTexts.h"
#include "shell/win32/MainWindow.h"
#include "simulation/game/BuiltInDeal.h"
#include "simulation/game/TimelineBuilder.h"
#include "simulation/table/TableFeed.h"
#include "support/win32/TestWindow.h"

namespace tallovik {
namespace {

using namespace std::chrono_literals;
using testing::PumpMessagesUntil;

// The status line's text in another process. A status bar answers SB_GETTEXTW into a buffer of
// its own process (the system carries no pointer across for it), so the buffer is made there.
// Part 0 is the simple text in simple mode (Wine answers nothing for SB_SIMPLEID).
std::wstring StatusLineText(HWND statusBar) {
  DWORD processId = 0;
  GetWindowThreadProcessId(statusBar, &processId);
  const HANDLE process =
      OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
  if (process == nullptr)
    return L"";
  constexpr size_t kChars = 128;
  wchar_t text[kChars] = {};
  void* remote = VirtualAllocEx(process, nullptr, sizeof(text), MEM_COMMIT, PAGE_READWRITE);
  if (remote != nullptr) {
    WriteProcessMemory(process, remote, text, sizeof(text), nullptr);
    DWORD_PTR result = 0;
    SendMessageTimeoutW(statusBar, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(remote), SMTO_NORMAL,
                        2000, &result);
    ReadProcessMemory(process, remote, text, sizeof(text) - sizeof(wchar_t), nullptr);
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  }
  CloseHandle(process);
  return text;
}

std::string Utf8(const std::wstring& text) {
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                        nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), bytes,
                      nullptr, nullptr);
  return utf8;
}

// The frames the stand-in table shows: empty; the built-in hand dealt; 上家 playing two aces
// beside the hand's three (five aces: more than a deal holds); 15 cards in the hand row, as in a
// deal joined under way.
ScriptedTable StatusFrames() {
  const DealScript deal = BuiltInDeal();
  TimelineBuilder b;
  b.Wait(1000).ShowHand(deal.OwnHand);
  // The own 8 of spades played and 上家's two aces at once: the hand row shows 16 cards, so the
  // board, once put right, is not counted again from it.
  b.Wait(1000).PlayBy(Side::Own, Cards("8S")).PlayBy(Side::Left, Cards("AD AS"));
  b.Wait(1000).ClearTable().ShowHand(
      std::vector<Card>(deal.OwnHand.begin(), deal.OwnHand.begin() + 15));
  return ScriptedTable(b.Build());
}
constexpr int32_t kEmptyFrame = 0;
constexpr int32_t kDealtFrame = 1;
constexpr int32_t kFiveAcesFrame = 2;
constexpr int32_t kMidDealFrame = 3;

// A test program reads the dpi once, when it first makes a window: each dpi runs as a test of
// its own (ctest runs each in a program of its own), the setting made before any window.
void ExpectEveryState(int32_t dpi) {
  const testing::PhysicalPixels physical;
  const testing::LogPixelsSetting setting(dpi);
  ASSERT_TRUE(setting.Set());
  ScriptedTable frames = StatusFrames();
  ASSERT_EQ(4, frames.FrameCount());
  const auto frame = [&](int32_t index) { return frames.FramePicture(index, 800, 700); };
  // Every window of the test is made before the program starts and shown when its state comes:
  // under Wine, a window made later by this program is taken as drawn at 96 dpi, and shown
  // enlarged to the program's eyes.
  const ScreenRect table = testing::ClientWindowRect();
  testing::TestWindow client(table, frame(kEmptyFrame));
  // A window of another size under the probe point (100 pixels left of the centre).
  const int32_t probeX = GetSystemMetrics(SM_CXSCREEN) / 2 - 100;
  const int32_t probeY = GetSystemMetrics(SM_CYSCREEN) / 2;
  testing::TestWindow other(ScreenRect{probeX - 250, probeY - 200, probeX + 250, probeY + 200},
                            Bitmap(500, 400, Rgb{255, 255, 255}));
  // Over the play tick's first occlusion point, (Left + 100, Bottom - 400).
  const int32_t coverX = table.Left + 100;
  const int32_t coverY = table.Bottom - 400;
  testing::TestWindow cover(ScreenRect{coverX - 10, coverY - 10, coverX + 10, coverY + 10},
                            Bitmap(20, 20, Rgb{200, 200, 200}));
  for (const HWND window : {client.Handle(), other.Handle(), cover.Handle()})
    ShowWindow(window, SW_HIDE);
  const auto show = [](const testing::TestWindow& window, bool shown) {
    ShowWindow(window.Handle(), shown ? SW_SHOWNOACTIVATE : SW_HIDE);
  };
  {
    testing::RunningTallovik program(L"", testing::FreshFolder(L"run-status"));
    ASSERT_TRUE(program.Started());
    const HWND mainWindow = testing::WaitForVisibleWindow(MainWindow::kClassName, kMainCaption);
    ASSERT_NE(mainWindow, nullptr);
    const HWND statusBar = FindWindowExW(mainWindow, nullptr, STATUSCLASSNAMEW, nullptr);
    ASSERT_NE(statusBar, nullptr);
    const auto expectState = [&](const std::wstring& text, const char* name,
                                 std::chrono::milliseconds within = 10s) {
      SCOPED_TRACE(name);
      EXPECT_TRUE(PumpMessagesUntil([&] { return StatusLineText(statusBar) == text; }, within))
          << "the status line shows \"" << Utf8(StatusLineText(statusBar)) << "\", not \""
          << Utf8(text) << "\"";
      PumpMessagesUntil([] { return false; }, 300ms);  // let it paint
      EXPECT_TRUE(testing::SavePng(
          testing::CaptureWindow(mainWindow),
          testing::ScreenshotFolder() /
              ("status-" + std::string(name) + "-" + std::to_string(dpi) + ".png")));
    };

    expectState(kNoTableText, "no-table");
    show(other, true);
    expectState(std::wstring(kNoTableWindowSizeText) + L"500" + kSizeTimesText + L"400",
                "wrong-size");
    show(other, false);
    show(client, true);
    expectState(kWaitingForDealText, "waiting");
    client.SetContent(frame(kMidDealFrame));
    expectState(kJoinedMidDealText, "mid-deal", 20s);
    client.SetContent(frame(kEmptyFrame));
    PumpMessagesUntil([] { return false; }, 1000ms);  // the hand row seen empty: a new deal
    client.SetContent(frame(kDealtFrame));
    expectState(kCountingText, "counting");
    show(cover, true);
    expectState(kCoveredText, "covered");
    show(cover, false);
    expectState(kCountingText, "counting-again");
    client.SetContent(frame(kFiveAcesFrame));
    expectState(kBoardRestartedText, "board-restarted");

    PostMessageW(mainWindow, WM_CLOSE, 0, 0);
    EXPECT_EQ(0, program.WaitForExit());
  }
}

TEST(TallovikExeStatusLine, SaysWhatTheCounterSeesAt96Dpi) {
  ExpectEveryState(96);
}

TEST(TallovikExeStatusLine, SaysWhatTheCounterSeesAt144Dpi) {
  ExpectEveryState(144);
}

}  // namespace
}  // namespace tallovik
