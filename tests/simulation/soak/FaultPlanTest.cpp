#include "simulation/soak/FaultPlan.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/ScaleRatio.h"
#include "simulation/game/RandomGame.h"
#include "simulation/game/SeededRandom.h"
#include "simulation/runner/TableRunner.h"
#include "simulation/table/TableFeed.h"
#include "tracking/GameWindow.h"

namespace tallovik {
namespace {

// Two random deals in one timeline, and the steps each deal owns.
struct Game {
  explicit Game(uint64_t seed) {
    const std::vector<DealScript> deals = RandomDeals(seed, 2);
    size_t first = 0;
    for (const DealScript& deal : deals) {
      firstSteps.push_back(first);
      first += deal.Steps.size();
      lastSteps.push_back(first - 1);
    }
    timeline = JoinDeals(deals);
  }
  Timeline timeline;
  std::vector<size_t> firstSteps;
  std::vector<size_t> lastSteps;
};

class IdleHandlers : public TickHandlers {
 public:
  void Timer1Timer() override {}
  void Timer2Timer() override {}
  bool IsTimer2Enabled() const override { return false; }
};

// What the counter can read of the table on the runner's desktop now: the hand when the table
// lies under the probe point, the plays when both occlusion points show it; neither when the
// table is gone or hidden or its captures are refused. The table is measured as the counter
// measures it, in its own pixels when the display stretches it.
Readable ReadableNow(TableRunner& runner) {
  const WindowLookup& windows = runner.Windows();
  const WindowHandle table = runner.TableWindow();
  ScreenRect screenRect;
  ScreenRect gameRect;
  ScaleRatio scale;
  if (!windows.IsWindow(table) || !windows.IsWindowVisible(table) ||
      !windows.GetWindowRect(table, screenRect) || !GetGameRect(windows, table, gameRect, scale) ||
      !HasTableSize(gameRect)) {
    return Readable{false, false};
  }
  Bitmap shot;
  runner.Screen().CaptureScreenRect(screenRect, shot);
  if (shot.IsEmpty())
    return Readable{false, false};
  // The counter finds the table under the probe point, or wherever both occlusion points show it.
  const auto [x, y] = runner.ProbePoint();
  const bool plays = PassesOcclusionTest(windows, table, gameRect, scale);
  return Readable{plays || windows.WindowFromPoint(x, y) == table, plays};
}

std::string Text(Readable readable) {
  return std::string("hand ") + (readable.Hand ? "readable" : "not") + ", plays " +
         (readable.Plays ? "readable" : "not");
}

// The desktop of a soak at 100 %, and of one whose display stretches the table to 150 % on the
// soak's larger screen.
FaultDesktop SoakDesktop(bool stretched) {
  RunnerOptions options;
  if (stretched) {
    options.TableScale = ScaleFromPercent(150);
    options.ScreenWidth = kStretchedTableScreenWidth;
    options.ScreenHeight = kStretchedTableScreenHeight;
  }
  return DesktopOf(TableRunner(std::make_unique<ScriptedTable>(Timeline{}), options));
}

TEST(FaultPlan, FaultsKeepToWholeStepsOfADealAndLastAsTheirKindSays) {
  struct Range {
    FaultKind Kind;
    int64_t MinMs;
    int64_t MaxMs;
  };
  const Range ranges[] = {
      {FaultKind::RefusedCaptures, 100, 2000},  {FaultKind::ProbeCovered, 500, 6000},
      {FaultKind::OcclusionCovered, 500, 6000}, {FaultKind::Moved, 500, 6000},
      {FaultKind::HiddenAndShown, 500, 6000},   {FaultKind::ClosedAndReopened, 0, 3000},
      {FaultKind::Stalled, 500, 5000},          {FaultKind::DisplayChanged, 500, 6000},
  };
  for (const bool stretched : {false, true})
    for (const Range& range : ranges) {
      SCOPED_TRACE(std::string(stretched ? "150 %, " : "100 %, ") + FaultText(range.Kind));
      const FaultDesktop desktop = SoakDesktop(stretched);
      int32_t planned = 0;
      for (uint64_t seed = 1; seed <= 6; ++seed) {
        const Game game(seed);
        for (size_t d = 0; d < game.firstSteps.size(); ++d) {
          const size_t first = game.firstSteps[d];
          const size_t last = game.lastSteps[d];
          SeededRandom random(seed * 10 + d);
          const std::optional<Fault> fault =
              PlanFault(range.Kind, game.timeline, first, last, desktop, random);
          if (!fault)
            continue;
          ++planned;
          const Timeline& steps = game.timeline;
          EXPECT_GE(fault->FirstStep, std::max<size_t>(first, 1));
          EXPECT_LT(fault->EndStep, last + 1);
          EXPECT_EQ(fault->StartMs, steps[fault->FirstStep].AtMs);
          EXPECT_EQ(fault->EndMs, steps[fault->EndStep].AtMs);
          EXPECT_GE(fault->StartMs - steps[fault->FirstStep - 1].AtMs, kSettledMs);
          EXPECT_GE(fault->EndMs - fault->StartMs, range.MinMs);
          EXPECT_LE(fault->EndMs - fault->StartMs, range.MaxMs);
          if (range.Kind != FaultKind::ClosedAndReopened) {
            EXPECT_LT(fault->FirstStep, fault->EndStep);
          } else {
            // The counter waits for a hand from then on: the first 17-card hand lies long enough.
            for (size_t i = fault->EndStep; i < last; ++i) {
              if (steps[i].Table.Hand.size() == 17 && steps[i].Table.Raised.empty()) {
                EXPECT_GE(steps[i + 1].AtMs - steps[i].AtMs, kHandSettledMs);
                break;
              }
            }
          }
          // The same seed plans the same fault.
          SeededRandom again(seed * 10 + d);
          const std::optional<Fault> same =
              PlanFault(range.Kind, game.timeline, first, last, desktop, again);
          ASSERT_TRUE(same);
          EXPECT_EQ(same->FirstStep, fault->FirstStep);
          EXPECT_EQ(same->EndStep, fault->EndStep);
          EXPECT_EQ(same->Place, fault->Place);
        }
      }
      EXPECT_GE(planned, 6);
    }
}

// Each kind of fault brought about on the desktop hides from the counter what its plan says it
// hides, from its start to its end, and no more; afterwards the table is as before. On a display
// that stretches the table too, where the counter looks at points of the table's own pixels.
TEST(FaultPlan, TheDesktopHidesWhatThePlanSays) {
  for (const int32_t percent : {100, 150})
    for (FaultKind kind : kFaultKinds) {
      SCOPED_TRACE(std::to_string(percent) + " %, " + FaultText(kind));
      const Game game(3);
      bool tried = false;
      for (uint64_t seed = 0; seed < 20 && !tried; ++seed) {
        RunnerOptions options;
        options.TableScale = ScaleFromPercent(percent);
        TableRunner runner(std::make_unique<ScriptedTable>(game.timeline), options);
        SeededRandom random(seed);
        const std::optional<Fault> fault = PlanFault(kind, game.timeline, game.firstSteps[1],
                                                     game.lastSteps[1], DesktopOf(runner), random);
        if (!fault || fault->EndStep == fault->FirstStep)
          continue;
        tried = true;
        SCOPED_TRACE(Text(fault->While));
        const ScreenRect home = runner.TableRect();
        const WindowHandle table = runner.TableWindow();
        ScheduleFault(runner, *fault);
        IdleHandlers idle;
        runner.RunUntil(idle, fault->StartMs - 1);
        EXPECT_EQ(Text(ReadableNow(runner)), Text(Readable{}));

        runner.RunUntil(idle, fault->StartMs);
        if (kind == FaultKind::Stalled) {
          // Nothing runs until the stall ends.
          EXPECT_EQ(runner.NowMs(), fault->EndMs);
          continue;
        }
        EXPECT_EQ(Text(ReadableNow(runner)), Text(fault->While));
        runner.RunUntil(idle, fault->EndMs - 1);
        EXPECT_EQ(Text(ReadableNow(runner)), Text(fault->While));

        runner.RunUntil(idle, fault->EndMs);
        EXPECT_EQ(Text(ReadableNow(runner)), Text(Readable{}));
        EXPECT_EQ(runner.TableRect(), home);
        EXPECT_EQ(runner.TableWindow() != table, kind == FaultKind::ClosedAndReopened);
      }
      EXPECT_TRUE(tried);
    }
}

// A move across a deal boundary starts once the first deal's hand is counted and ends in the
// second deal after its hand was shown (or, where allowed, never), at a place off the probe point
// where the counter reads everything; on the desktop the table is there meanwhile, and back
// after.
TEST(FaultPlan, AMoveAcrossADealBoundaryLeavesTheProbePointForAReadablePlace) {
  int32_t planned = 0;
  int32_t onTheLeftMonitor = 0;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    const Game game(seed);
    const bool mayStay = seed % 2 == 0;
    TableRunner runner(std::make_unique<ScriptedTable>(game.timeline));
    SeededRandom random(seed);
    const std::optional<Fault> fault = PlanMoveAcrossDeals(
        game.timeline, game.firstSteps[0], game.lastSteps[0], game.firstSteps[1], game.lastSteps[1],
        mayStay, DesktopOf(runner), random);
    if (!fault)
      continue;
    ++planned;
    onTheLeftMonitor += fault->Place.Left < 0 ? 1 : 0;
    SCOPED_TRACE("seed " + std::to_string(seed));
    EXPECT_EQ(Text(fault->While), Text(Readable{}));
    EXPECT_GT(fault->FirstStep, game.firstSteps[0]);
    EXPECT_LE(fault->FirstStep, game.lastSteps[0]);
    const bool stays = fault->EndStep == game.timeline.size();
    EXPECT_TRUE(stays ? mayStay
                      : fault->EndStep > game.firstSteps[1] && fault->EndStep < game.lastSteps[1]);
    const ScreenRect home = runner.TableRect();
    ScheduleFault(runner, *fault);
    IdleHandlers idle;
    runner.RunUntil(idle, fault->StartMs);
    EXPECT_EQ(runner.TableRect().Left, fault->Place.Left);
    EXPECT_EQ(Text(ReadableNow(runner)), Text(Readable{}));
    const auto [x, y] = runner.ProbePoint();
    EXPECT_NE(runner.Windows().WindowFromPoint(x, y), runner.TableWindow());
    if (!stays) {
      runner.RunUntil(idle, fault->EndMs);
      EXPECT_EQ(runner.TableRect(), home);
    }
  }
  EXPECT_GE(planned, 8);
  EXPECT_GE(onTheLeftMonitor, 1);
}

}  // namespace
}  // namespace tallovik
