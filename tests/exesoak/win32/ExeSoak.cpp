#include "exesoak/win32/ExeSoak.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <memory>
#include <optional>
#include <set>

#include "board/BoardLayout.h"
#include "endtoend/win32/ExeHarness.h"
#include "exesoak/BoardPicture.h"
#include "imaging/Rect.h"
#include "platform/win32/Win32ScreenCapture.h"
#include "shell/ShellTexts.h"
#include "shell/win32/MainWindow.h"
#include "simulation/game/RandomGame.h"
#include "simulation/game/SeededRandom.h"
#include "simulation/game/TableGeometry.h"
#include "simulation/game/TableState.h"
#include "simulation/judge/GroundTruth.h"
#include "simulation/soak/FaultPlan.h"
#include "simulation/table/TableFeed.h"
#include "support/win32/TestWindow.h"

namespace tallovik::testing {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Deals per seed, as tallovik-soak plays them by default: seed S's deals here are its deals there.
constexpr int32_t kDealsPerSeed = 2;
// The empty table between one seed's games and the next one's, on top of the last deal's own
// wait after its table is cleared.
constexpr int64_t kSeedGapMs = 1500;
// The run's last step stays this long before the board is read.
constexpr int64_t kLastStepMs = 3000;
// A deal's board is read this long before the next deal's first step (a deal ends on a cleared
// table that lies at least 1.6 s, so the counter has settled by then).
constexpr int64_t kReadBeforeMs = 250;
// How long a board that does not read yet (the window still painting) is tried again.
constexpr auto kBoardReadTimeout = 1500ms;
// How long the end of a fault waits for its step's frame to reach the screen.
constexpr auto kShownTimeout = 1000ms;
// A frame shown later than this after its time is counted as late.
constexpr int64_t kLateFrameMs = 50;
constexpr int32_t kSampleEveryDeals = 2;
// Steps shorter than this can fall between two late ticks of a busy machine (the soak's rules
// take every step as long enough to settle on): a deal that differs from the rules only as if
// one such step went unseen is undecidable in real time.
constexpr int64_t kShortStepMs = kSettledMs;
// A cover is a plain light window, as a dialog or a notification.
constexpr Rgb kCoverColor{200, 200, 200};
// How much larger or smaller than the table range a resized table window gets.
constexpr int32_t kResizeMin = 20;
constexpr int32_t kResizeMax = 100;

constexpr DeskFault kDeskFaults[] = {
    DeskFault::Moved,        DeskFault::HiddenAndShown,   DeskFault::ClosedAndReopened,
    DeskFault::ProbeCovered, DeskFault::OcclusionCovered, DeskFault::Resized,
    DeskFault::Stalled,
};

// The soak's plan for each desktop fault: when it may start and end, and what a counter can read
// meanwhile. A table resized out of the table range is not read at all, as a hidden one.
FaultKind PlanKind(DeskFault fault) {
  switch (fault) {
    case DeskFault::Moved:
      return FaultKind::Moved;
    case DeskFault::HiddenAndShown:
    case DeskFault::Resized:
      return FaultKind::HiddenAndShown;
    case DeskFault::ClosedAndReopened:
      return FaultKind::ClosedAndReopened;
    case DeskFault::ProbeCovered:
      return FaultKind::ProbeCovered;
    case DeskFault::OcclusionCovered:
      return FaultKind::OcclusionCovered;
    case DeskFault::Stalled:
      return FaultKind::Stalled;
  }
  return FaultKind::HiddenAndShown;
}

struct PlannedDeal {
  uint64_t Seed = 0;
  int32_t Number = 0;  // 1 or 2 within its seed
  size_t First = 0;
  size_t Last = 0;
};

struct DeskFaultPlan {
  DeskFault Kind = DeskFault::Moved;
  Fault Plan;
  // Resized: the size meanwhile.
  int32_t Width = 0;
  int32_t Height = 0;
};

// The run's deals as one timeline: seeds from the first, two deals each (fewer at the end).
Timeline PlanDeals(const ExeSoakOptions& options, std::vector<PlannedDeal>& deals) {
  Timeline timeline;
  int64_t startMs = 0;
  int32_t left = options.Deals;
  for (uint64_t seed = options.FirstSeed; left > 0; ++seed) {
    const int32_t count = std::min(left, kDealsPerSeed);
    std::vector<DealScript> scripts = RandomDeals(seed, count, startMs);
    for (size_t d = 0; d < scripts.size(); ++d) {
      if (options.Rough)
        RoughenDeal(scripts[d], seed * 1000 + d);
      deals.push_back(PlannedDeal{seed, static_cast<int32_t>(d + 1), timeline.size(),
                                  timeline.size() + scripts[d].Steps.size() - 1});
      timeline.insert(timeline.end(), scripts[d].Steps.begin(), scripts[d].Steps.end());
    }
    startMs = timeline.back().AtMs + kSeedGapMs;
    left -= count;
  }
  return timeline;
}

// A size outside the table range, near it.
std::pair<int32_t, int32_t> OutOfRangeSize(SeededRandom& random) {
  const int32_t by = random.Between(kResizeMin, kResizeMax);
  switch (random.Below(4)) {
    case 0:
      return {kMinTableWidth - by, kDefaultTableHeight};
    case 1:
      return {kMaxTableWidth + by, kDefaultTableHeight};
    case 2:
      return {kDefaultTableWidth, kMinTableHeight - by};
    default:
      return {kDefaultTableWidth, kMaxTableHeight + by};
  }
}

// Where the table stands for a seed's deals in a run without faults: every third seed at home,
// under the probe point; the others away from it, where the counter must find the table
// elsewhere: at the top left of the screen, or at the bottom right (its frame's last rows below
// the screen's edge, its top rows just under the board's window, neither of which it reads). A
// seed's table moves there while the table lies empty before its first deal, so the move also
// crosses a deal boundary. Faults are planned against the table at home, so a run with faults
// keeps it there.
ScreenRect SeedTableRect(uint64_t seed, const ScreenRect& home, int32_t screenWidth,
                         int32_t screenHeight) {
  const int32_t width = home.Right - home.Left;
  const int32_t height = home.Bottom - home.Top;
  switch (seed % 3) {
    case 1:
      return ScreenRect{40, 40, 40 + width, 40 + height};
    case 2: {
      const int32_t left = screenWidth - width - 100;
      const int32_t top = screenHeight - height + 4;
      return ScreenRect{left, top, left + width, top + height};
    }
    default:
      return home;
  }
}

// One fault of a seeded kind per deal, as the soak plans them (per seed, the same random
// sequence); nothing for a deal with no room for its fault.
std::vector<std::optional<DeskFaultPlan>> PlanFaults(const Timeline& timeline,
                                                     const std::vector<PlannedDeal>& deals,
                                                     const FaultDesktop& desktop) {
  std::vector<std::optional<DeskFaultPlan>> faults;
  std::optional<SeededRandom> random;
  uint64_t randomSeed = 0;
  for (const PlannedDeal& deal : deals) {
    if (!random || randomSeed != deal.Seed) {
      random.emplace(deal.Seed * 1000 + 500);
      randomSeed = deal.Seed;
    }
    const DeskFault kind = kDeskFaults[random->Below(static_cast<int32_t>(std::size(kDeskFaults)))];
    std::optional<Fault> plan =
        PlanFault(PlanKind(kind), timeline, deal.First, deal.Last, desktop, *random);
    if (!plan) {
      faults.push_back(std::nullopt);
      continue;
    }
    DeskFaultPlan fault{kind, *plan, 0, 0};
    if (kind == DeskFault::Resized)
      std::tie(fault.Width, fault.Height) = OutOfRangeSize(*random);
    faults.push_back(fault);
  }
  return faults;
}

// The stand-in game client on the real desktop: its table window (closed and opened again by a
// fault), and the window a cover fault puts over it.
class DeskTable {
 public:
  DeskTable(const ScreenRect& home, const Bitmap& picture) : home_(home) { Open(picture); }

  void Open(const Bitmap& picture) { window_ = std::make_unique<TestWindow>(home_, picture); }
  // Moves the table, size kept; it stays there (a fault that moves it comes back here).
  void MoveHome(const ScreenRect& home) {
    home_ = home;
    Place(home.Left, home.Top, 0, 0, SWP_NOSIZE);
  }
  void Show(const Bitmap& picture) {
    if (window_)
      window_->SetContent(picture);
  }

  // The fault's first act (before the step's frame shows), and its last (after the frame of the
  // step it ends at shows); `picture` is that step's frame.
  void Begin(const DeskFaultPlan& fault, const Bitmap& picture, TallovikProcess& program) {
    switch (fault.Kind) {
      case DeskFault::Moved:
        Place(fault.Plan.Place.Left, fault.Plan.Place.Top, 0, 0, SWP_NOSIZE);
        return;
      case DeskFault::HiddenAndShown:
        ShowWindow(Handle(), SW_HIDE);
        return;
      case DeskFault::ClosedAndReopened:
        window_.reset();
        if (fault.Plan.EndStep == fault.Plan.FirstStep)
          Open(picture);  // closed and at once opened again
        return;
      case DeskFault::ProbeCovered:
      case DeskFault::OcclusionCovered: {
        const ScreenRect& place = fault.Plan.Place;
        cover_ = std::make_unique<TestWindow>(
            place, Bitmap(place.Right - place.Left, place.Bottom - place.Top, kCoverColor));
        return;
      }
      case DeskFault::Resized:
        Place(0, 0, fault.Width, fault.Height, SWP_NOMOVE);
        return;
      case DeskFault::Stalled:
        program.Suspend();
        return;
    }
  }
  // Waits until the screen shows `picture` where the table window shows it whole (visible, at
  // its own size, uncovered), or at least until everything drawn so far has reached the screen.
  // Wine hands drawing to the X server lazily: a fault ended on a frame still on its way would
  // let the counter read the frame before it, which the fault hid.
  void WaitShown(const Bitmap& picture, Win32ScreenCapture& screen) {
    GdiFlush();
    RECT rect{};
    const bool whole = window_ != nullptr && IsWindowVisible(Handle()) && cover_ == nullptr &&
                       GetWindowRect(Handle(), &rect) &&
                       rect.right - rect.left == picture.Width() &&
                       rect.bottom - rect.top == picture.Height();
    Bitmap shown;
    if (!whole) {
      // A capture answers only once the X server has done all that was sent to it before.
      screen.CaptureScreenRect(ScreenRect{0, 0, 1, 1}, shown);
      return;
    }
    PumpMessagesUntil(
        [&] {
          screen.CaptureScreenRect(ScreenRect{rect.left, rect.top, rect.right, rect.bottom}, shown);
          return shown == picture;
        },
        kShownTimeout);
  }

  void End(const DeskFaultPlan& fault, const Bitmap& picture, TallovikProcess& program) {
    switch (fault.Kind) {
      case DeskFault::Moved:
        Place(home_.Left, home_.Top, 0, 0, SWP_NOSIZE);
        return;
      case DeskFault::HiddenAndShown:
        ShowWindow(Handle(), SW_SHOWNOACTIVATE);
        return;
      case DeskFault::ClosedAndReopened:
        if (fault.Plan.EndStep != fault.Plan.FirstStep)
          Open(picture);
        return;
      case DeskFault::ProbeCovered:
      case DeskFault::OcclusionCovered:
        cover_.reset();
        return;
      case DeskFault::Resized:
        Place(0, 0, home_.Right - home_.Left, home_.Bottom - home_.Top, SWP_NOMOVE);
        return;
      case DeskFault::Stalled:
        program.Resume();
        return;
    }
  }

 private:
  HWND Handle() const { return window_ ? window_->Handle() : nullptr; }
  void Place(int32_t x, int32_t y, int32_t width, int32_t height, UINT keep) {
    if (window_)
      SetWindowPos(Handle(), nullptr, x, y, width, height, keep | SWP_NOZORDER | SWP_NOACTIVATE);
  }

  ScreenRect home_;
  std::unique_ptr<TestWindow> window_;
  std::unique_ptr<TestWindow> cover_;
};

// The board Tallovik.exe's window shows, read from the screen; tried again while the window
// may still be painting.
std::optional<BoardReadout> ReadShownBoard(HWND mainWindow, const BoardPictureReader& reader,
                                           Win32ScreenCapture& screen) {
  std::optional<BoardReadout> readout;
  Bitmap shown;
  PumpMessagesUntil(
      [&] {
        POINT origin{0, 0};
        ClientToScreen(mainWindow, &origin);
        // The client area starts at the panel's row 1.
        screen.CaptureScreenRect(
            ScreenRect{origin.x, origin.y, origin.x + kPanelWidth, origin.y + kStatusBarTop - 1},
            shown);
        readout = reader.Read(shown, 1);
        return readout.has_value();
      },
      kBoardReadTimeout);
  return readout;
}

void WaitUntil(Clock::time_point when) {
  const auto now = Clock::now();
  if (now >= when)
    return;
  PumpMessagesUntil([&] { return Clock::now() >= when; },
                    std::chrono::duration_cast<std::chrono::milliseconds>(when - now) + 1000ms);
}

std::string DeskFaultWhere(const DeskFaultPlan& fault) {
  std::string text = std::string(DeskFaultText(fault.Kind)) + " from " +
                     std::to_string(fault.Plan.StartMs) + " to " +
                     std::to_string(fault.Plan.EndMs) + " ms";
  if (fault.Kind == DeskFault::Resized)
    text += " to " + std::to_string(fault.Width) + " x " + std::to_string(fault.Height);
  return text;
}

// What the rules say after a step.
struct RulesAfterStep {
  BoardReadout Board;
  BoardReadout TableTruth;
  std::vector<RuleNote> Notes;
};

}  // namespace

const char* DeskFaultText(DeskFault fault) {
  switch (fault) {
    case DeskFault::Moved:
      return "table moved";
    case DeskFault::HiddenAndShown:
      return "table hidden and shown";
    case DeskFault::ClosedAndReopened:
      return "table closed and reopened";
    case DeskFault::ProbeCovered:
      return "probe point covered";
    case DeskFault::OcclusionCovered:
      return "occlusion point covered";
    case DeskFault::Resized:
      return "table resized out of range";
    case DeskFault::Stalled:
      return "thread suspended";
  }
  return "?";
}

ExeSoakReport RunExeSoak(const ExeSoakOptions& options, const ExeSoakProgress& progress) {
  ExeSoakReport report;
  std::vector<PlannedDeal> deals;
  const Timeline timeline = PlanDeals(options, deals);
  ScriptedTable feed(timeline);
  const ScreenRect home = ClientWindowRect();
  const int32_t tableWidth = home.Right - home.Left;
  const int32_t tableHeight = home.Bottom - home.Top;
  DeskTable table(home, feed.FramePicture(0, tableWidth, tableHeight));

  // The program runs from a copy in a folder of the run's own, so that its Wine process can be
  // found by its path on the Linux side.
  const std::filesystem::path runFolder = FreshFolder(L"exe-soak-run");
  std::error_code copyError;
  std::filesystem::copy_file(BuildFolder() / "Tallovik.exe", runFolder / "Tallovik.exe", copyError);
  TallovikProcess program(runFolder / "Tallovik.exe", runFolder);
  if (copyError || !program.Started())
    return report.Error = "cannot start " + (BuildFolder() / "Tallovik.exe").string(), report;
  const HWND mainWindow = WaitForVisibleWindow(MainWindow::kClassName, kMainCaption);
  if (mainWindow == nullptr)
    return report.Error = "Tallovik.exe showed no window", report;

  FaultDesktop desktop;
  desktop.ScreenWidth = GetSystemMetrics(SM_CXSCREEN);
  desktop.ScreenHeight = GetSystemMetrics(SM_CYSCREEN);
  desktop.Table = home;
  RECT counter{};
  GetWindowRect(mainWindow, &counter);
  desktop.Counter = ScreenRect{counter.left, counter.top, counter.right, counter.bottom};
  std::vector<std::optional<DeskFaultPlan>> dealFaults(deals.size());
  std::vector<Fault> faults;
  if (options.Faults) {
    dealFaults = PlanFaults(timeline, deals, desktop);
    for (const auto& fault : dealFaults) {
      if (fault)
        faults.push_back(fault->Plan);
    }
  }

  // The rules over the whole run (the program reads every deal one after the other), and the
  // rules' state as each deal begins, to try a deal again with one step unseen.
  GroundTruth truth;
  std::vector<RulesAfterStep> afterStep;
  std::vector<GroundTruth> atDealStart;
  afterStep.reserve(timeline.size());
  size_t nextDeal = 0;
  for (size_t i = 0; i < timeline.size(); ++i) {
    if (nextDeal < deals.size() && deals[nextDeal].First == i) {
      atDealStart.push_back(truth);
      ++nextDeal;
    }
    if (ClosedAt(faults, i))
      truth.TableClosed();
    truth.See(timeline[i].Table, ReadableAt(faults, i));
    afterStep.push_back({truth.Board(), truth.TableTruth(), truth.Notes()});
  }

  const BoardPictureReader reader;
  Win32ScreenCapture screen;
  std::vector<Clock::time_point> shownAt(timeline.size());
  const Clock::time_point start = Clock::now();
  const auto due = [&](size_t step) {
    return start + std::chrono::milliseconds(timeline[step].AtMs - timeline[0].AtMs);
  };
  const auto playSeconds = [&] {
    return std::chrono::duration<double>(Clock::now() - start).count();
  };
  report.Samples.push_back(program.Sample(0));

  Bitmap picture = feed.FramePicture(0, tableWidth, tableHeight);
  size_t deal = 0;
  bool tableAway = false;
  for (size_t step = 0; step < timeline.size(); ++step) {
    WaitUntil(due(step));
    const int64_t lateMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - due(step)).count();
    if (lateMs > kLateFrameMs)
      ++report.LateFrames;
    report.LatestFrameMs = std::max(report.LatestFrameMs, lateMs);
    if (!options.Faults && deals[deal].First == step && deals[deal].Number == 1) {
      const ScreenRect spot =
          SeedTableRect(deals[deal].Seed, home, desktop.ScreenWidth, desktop.ScreenHeight);
      table.MoveHome(spot);
      tableAway = spot != home;
    }
    for (const auto& fault : dealFaults) {
      if (fault && fault->Plan.FirstStep == step)
        table.Begin(*fault, picture, program);
    }
    table.Show(picture);
    for (const auto& fault : dealFaults) {
      if (fault && fault->Plan.EndStep == step && fault->Plan.EndStep != fault->Plan.FirstStep) {
        table.WaitShown(picture, screen);
        table.End(*fault, picture, program);
        table.WaitShown(picture, screen);  // repainted where it was moved, resized or opened
      }
    }
    shownAt[step] = Clock::now();
    if (step + 1 < timeline.size())
      picture = feed.FramePicture(static_cast<int32_t>(step + 1), tableWidth, tableHeight);
    if (step != deals[deal].Last)
      continue;

    // The deal's last step: read the board the program shows and judge it.
    WaitUntil(step + 1 < timeline.size() ? due(step + 1) - std::chrono::milliseconds(kReadBeforeMs)
                                         : due(step) + std::chrono::milliseconds(kLastStepMs));
    const std::optional<BoardReadout> board = ReadShownBoard(mainWindow, reader, screen);
    const PlannedDeal& planned = deals[deal];
    const std::optional<DeskFaultPlan>& fault = dealFaults[deal];
    std::string where =
        "seed " + std::to_string(planned.Seed) + " deal " + std::to_string(planned.Number);
    FaultFigures unused;
    FaultFigures& figures = fault ? report.ByFault[fault->Kind] : unused;
    if (fault)
      where += " (" + DeskFaultWhere(*fault) + ")";
    else if (options.Faults)
      ++report.Soak.DealsWithoutFault;
    FaultFigures& awayFigures = tableAway ? report.Away : unused;
    if (tableAway) {
      where += " (table away from the probe point)";
      ++awayFigures.Deals;
    }
    ++report.Soak.Deals;
    ++figures.Deals;
    const RulesAfterStep& rules = afterStep[step];
    const auto unexplained = [&](const std::string& text) {
      ++report.Soak.Unexplained;
      ++figures.Unexplained;
      ++awayFigures.Unexplained;
      report.Soak.Findings.push_back({true, where + ": " + text});
    };
    if (!program.Running()) {
      unexplained("Tallovik.exe is no longer running");
    } else if (!board) {
      unexplained("the board on the screen cannot be read");
    } else if (*board != rules.Board) {
      // Would the rules give this board had one short step gone unseen?
      std::string why;
      for (size_t j = planned.First; j <= planned.Last && why.empty(); ++j) {
        const int64_t scriptedMs =
            (j + 1 < timeline.size() ? timeline[j + 1].AtMs : timeline[j].AtMs + kLastStepMs) -
            timeline[j].AtMs;
        if (scriptedMs >= kShortStepMs)
          continue;
        GroundTruth again = atDealStart[deal];
        for (size_t i = planned.First; i <= planned.Last; ++i) {
          if (ClosedAt(faults, i))
            again.TableClosed();
          again.See(timeline[i].Table, i == j ? Readable{false, false} : ReadableAt(faults, i));
        }
        if (again.Board() == *board) {
          why = "the board is the rules' board with the " + std::to_string(scriptedMs) +
                " ms step at " + std::to_string(timeline[j].AtMs) +
                " ms unseen: whether ticks land on so short a step depends on real tick times";
        }
      }
      // Or had the counter seen an unpainted table as the fault ended? A window shown again,
      // resized back or uncovered is on the screen before its picture reaches the X server
      // (there is no compositor), and a capture in between finds no cards there.
      const bool repaints =
          fault &&
          (fault->Kind == DeskFault::HiddenAndShown || fault->Kind == DeskFault::Resized ||
           fault->Kind == DeskFault::ProbeCovered || fault->Kind == DeskFault::OcclusionCovered);
      for (int32_t variant = 0; repaints && variant < 2 && why.empty(); ++variant) {
        const size_t end = fault->Plan.EndStep;
        TableState unpainted;  // variant 0: nothing of the table shows
        if (variant == 1) {    // variant 1: the play band shows nothing
          unpainted = timeline[end].Table;
          unpainted.LeftPlay.clear();
          unpainted.RightPlay.clear();
        }
        GroundTruth again = atDealStart[deal];
        for (size_t i = planned.First; i <= planned.Last; ++i) {
          if (ClosedAt(faults, i))
            again.TableClosed();
          if (i == end)
            again.See(unpainted);
          again.See(timeline[i].Table, ReadableAt(faults, i));
        }
        if (again.Board() == *board) {
          why = std::string("the board is the rules' board had the counter seen ") +
                (variant == 0 ? "an empty table" : "an empty play band") + " at " +
                std::to_string(timeline[end].AtMs) +
                " ms, as the fault ended: the window was on the screen before its picture";
        }
      }
      if (why.empty()) {
        unexplained("board " + BoardReadoutText(*board) + " but rules " +
                    BoardReadoutText(rules.Board));
      } else {
        ++report.Undecidable;
        report.UndecidableWhy.push_back(where + ": " + why);
      }
    } else if (rules.Board == rules.TableTruth) {
      ++report.Soak.EqualToTable;
      ++figures.EqualToTable;
      ++awayFigures.EqualToTable;
    } else if (rules.Notes.empty()) {
      unexplained("differs from the table with no rule to say why");
    } else {
      ++report.Soak.ExplainedByRules;
      ++figures.ExplainedByRules;
      ++awayFigures.ExplainedByRules;
      std::set<CountingRule> rulesSeen;
      for (const RuleNote& note : rules.Notes) {
        rulesSeen.insert(note.Rule);
        report.Soak.Findings.push_back({false, where + ": " + note.Text});
      }
      for (CountingRule rule : rulesSeen)
        ++report.Soak.DealsByRule[rule];
    }
    ++deal;
    report.PlaySeconds = playSeconds();
    report.LastDeal = where;
    if (deal % kSampleEveryDeals == 0 || deal == deals.size())
      report.Samples.push_back(program.Sample(playSeconds()));
    if (progress)
      progress(static_cast<int32_t>(deal), static_cast<int32_t>(deals.size()), report);
    if (!program.Running())
      break;
  }
  report.PlaySeconds = playSeconds();
  report.LinuxProcess = program.LinuxProcess();
  return report;
}

namespace {

// Mean of a figure over samples first .. last - 1 that have it.
template <typename Figure>
std::optional<double> MeanOf(const std::vector<ResourceSample>& samples, size_t first, size_t last,
                             Figure figure) {
  double sum = 0;
  int32_t count = 0;
  for (size_t i = first; i < last; ++i) {
    if (const auto value = figure(samples[i])) {
      sum += static_cast<double>(*value);
      ++count;
    }
  }
  if (count == 0)
    return std::nullopt;
  return sum / count;
}

std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// "name: first quarter -> last quarter (min .. max)", in units of `unit` bytes or counts.
template <typename Figure>
std::string FigureLine(const std::vector<ResourceSample>& samples, const std::string& name,
                       double unit, const char* format, const std::string& missing, Figure figure) {
  const size_t quarter = std::max<size_t>(1, samples.size() / 4);
  const auto firstQuarter = MeanOf(samples, 0, quarter, figure);
  const auto lastQuarter = MeanOf(samples, samples.size() - quarter, samples.size(), figure);
  if (!firstQuarter || !lastQuarter)
    return "  " + name + ": " + missing + "\n";
  double low = 0;
  double high = 0;
  bool any = false;
  for (const ResourceSample& sample : samples) {
    if (const auto value = figure(sample)) {
      const double v = static_cast<double>(*value);
      low = any ? std::min(low, v) : v;
      high = any ? std::max(high, v) : v;
      any = true;
    }
  }
  return "  " + name + ": " + Format(format, *firstQuarter / unit) + " -> " +
         Format(format, *lastQuarter / unit) + " (" + Format(format, low / unit) + " .. " +
         Format(format, high / unit) + ")\n";
}

// CPU seconds per minute of play between the first and the last sample that have the figure.
template <typename Figure>
std::optional<double> CpuPerMinute(const std::vector<ResourceSample>& samples, Figure figure) {
  const ResourceSample* first = nullptr;
  const ResourceSample* last = nullptr;
  for (const ResourceSample& sample : samples) {
    if (figure(sample)) {
      first = first ? first : &sample;
      last = &sample;
    }
  }
  if (!first || last == first || last->PlaySeconds <= first->PlaySeconds)
    return std::nullopt;
  return (*figure(*last) - *figure(*first)) / (last->PlaySeconds - first->PlaySeconds) * 60;
}

}  // namespace

std::string ExeSoakSummary(const ExeSoakReport& report) {
  std::string text = "soak: " + SoakSummary(report.Soak) + "\n";
  const auto figuresLine = [](const std::string& what, const FaultFigures& figures) {
    return "  " + what + ": " + std::to_string(figures.Deals) + " deals, " +
           std::to_string(figures.EqualToTable) + " equal, " +
           std::to_string(figures.ExplainedByRules) + " explained, " +
           std::to_string(figures.Unexplained) + " unexplained\n";
  };
  for (const auto& [kind, figures] : report.ByFault)
    text += figuresLine(DeskFaultText(kind), figures);
  if (report.Away.Deals > 0)
    text += figuresLine("table away from the probe point", report.Away);
  text += "  " + std::to_string(report.Undecidable) +
          " undecidable in real time (counted in no other figure)\n";
  text += "  " + std::to_string(report.LateFrames) + " frames shown more than " +
          std::to_string(kLateFrameMs) + " ms late, the latest " +
          std::to_string(report.LatestFrameMs) + " ms\n";

  const std::vector<ResourceSample>& samples = report.Samples;
  if (samples.empty())
    return text;
  text += "resources of Tallovik.exe over " + Format("%.1f", report.PlaySeconds / 60) +
          " minutes of play, " + std::to_string(samples.size()) +
          " samples (first quarter -> last quarter (lowest .. highest)):\n";
  const std::string noGui = "not given (GetGuiResources answers 0 under Wine)";
  text += FigureLine(samples, "GDI objects", 1, "%.0f", noGui,
                     [](const ResourceSample& s) { return s.GdiObjects; });
  text += FigureLine(samples, "USER objects", 1, "%.0f", noGui,
                     [](const ResourceSample& s) { return s.UserObjects; });
  text += FigureLine(samples, "handles", 1, "%.1f", "not given (GetProcessHandleCount)",
                     [](const ResourceSample& s) { return s.Handles; });
  text +=
      FigureLine(samples, "private bytes (MB)", 1 << 20, "%.2f", "not given (GetProcessMemoryInfo)",
                 [](const ResourceSample& s) { return s.PrivateBytes; });
  text +=
      FigureLine(samples, "working set (MB)", 1 << 20, "%.2f", "not given (GetProcessMemoryInfo)",
                 [](const ResourceSample& s) { return s.WorkingSetBytes; });
  const auto cpu = CpuPerMinute(samples, [](const ResourceSample& s) { return s.CpuSeconds; });
  text += "  CPU: " +
          (cpu ? Format("%.2f", *cpu) + " s a minute of play (" + Format("%.1f", *cpu / 60 * 100) +
                     " % of a core), from GetProcessTimes\n"
               : std::string("not given (GetProcessTimes answers 0 for another process)\n"));
  if (report.LinuxProcess.empty()) {
    text += "  Linux side: the Wine process was not found under /proc\n";
    return text;
  }
  text += "  Linux side (" + report.LinuxProcess + ", the Wine process itself):\n";
  text += FigureLine(samples, "  resident (VmRSS, MB)", 1 << 20, "%.2f", "not read",
                     [](const ResourceSample& s) { return s.LinuxRssBytes; });
  text += FigureLine(samples, "  address space (VmSize, MB)", 1 << 20, "%.1f", "not read",
                     [](const ResourceSample& s) { return s.LinuxVmBytes; });
  text += FigureLine(samples, "  open files (/proc/PID/fd)", 1, "%.1f", "not read",
                     [](const ResourceSample& s) { return s.LinuxOpenFiles; });
  const auto linuxCpu =
      CpuPerMinute(samples, [](const ResourceSample& s) { return s.LinuxCpuSeconds; });
  if (linuxCpu) {
    text += "    CPU (utime + stime): " + Format("%.2f", *linuxCpu) + " s a minute of play (" +
            Format("%.1f", *linuxCpu / 60 * 100) + " % of a core)\n";
  }
  return text;
}

std::string ExeSoakSamples(const ExeSoakReport& report) {
  const auto number = [](const auto& value, const char* format, double unit) {
    return value ? Format(format, static_cast<double>(*value) / unit) : std::string("-");
  };
  std::string text = "samples: minutes, working set MB, VmRSS MB, open files, CPU s, Linux CPU s\n";
  for (const ResourceSample& sample : report.Samples) {
    text += "  " + Format("%.1f", sample.PlaySeconds / 60) + " " +
            number(sample.WorkingSetBytes, "%.2f", 1 << 20) + " " +
            number(sample.LinuxRssBytes, "%.2f", 1 << 20) + " " +
            number(sample.LinuxOpenFiles, "%.0f", 1) + " " + number(sample.CpuSeconds, "%.2f", 1) +
            " " + number(sample.LinuxCpuSeconds, "%.2f", 1) + "\n";
  }
  return text;
}

}  // namespace tallovik::testing
