// The main window while a tick waits: the tracking's fixed waits are real (Win32Clock) over a
// simulated table that stands still, with the hand row showing fewer than 17 cards, so that
// every hand tick waits. The window must answer, paint and take a close during a wait, and no
// tick may run inside another.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "platform/Clock.h"
#include "platform/sim/SimShell.h"
#include "platform/win32/Win32Clock.h"
#include "shell/ShellCore.h"
#include "shell/win32/AboutBox.h"
#include "shell/win32/MainWindow.h"
#include "simulation/game/BuiltInDeal.h"
#include "simulation/runner/TableRunner.h"
#include "support/win32/TestWindow.h"

namespace tallovik {
namespace {

using namespace std::chrono_literals;
using testing::DrainMessages;
using testing::LoopScript;

// Win32Clock, with a step of the test's own run once at the start of the next wait and one at
// its end, both inside the tick.
class WatchedClock : public Clock {
 public:
  void Sleep(int32_t milliseconds) override {
    ++waits_;
    std::function<void()> atStart = std::exchange(atStart_, nullptr);
    std::function<void()> atEnd = std::exchange(atEnd_, nullptr);
    if (atStart)
      atStart();
    clock_.Sleep(milliseconds);
    if (atEnd)
      atEnd();
  }
  void AtNextWait(std::function<void()> atStart, std::function<void()> atEnd = nullptr) {
    atStart_ = std::move(atStart);
    atEnd_ = std::move(atEnd);
  }
  int64_t Waits() const { return waits_; }
  Win32Clock& Real() { return clock_; }

 private:
  Win32Clock clock_;
  std::function<void()> atStart_;
  std::function<void()> atEnd_;
  int64_t waits_ = 0;
};

// Dispatches messages one at a time until `done` holds or the time is up; says whether it held.
// Every hand tick here waits longer than the timer's interval, so a timer message is always
// waiting when one returns: a loop that first empties the queue would never stop.
bool PumpMessagesUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline)
      return false;
    MSG message;
    if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    } else {
      Sleep(5);
    }
  }
  return true;
}

// The built-in deal held at a moment of its dealing: 13 of the hand's cards lie on the table, a
// row the hand tick finds but does not count.
std::unique_ptr<TableRunner> RunnerAtAPartHand() {
  auto runner = std::make_unique<TableRunner>(std::make_unique<ScriptedTable>(BuiltInDeal().Steps));
  const Timeline& steps = static_cast<ScriptedTable&>(runner->Feed()).Steps();
  const auto partHand = std::find_if(steps.begin(), steps.end(), [](const TimedTable& step) {
    return step.Table.Hand.size() >= 11 && step.Table.Hand.size() < 17;
  });
  if (partHand != steps.end())
    runner->Clock().SetNow(partHand->AtMs);
  return runner;
}

class TickWaits : public ::testing::Test {
 protected:
  TickWaits()
      : runner_(RunnerAtAPartHand()),
        core_(TrackerPlatform{runner_->Windows(), runner_->Screen(), clock_}, MakeCardPictures()),
        mainWindow_(GetModuleHandleW(nullptr), core_),
        aboutBox_(GetModuleHandleW(nullptr), shell_) {
    DrainMessages();
    created_ = mainWindow_.Create(nullptr) && aboutBox_.Create(mainWindow_.Handle());
    mainWindow_.SetAboutBox(&aboutBox_);
    clock_.Real().SetDialog(aboutBox_.Handle());
  }
  ~TickWaits() override {
    if (mainWindow_.Handle() != nullptr)
      DestroyWindow(mainWindow_.Handle());
    DrainMessages();
  }

  // Pumps until the hand ticks wait (the first tick finds the table and the part hand).
  bool WaitsBegin() {
    return PumpMessagesUntil([&] { return clock_.Waits() >= 2; }, 10s);
  }

  WatchedClock clock_;
  std::unique_ptr<TableRunner> runner_;
  ShellCore core_;
  SimShell shell_;
  MainWindow mainWindow_;
  AboutBox aboutBox_;
  bool created_ = false;
};

// Messages sent from another thread, and moves made from it, come back within 150 ms while
// the waits hold the ticks back as a blocking wait would: the hand ticks are at least 200 ms
// apart.
TEST_F(TickWaits, WindowAnswersWithin150MsWhileTheTicksWait) {
  ASSERT_TRUE(created_);
  ASSERT_TRUE(WaitsBegin());
  const HWND window = mainWindow_.Handle();
  RECT start{};
  GetWindowRect(window, &start);
  std::atomic<int64_t> slowestUs{0};
  std::atomic<int32_t> asked{0};
  std::atomic<int32_t> answered{0};
  std::atomic<bool> done{false};
  const int64_t ticksBefore = core_.TicksRun(ShellTimer::Timer1);
  const auto began = std::chrono::steady_clock::now();
  std::thread asker([&] {
    // For 2 s, every 10 ms.
    for (int32_t i = 0; std::chrono::steady_clock::now() - began < 2s; ++i) {
      ++asked;
      const auto sent = std::chrono::steady_clock::now();
      DWORD_PTR result = 0;
      bool ok = false;
      if (i % 2 == 0) {
        ok = SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &result) != 0;
      } else {
        ok = SetWindowPos(window, nullptr, start.left - i % 4, start.top, 0, 0,
                          SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE) != FALSE;
      }
      const int64_t us = std::chrono::duration_cast<std::chrono::microseconds>(
                             std::chrono::steady_clock::now() - sent)
                             .count();
      if (ok)
        ++answered;
      slowestUs = std::max<int64_t>(slowestUs, us);
      Sleep(10);
    }
    done = true;
  });
  PumpMessagesUntil([&] { return done.load(); }, 30s);
  asker.join();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  const int64_t ticks = core_.TicksRun(ShellTimer::Timer1) - ticksBefore;

  RecordProperty("slowest_answer_us", std::to_string(slowestUs.load()));
  RecordProperty("hand_ticks_per_second", std::to_string(static_cast<double>(ticks) / seconds));
  EXPECT_EQ(asked.load(), answered.load());
  EXPECT_GE(asked.load(), 20);
  EXPECT_LT(slowestUs.load(), 150000) << "the slowest answer took " << slowestUs / 1000 << " ms";
  EXPECT_GE(clock_.Waits(), 4);
  // Every hand tick here waits 200 or 500 ms: the ticks are held back as before.
  EXPECT_LE(ticks, static_cast<int64_t>(seconds / 0.2) + 1)
      << ticks << " hand ticks in " << seconds << " s";
}

// The window repaints during a wait; a close asked during it takes effect once the tick has
// returned, and no tick runs after it.
TEST_F(TickWaits, PaintsDuringAWaitAndClosesAfterTheTick) {
  ASSERT_TRUE(created_);
  ASSERT_TRUE(WaitsBegin());
  const HWND window = mainWindow_.Handle();
  bool paintedInWait = false;
  bool aliveAtWaitEnd = false;
  int64_t ticksAtClose = -1;
  clock_.AtNextWait(
      [&] {
        InvalidateRect(window, nullptr, FALSE);
        PostMessageW(window, WM_CLOSE, 0, 0);
      },
      [&] {
        paintedInWait = GetUpdateRect(window, nullptr, FALSE) == FALSE;
        aliveAtWaitEnd = IsWindow(window) != FALSE;
        ticksAtClose = core_.TicksRun(ShellTimer::Timer1) + core_.TicksRun(ShellTimer::Timer2);
      });
  EXPECT_TRUE(PumpMessagesUntil([&] { return mainWindow_.Handle() == nullptr; }, 10s));
  EXPECT_TRUE(paintedInWait);
  EXPECT_TRUE(aliveAtWaitEnd) << "the window was destroyed inside a tick";
  // The tick that waited is counted when it returns; nothing ran after it.
  EXPECT_EQ(ticksAtClose + 1,
            core_.TicksRun(ShellTimer::Timer1) + core_.TicksRun(ShellTimer::Timer2));
}

// A loop of its own that begins during a wait (as a drag of the window or the system menu does)
// dispatches the window's timer messages: their ticks do not run inside the waiting one, but
// once it has returned. A click on the lock picture during a wait opens the about box after it.
TEST_F(TickWaits, NoTickRunsInsideAnotherAndTheAboutBoxWaitsForTheTick) {
  ASSERT_TRUE(created_);
  ASSERT_TRUE(WaitsBegin());
  const HWND window = mainWindow_.Handle();
  int64_t ticksInLoop = -1;
  int64_t ticksAfterTheTick = -1;
  bool aboutShownInWait = true;
  clock_.AtNextWait(
      [&] {
        const int64_t before = core_.TicksRun(ShellTimer::Timer1);
        // 400 ms of a plain message loop, as the system's own loops run: the hand timer fires in
        // it.
        const auto end = std::chrono::steady_clock::now() + 400ms;
        while (std::chrono::steady_clock::now() < end) {
          MSG message;
          if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&message);
          } else {
            Sleep(5);
          }
        }
        ticksInLoop = core_.TicksRun(ShellTimer::Timer1) - before;
        const RECT lock = MainWindow::LockIconClientRect();
        const LPARAM where = MAKELPARAM(lock.left + 2, lock.top + 2);
        PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, where);
        PostMessageW(window, WM_LBUTTONUP, 0, where);
      },
      [&] {
        aboutShownInWait = IsWindowVisible(aboutBox_.Handle()) != FALSE;
        ticksAfterTheTick = core_.TicksRun(ShellTimer::Timer1) + 1;
      });
  bool aboutShown = false;
  int64_t ticksWhenShown = -1;
  // Closes the about box once it shows (a thread timer: it runs in the box's modal loop).
  LoopScript closer([&] {
    if (!IsWindowVisible(aboutBox_.Handle()))
      return false;
    aboutShown = true;
    ticksWhenShown = core_.TicksRun(ShellTimer::Timer1);
    SendMessageW(GetDlgItem(aboutBox_.Handle(), AboutBox::kOkButtonId), BM_CLICK, 0, 0);
    return true;
  });
  EXPECT_TRUE(PumpMessagesUntil([&] { return closer.Done(); }, 10s));

  EXPECT_EQ(0, ticksInLoop) << "a tick ran inside the waiting one";
  EXPECT_FALSE(aboutShownInWait);
  EXPECT_TRUE(aboutShown);
  // The held hand tick ran after the waiting one returned, before the about box opened.
  EXPECT_GE(ticksWhenShown, ticksAfterTheTick + 1);
}

}  // namespace
}  // namespace tallovik
