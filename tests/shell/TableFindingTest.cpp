// Where a player may have the table: each case places it (and other windows) on the simulated
// desktop, plays two deals, and checks the status line at its moments, the board after every tick
// (never more cards of a kind than a deal holds) and the board at the end.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/BoardReadout.h"
#include "board/PossibleCounts.h"
#include "shell/ShellCore.h"
#include "shell/ShellTexts.h"
#include "simulation/game/BuiltInDeal.h"
#include "simulation/game/Card.h"
#include "simulation/game/DealScript.h"
#include "simulation/game/TableGeometry.h"
#include "simulation/judge/GroundTruth.h"
#include "simulation/runner/TableRunner.h"
#include "simulation/table/TableRenderer.h"

namespace tallovik {
namespace {

// The second deal starts when the first one's table is cleared and left empty a while.
constexpr int64_t kSecondDealMs = 43000;
// The built-in deal shows its 17 cards whole at 1500 ms, raises the bottom cards from 3800 to
// 5800, lays plays every 1.2 s from 7000 on and clears the table at 41900.
// Both deals are over.
constexpr int64_t kEndMs = 90000;

Timeline TwoDeals() {
  return JoinDeals({BuiltInDeal(0), BuiltInDeal(kSecondDealMs)});
}

// The window layer's part: each tick through the core, and the board checked after each.
class CheckedWindowLayer : public TickHandlers {
 public:
  explicit CheckedWindowLayer(ShellCore& core) : core_(core) {}
  void Timer1Timer() override { Run(ShellTimer::Timer1); }
  void Timer2Timer() override { Run(ShellTimer::Timer2); }
  bool IsTimer2Enabled() const override { return core_.IsTimer2Enabled(); }
  int32_t ImpossibleBoards() const { return impossible_; }

 private:
  void Run(ShellTimer timer) {
    core_.RunTick(timer);
    if (!ShowsPossibleCounts(core_.TheTracker().Board()))
      ++impossible_;
  }
  ShellCore& core_;
  int32_t impossible_ = 0;
};

std::string Narrow(std::wstring_view text) {
  std::string out;
  for (wchar_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// A picture a browser could show at a table window's size: a screenshot of a card game, a few
// cards of a hand in a row where the hand tick looks.
Bitmap PictureOfATable() {
  TableState shown;
  shown.Hand = Cards("3S 4S 5S 6S 7S");
  return RenderTable(shown, 800, 700);
}

// A second table, its own deal: a hand of 17 cards shown from the given moment on.
Bitmap TableShowingAHand() {
  TableState shown;
  shown.Hand = Cards("3C 3D 4C 4D 4H 6C 6D 7C 8C 8D 8H 9S 9H 9C 9D 10S 10H");
  return RenderTable(shown, 800, 700);
}

// The second monitor, left of the primary one.
constexpr ScreenRect kLeftMonitor{-1280, 0, 0, 1024};

struct Check {
  int64_t AtMs;
  std::wstring Status;
};

struct TableCase {
  const char* Name;
  // Places the windows before the first tick and schedules what happens later.
  std::function<void(TableRunner&)> Arrange;
  std::vector<Check> Checks;
  // Steps (by start time) whose hand band and play band a counter cannot read; none by default.
  std::function<Readable(int64_t atMs)> ReadableAt = {};
  // The display's scale for the table (a 4K screen when it is not 1), and the table's own size.
  ScaleRatio Scale = {};
  std::pair<int32_t, int32_t> Size = {kDefaultTableWidth, kDefaultTableHeight};
};

// The board a correct counter shows at the end, from what it could read of each step.
BoardReadout ExpectedBoard(const Timeline& timeline, const TableCase& c) {
  GroundTruth truth(MakeTableGeometry(c.Size.first, c.Size.second), TableLook{});
  for (const TimedTable& step : timeline)
    truth.See(step.Table, c.ReadableAt ? c.ReadableAt(step.AtMs) : Readable{});
  return truth.Board();
}

std::wstring NoTableSized(const wchar_t* size) {
  return std::wstring(kNoTableWindowSizeText) + size;
}

TEST(TableFinding, TheTableIsFoundAndCountedWhereverAPlayerHasIt) {
  const std::vector<TableCase> cases = {
      {"off the probe point on the primary monitor",
       [](TableRunner& r) { r.MoveTable(40, 40); },
       {{1000, kWaitingForDealText}, {3000, kCountingText}, {90000, kCountingText}}},
      {"on a second monitor at negative coordinates",
       [](TableRunner& r) {
         r.Desktop().AddMonitor(kLeftMonitor);
         r.MoveTable(-1100, 150);
       },
       {{1000, kWaitingForDealText}, {3000, kCountingText}, {90000, kCountingText}}},
      {"moved under the probe point mid-deal",
       [](TableRunner& r) {
         const ScreenRect home = r.TableRect();
         r.MoveTable(40, 40);
         r.At(20000, [&r, home] { r.MoveTable(home.Left, home.Top); });
       },
       {{3000, kCountingText}, {21000, kCountingText}, {90000, kCountingText}}},
      {"opened under the probe point mid-deal",
       [](TableRunner& r) {
         r.SetTableVisible(false);
         r.At(20000, [&r] { r.SetTableVisible(true); });
       },
       {{3000, kNoTableText}, {30000, kWaitingForDealText}, {50000, kCountingText}},
       [](int64_t atMs) {
         return atMs < 20000 ? Readable{false, false} : Readable{};
       }},
      {"moved to another monitor mid-deal, the next deal dealt there",
       [](TableRunner& r) {
         r.Desktop().AddMonitor(kLeftMonitor);
         r.At(20000, [&r] { r.MoveTable(-1100, 150); });
       },
       {{3000, kCountingText}, {21000, kCountingText}, {50000, kCountingText}}},
      {"covered at an occlusion point",
       [](TableRunner& r) {
         const auto [x, y] = r.OcclusionPoint(1);
         auto cover = std::make_shared<WindowHandle>(kNoWindow);
         r.At(20000, [&r, cover, x, y] { *cover = r.CoverPoint(x, y, 20); });
         r.At(26000, [&r, cover] { r.RemoveWindow(*cover); });
       },
       {{3000, kCountingText}, {23000, kCoveredText}, {27000, kCountingText}},
       [](int64_t atMs) {
         return atMs >= 20000 && atMs < 26000 ? Readable{true, false} : Readable{};
       }},
      {"a window of table size that is no table under the probe point, the table elsewhere",
       [](TableRunner& r) {
         const ScreenRect home = r.TableRect();
         r.Desktop().AddMonitor(kLeftMonitor);
         r.MoveTable(-1100, 150);
         r.Desktop().AddWindow(home, PictureOfATable());
       },
       {{3000, kCountingText}, {90000, kCountingText}}},
      {"a window of table size that is no table in front of the table",
       [](TableRunner& r) {
         r.MoveTable(40, 40);
         r.Desktop().AddWindow({1000, 300, 1800, 1000}, PictureOfATable());
       },
       {{3000, kCountingText}, {90000, kCountingText}}},
      {"a window of table size that is no table behind the table",
       [](TableRunner& r) {
         r.MoveTable(40, 40);
         const WindowHandle browser =
             r.Desktop().AddWindow({1000, 300, 1800, 1000}, PictureOfATable());
         r.Desktop().BringToTop(r.TableWindow());
         r.Desktop().BringToTop(r.CounterWindow());
         (void)browser;
       },
       {{3000, kCountingText}, {90000, kCountingText}}},
      {"two tables: the one whose hand shows first while the counter waits",
       [](TableRunner& r) {
         r.Desktop().AddMonitor(kLeftMonitor);
         const WindowHandle other =
             r.Desktop().AddWindow({-1100, 150, -300, 850}, RenderTable(TableState{}, 800, 700));
         r.At(20000, [&r, other] { r.Desktop().SetContent(other, TableShowingAHand()); });
       },
       {{3000, kCountingText}, {30000, kCountingText}, {90000, kCountingText}}},
      {"off the probe point on a display at 125 %, a size that is no whole number of pixels there",
       [](TableRunner& r) { r.MoveTable(101, 77); },
       {{1000, kWaitingForDealText}, {3000, kCountingText}, {90000, kCountingText}},
       {},
       ScaleRatio{5, 4},
       {813, 707}},
      {"moved to a monitor at negative coordinates mid-deal on a display at 150 %",
       [](TableRunner& r) {
         r.Desktop().AddMonitor({-3840, -400, 0, 1760});
         r.At(20000, [&r] { r.MoveTable(-2500, -300); });
       },
       {{3000, kCountingText}, {21000, kCountingText}, {90000, kCountingText}},
       {},
       ScaleRatio{3, 2}},
      {"a window under the probe point that is no table, and no table",
       [](TableRunner& r) {
         r.SetTableVisible(false);
         r.Desktop().AddWindow({500, 300, 1500, 900}, Bitmap{});
       },
       {{1000, NoTableSized(L"1000×600")}, {90000, NoTableSized(L"1000×600")}},
       [](int64_t) {
         return Readable{false, false};
       }},
  };
  const Timeline timeline = TwoDeals();
  for (const TableCase& c : cases) {
    SCOPED_TRACE(c.Name);
    RunnerOptions options = OptionsAtScale(c.Scale);
    options.TableWidth = c.Size.first;
    options.TableHeight = c.Size.second;
    TableRunner runner(std::make_unique<ScriptedTable>(timeline), options);
    c.Arrange(runner);
    ShellCore core(runner.Platform(), MakeCardPictures());
    CheckedWindowLayer window(core);
    for (const Check& check : c.Checks) {
      runner.RunUntil(window, check.AtMs);
      EXPECT_EQ(Narrow(core.StatusText()), Narrow(check.Status)) << "at " << check.AtMs << " ms";
    }
    runner.RunUntil(window, kEndMs);
    EXPECT_EQ(window.ImpossibleBoards(), 0);
    EXPECT_EQ(BoardReadoutText(ReadBoard(core.TheTracker().Board())),
              BoardReadoutText(ExpectedBoard(timeline, c)));
    EXPECT_EQ(core.TheTracker().BoardRestarts(), 0);
  }
}

}  // namespace
}  // namespace tallovik
