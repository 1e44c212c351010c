#include "simulation/soak/FaultPlan.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "cards/CardCounts.h"
#include "display/ScaleRatio.h"
#include "imaging/IntegerMath.h"
#include "tracking/GameWindow.h"

namespace tallovik {
namespace {

// How long each kind of fault lasts, in milliseconds (a run of 1 to 20 refused captures is as
// many play ticks of 100 ms).
struct Duration {
  int64_t Min;
  int64_t Max;
};

Duration DurationOf(FaultKind kind) {
  switch (kind) {
    case FaultKind::RefusedCaptures:
      return {100, 2000};
    case FaultKind::Stalled:
      return {500, 5000};
    case FaultKind::ClosedAndReopened:
      return {1, 3000};
    case FaultKind::ProbeCovered:
    case FaultKind::OcclusionCovered:
    case FaultKind::Moved:
    case FaultKind::HiddenAndShown:
    case FaultKind::DisplayChanged:
    case FaultKind::MovedAcrossDeals:
      return {500, 6000};
  }
  return {500, 6000};
}

// Screen sizes a display change may bring. The 5K screen is the one larger than the 4K screen a
// stretched table stands on in the soak: without it, no other size holds such a table where it
// is, and a display change could never be planned at scale.
constexpr std::pair<int32_t, int32_t> kScreenSizes[] = {
    {1440, 900},  {1600, 900},  {1680, 1050}, {1920, 1080},
    {1920, 1200}, {2560, 1440}, {3840, 2160}, {5120, 2880},
};

// Covers are plain light windows, as a dialog or a notification.
constexpr Rgb kCoverColor{200, 200, 200};
// The window over the probe point hangs down from it, clear of the rows the play readers look
// at (the point lies a few rows above the play band's lower edge) and of the hand band.
constexpr int32_t kProbeCoverHalfWidth = 20;
constexpr int32_t kProbeCoverHeight = 20;
constexpr int32_t kOcclusionCoverHalfSide = 10;
// Attempts at a random place for a moved table before the fault is given up.
constexpr int32_t kPlaceAttempts = 20;

bool Contains(const ScreenRect& rect, std::pair<int32_t, int32_t> point) {
  return point.first >= rect.Left && point.first < rect.Right && point.second >= rect.Top &&
         point.second < rect.Bottom;
}

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// What the counter can read of a table at `table` on a screen of the given size, with the
// counter's own window on top: the plays when both occlusion points show the table, and the hand
// then too (the counter finds the table wherever those points show it), or when the probe point
// shows it. The table lies wholly on a monitor (nothing of it reads black).
Readable ReadableTable(const ScreenRect& table, ScaleRatio scale, const ScreenRect& counter,
                       int32_t screenWidth, int32_t screenHeight) {
  const auto showsTable = [&](std::pair<int32_t, int32_t> point) {
    return Contains(table, point) && !Contains(counter, point);
  };
  const bool plays = showsTable(OcclusionPointOnScreen(table, scale, 0)) &&
                     showsTable(OcclusionPointOnScreen(table, scale, 1));
  return Readable{plays || showsTable(ProbePoint(screenWidth, screenHeight)), plays};
}

bool OnScreen(const ScreenRect& rect, int32_t screenWidth, int32_t screenHeight) {
  return rect.Left >= 0 && rect.Top >= 0 && rect.Right <= screenWidth &&
         rect.Bottom <= screenHeight;
}

// A random place for the table (same size) within `area`, other than those `refused` names, where
// its plays can be read: the first of a few attempts. False when none was found.
template <typename Refused>
bool PlaceTableWithin(Fault& fault, const FaultDesktop& desktop, const ScreenRect& area,
                      SeededRandom& random, const Refused& refused) {
  const int32_t width = desktop.Table.Right - desktop.Table.Left;
  const int32_t height = desktop.Table.Bottom - desktop.Table.Top;
  if (area.Right - area.Left < width || area.Bottom - area.Top < height)
    return false;
  for (int32_t attempt = 0; attempt < kPlaceAttempts; ++attempt) {
    const int32_t left = random.Between(area.Left, area.Right - width);
    const int32_t top = random.Between(area.Top, area.Bottom - height);
    const ScreenRect place{left, top, left + width, top + height};
    if (refused(place) || Overlap(place, desktop.Counter))
      continue;
    fault.Place = place;
    fault.While = ReadableTable(place, desktop.Scale, desktop.Counter, desktop.ScreenWidth,
                                desktop.ScreenHeight);
    return fault.While.Plays;
  }
  return false;
}

// A place away from the probe point: on the primary screen, or now and then on the monitor left
// of it.
bool PlaceAway(Fault& fault, const FaultDesktop& desktop, SeededRandom& random) {
  const ScreenRect area = random.OneIn(3)
                              ? LeftMonitor(desktop)
                              : ScreenRect{0, 0, desktop.ScreenWidth, desktop.ScreenHeight};
  const auto probe = ProbePoint(desktop.ScreenWidth, desktop.ScreenHeight);
  return PlaceTableWithin(fault, desktop, area, random,
                          [&](const ScreenRect& place) { return Contains(place, probe); });
}

// Where and how the fault shows on the desktop; false when this desktop offers no such fault.
bool PlaceFault(Fault& fault, const FaultDesktop& desktop, SeededRandom& random) {
  switch (fault.Kind) {
    case FaultKind::RefusedCaptures:
    case FaultKind::HiddenAndShown:
    case FaultKind::ClosedAndReopened:
    case FaultKind::Stalled:
      fault.While = Readable{false, false};
      return true;
    case FaultKind::ProbeCovered: {
      const auto [x, y] = ProbePoint(desktop.ScreenWidth, desktop.ScreenHeight);
      fault.Place =
          ScreenRect{x - kProbeCoverHalfWidth, y, x + kProbeCoverHalfWidth, y + kProbeCoverHeight};
      // The cover keeps the probe point from finding the table, but both occlusion points show
      // it, and the counter finds it there.
      fault.While = Readable{true, true};
      return true;
    }
    case FaultKind::OcclusionCovered: {
      const auto [x, y] = OcclusionPointOnScreen(desktop.Table, desktop.Scale, random.Below(2));
      fault.Place = ScreenRect{x - kOcclusionCoverHalfSide, y - kOcclusionCoverHalfSide,
                               x + kOcclusionCoverHalfSide, y + kOcclusionCoverHalfSide};
      fault.While = Readable{true, false};
      return true;
    }
    case FaultKind::Moved:
      return PlaceTableWithin(fault, desktop,
                              ScreenRect{0, 0, desktop.ScreenWidth, desktop.ScreenHeight}, random,
                              [&](const ScreenRect& place) { return place == desktop.Table; });
    case FaultKind::DisplayChanged: {
      std::vector<std::pair<int32_t, int32_t>> sizes;
      for (const auto& [w, h] : kScreenSizes) {
        if ((w != desktop.ScreenWidth || h != desktop.ScreenHeight) &&
            OnScreen(desktop.Table, w, h))
          sizes.push_back({w, h});
      }
      if (sizes.empty())
        return false;
      const auto [w, h] =
          sizes[static_cast<size_t>(random.Below(static_cast<int32_t>(sizes.size())))];
      fault.ScreenWidth = w;
      fault.ScreenHeight = h;
      fault.While = ReadableTable(desktop.Table, desktop.Scale, desktop.Counter, w, h);
      return fault.While.Plays;
    }
    case FaultKind::MovedAcrossDeals:
      return PlaceAway(fault, desktop, random);
  }
  return false;
}

// A hand as a counter waiting for one counts it: 17 cards, none raised.
bool IsDealtHand(const TableState& table) {
  return std::ssize(table.Hand) == kHandCards && table.Raised.empty();
}

// Whether the first hand a waiting counter could count from step `from` on (up to the deal's
// last step) lies long enough, or there is none.
bool FirstHandLiesLong(const Timeline& timeline, size_t from, size_t last) {
  for (size_t i = from; i < last; ++i) {
    if (IsDealtHand(timeline[i].Table))
      return timeline[i + 1].AtMs - timeline[i].AtMs >= kHandSettledMs;
  }
  return true;
}

// Whether the counter waits for a hand once the fault ends: the table was closed, or the hand row
// could not be read when the deal's hand was first shown whole.
bool LeavesCounterWaiting(const Fault& fault, const Timeline& timeline, size_t first, size_t last) {
  if (fault.Kind == FaultKind::ClosedAndReopened)
    return true;
  if (fault.While.Hand)
    return false;
  for (size_t i = first; i <= last; ++i) {
    if (IsDealtHand(timeline[i].Table))
      return fault.FirstStep <= i;
  }
  return false;
}

}  // namespace

const char* FaultText(FaultKind kind) {
  switch (kind) {
    case FaultKind::RefusedCaptures:
      return "captures refused";
    case FaultKind::ProbeCovered:
      return "probe point covered";
    case FaultKind::OcclusionCovered:
      return "occlusion point covered";
    case FaultKind::Moved:
      return "table moved";
    case FaultKind::HiddenAndShown:
      return "table hidden and shown";
    case FaultKind::ClosedAndReopened:
      return "table closed and reopened";
    case FaultKind::Stalled:
      return "thread stalled";
    case FaultKind::DisplayChanged:
      return "display changed";
    case FaultKind::MovedAcrossDeals:
      return "table moved away across a deal boundary";
  }
  return "?";
}

ScreenRect LeftMonitor(const FaultDesktop& desktop) {
  return ScreenRect{-desktop.ScreenWidth, 0, 0, desktop.ScreenHeight};
}

std::optional<Fault> PlanMoveAcrossDeals(const Timeline& timeline, size_t first, size_t last,
                                         size_t nextFirst, size_t nextEnd, bool mayStay,
                                         const FaultDesktop& desktop, SeededRandom& random) {
  Fault fault;
  fault.Kind = FaultKind::MovedAcrossDeals;
  if (last >= timeline.size() || nextFirst != last + 1 || nextEnd > timeline.size() ||
      !PlaceFault(fault, desktop, random)) {
    return std::nullopt;
  }
  // The move starts once the deal's hand has lain long enough to be counted: the board then
  // holds a deal that the next one must replace.
  size_t counted = last + 1;
  for (size_t i = first; i < last; ++i) {
    if (IsDealtHand(timeline[i].Table) &&
        timeline[i + 1].AtMs - timeline[i].AtMs >= kHandSettledMs) {
      counted = i + 1;
      break;
    }
  }
  std::vector<size_t> starts;
  for (size_t start = counted; start < last; ++start) {
    if (start > 0 && timeline[start].AtMs - timeline[start - 1].AtMs >= kSettledMs)
      starts.push_back(start);
  }
  // It ends after the next deal's hand was shown, at a step that lasts, or never (EndStep past
  // the timeline, at no time).
  std::vector<size_t> ends;
  bool handShown = false;
  for (size_t end = nextFirst; end < nextEnd; ++end) {
    handShown = handShown || IsDealtHand(timeline[end].Table);
    if (handShown && end > 0 && timeline[end].AtMs - timeline[end - 1].AtMs >= kSettledMs)
      ends.push_back(end);
  }
  if (starts.empty())
    return std::nullopt;
  const size_t start =
      starts[static_cast<size_t>(random.Below(static_cast<int32_t>(starts.size())))];
  if (ends.empty() && !mayStay)
    return std::nullopt;
  const int32_t endChoice = random.Below(static_cast<int32_t>(ends.size()) + (mayStay ? 1 : 0));
  fault.FirstStep = start;
  fault.StartMs = timeline[start].AtMs;
  if (endChoice < static_cast<int32_t>(ends.size())) {
    fault.EndStep = ends[static_cast<size_t>(endChoice)];
    fault.EndMs = timeline[fault.EndStep].AtMs;
  } else {
    fault.EndStep = timeline.size();  // it stays away
    fault.EndMs = -1;
  }
  return fault;
}

FaultDesktop DesktopOf(const TableRunner& runner) {
  FaultDesktop desktop;
  desktop.ScreenWidth = runner.Desktop().ScreenWidth();
  desktop.ScreenHeight = runner.Desktop().ScreenHeight();
  desktop.Table = runner.TableRect();
  desktop.Scale = runner.TableScale();
  if (runner.CounterWindow() != kNoWindow)
    runner.Desktop().GetWindowRect(runner.CounterWindow(), desktop.Counter);
  return desktop;
}

std::optional<Fault> PlanFault(FaultKind kind, const Timeline& timeline, size_t first, size_t last,
                               const FaultDesktop& desktop, SeededRandom& random) {
  Fault fault;
  fault.Kind = kind;
  if (!PlaceFault(fault, desktop, random) || last >= timeline.size())
    return std::nullopt;

  // Every start and end that keeps the fault to whole steps of the deal and lasts as it should.
  const Duration duration = DurationOf(kind);
  const bool atOnce = kind == FaultKind::ClosedAndReopened && random.OneIn(3);
  std::vector<std::pair<size_t, size_t>> choices;
  for (size_t start = std::max<size_t>(first, 1); start < last; ++start) {
    if (timeline[start].AtMs - timeline[start - 1].AtMs < kSettledMs)
      continue;
    if (atOnce) {
      choices.push_back({start, start});
      continue;
    }
    for (size_t end = start + 1; end <= last; ++end) {
      const int64_t lasts = timeline[end].AtMs - timeline[start].AtMs;
      if (lasts > duration.Max)
        break;
      if (lasts >= duration.Min)
        choices.push_back({start, end});
    }
  }
  if (choices.empty())
    return std::nullopt;
  // Away with the choices after which a waiting counter could count a hand or not.
  std::erase_if(choices, [&](const std::pair<size_t, size_t>& choice) {
    Fault planned = fault;
    planned.FirstStep = choice.first;
    return LeavesCounterWaiting(planned, timeline, first, last) &&
           !FirstHandLiesLong(timeline, choice.second, last);
  });
  if (choices.empty())
    return std::nullopt;
  const auto [start, end] =
      choices[static_cast<size_t>(random.Below(static_cast<int32_t>(choices.size())))];
  fault.FirstStep = start;
  fault.EndStep = end;
  fault.StartMs = timeline[start].AtMs;
  fault.EndMs = timeline[end].AtMs;
  return fault;
}

void ScheduleFault(TableRunner& runner, const Fault& fault) {
  const int64_t start = fault.StartMs;
  const int64_t end = fault.EndMs;
  switch (fault.Kind) {
    case FaultKind::RefusedCaptures:
      runner.At(start, [&runner] { runner.SetCapturesRefused(true); });
      runner.At(end, [&runner] { runner.SetCapturesRefused(false); });
      return;
    case FaultKind::ProbeCovered:
    case FaultKind::OcclusionCovered: {
      auto cover = std::make_shared<WindowHandle>(kNoWindow);
      const ScreenRect place = fault.Place;
      runner.At(start, [&runner, cover, place] { *cover = runner.AddWindow(place, kCoverColor); });
      runner.At(end, [&runner, cover] { runner.RemoveWindow(*cover); });
      return;
    }
    case FaultKind::Moved:
    case FaultKind::MovedAcrossDeals: {
      const ScreenRect home = runner.TableRect();
      const ScreenRect place = fault.Place;
      if (place.Left < 0)
        runner.Desktop().AddMonitor(LeftMonitor(DesktopOf(runner)));
      runner.At(start, [&runner, place] { runner.MoveTable(place.Left, place.Top); });
      if (end >= 0)
        runner.At(end, [&runner, home] { runner.MoveTable(home.Left, home.Top); });
      return;
    }
    case FaultKind::HiddenAndShown:
      runner.At(start, [&runner] { runner.SetTableVisible(false); });
      runner.At(end, [&runner] { runner.SetTableVisible(true); });
      return;
    case FaultKind::ClosedAndReopened:
      if (fault.EndStep == fault.FirstStep) {
        runner.At(start, [&runner] { runner.ReopenTable(); });
      } else {
        runner.At(start, [&runner] { runner.CloseTable(); });
        runner.At(end, [&runner] { runner.ReopenTable(); });
      }
      return;
    case FaultKind::Stalled:
      runner.At(start, [&runner, end] { runner.StallUntil(end); });
      return;
    case FaultKind::DisplayChanged: {
      const int32_t width = runner.Desktop().ScreenWidth();
      const int32_t height = runner.Desktop().ScreenHeight();
      const int32_t faultWidth = fault.ScreenWidth;
      const int32_t faultHeight = fault.ScreenHeight;
      runner.At(start, [&runner, faultWidth, faultHeight] {
        runner.ChangeDisplay(faultWidth, faultHeight);
      });
      runner.At(end, [&runner, width, height] { runner.ChangeDisplay(width, height); });
      return;
    }
  }
}

Readable ReadableAt(const std::vector<Fault>& faults, size_t step) {
  Readable readable;
  for (const Fault& fault : faults) {
    if (step >= fault.FirstStep && step < fault.EndStep) {
      readable.Hand = readable.Hand && fault.While.Hand;
      readable.Plays = readable.Plays && fault.While.Plays;
    }
  }
  return readable;
}

bool ClosedAt(const std::vector<Fault>& faults, size_t step) {
  for (const Fault& fault : faults) {
    if (fault.Kind == FaultKind::ClosedAndReopened && fault.FirstStep == step)
      return true;
  }
  return false;
}

}  // namespace tallovik
