#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "display/ScaleRatio.h"
#include "imaging/Rect.h"
#include "simulation/game/SeededRandom.h"
#include "simulation/game/TableState.h"
#include "simulation/judge/GroundTruth.h"
#include "simulation/runner/TableRunner.h"

namespace tallovik {

// The transient faults a counter meets on a real desktop.
enum class FaultKind {
  RefusedCaptures,    // every capture comes back empty (a locked screen) for 1 to 20 play ticks
  ProbeCovered,       // another window over the point the hand tick finds the table under
  OcclusionCovered,   // another window over one of the two points the play tick checks
  Moved,              // the table window moved elsewhere (same size), then back
  HiddenAndShown,     // the table window hidden, then shown again
  ClosedAndReopened,  // the table window closed and a new one (a new handle) opened
  Stalled,            // the counter's thread held up for 0.5 to 5 s (the machine busy)
  DisplayChanged,     // the screen takes another size, then its own again
  // The table window moved away from the probe point during a deal (now and then to a second
  // monitor left of the primary one), the next deal dealt there; it comes back during that deal,
  // or stays.
  MovedAcrossDeals,
};

// The kinds drawn for a single deal, one each. A move across a deal boundary spans two deals
// and is drawn beside them (see PlanMoveAcrossDeals).
inline constexpr FaultKind kFaultKinds[] = {
    FaultKind::RefusedCaptures, FaultKind::ProbeCovered,   FaultKind::OcclusionCovered,
    FaultKind::Moved,           FaultKind::HiddenAndShown, FaultKind::ClosedAndReopened,
    FaultKind::Stalled,         FaultKind::DisplayChanged,
};

const char* FaultText(FaultKind kind);

// The desktop a fault is planned for: the screen, the table window's place and the counter's
// own window (which stays top-most).
struct FaultDesktop {
  int32_t ScreenWidth = 0;
  int32_t ScreenHeight = 0;
  ScreenRect Table;
  ScreenRect Counter;
  ScaleRatio Scale;  // the table's, as the display shows it
};
FaultDesktop DesktopOf(const TableRunner& runner);

// One fault: it starts as step FirstStep starts and ends as step EndStep starts (EndStep equals
// FirstStep for a table closed and at once opened again), so every step is shown either wholly
// while the fault lasts or wholly outside it, and no counter has to settle on a sliver of a step.
struct Fault {
  FaultKind Kind = FaultKind::RefusedCaptures;
  size_t FirstStep = 0;
  size_t EndStep = 0;
  int64_t StartMs = 0;
  int64_t EndMs = 0;
  // A cover: the covering window. Moved: the table's place meanwhile.
  ScreenRect Place;
  // DisplayChanged: the screen's size meanwhile.
  int32_t ScreenWidth = 0;
  int32_t ScreenHeight = 0;
  // What a counter can read of the table while the fault lasts.
  Readable While;
};

// Plans one fault of `kind` within the steps first..last of the timeline (one deal; the last
// step is never touched, so a deal always ends on a table that can be read). The fault starts
// only after a step of at least kSettledMs (every reading in progress has then settled), and
// lasts as its kind says. Nothing when the deal has no such moment.
// A fault that leaves the counter waiting for a hand (the table closed, or the hand row hidden
// while the deal's hand was dealt) is planned only where the first 17-card hand shown after it
// lies at least kHandSettledMs: how soon a waiting counter reads a hand depends on its fixed
// waits, so a 17-card hand shown briefly (a landlord's hand once three cards are played) could be
// counted or not, with the plays lying beside it.
inline constexpr int64_t kSettledMs = 1000;
inline constexpr int64_t kHandSettledMs = 2000;
std::optional<Fault> PlanFault(FaultKind kind, const Timeline& timeline, size_t first, size_t last,
                               const FaultDesktop& desktop, SeededRandom& random);

// Plans a move of the table away from the probe point that starts within deal `from` (its steps
// first..last, after the deal's hand has lain there kHandSettledMs, so the counter is counting
// it) and ends within the next deal (steps nextFirst..nextLast) before `nextEnd` (a step index: the
// next deal's own fault, if any, starts there), or with `mayStay` never: the place is one where
// the plays can be read and the probe point does not show the table. Nothing when the deals have
// no such moment.
std::optional<Fault> PlanMoveAcrossDeals(const Timeline& timeline, size_t first, size_t last,
                                         size_t nextFirst, size_t nextEnd, bool mayStay,
                                         const FaultDesktop& desktop, SeededRandom& random);

// The monitor a table moved across a deal boundary may go to: as large as the primary screen,
// left of it.
ScreenRect LeftMonitor(const FaultDesktop& desktop);

// Makes the runner bring the fault about at its times.
void ScheduleFault(TableRunner& runner, const Fault& fault);

// What a counter can read of step `step`, and whether the table window closed as it started.
Readable ReadableAt(const std::vector<Fault>& faults, size_t step);
bool ClosedAt(const std::vector<Fault>& faults, size_t step);

}  // namespace tallovik
