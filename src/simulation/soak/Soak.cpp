#include "simulation/soak/Soak.h"

#include <iterator>
#include <memory>
#include <optional>
#include <set>

#include "board/BoardReadout.h"
#include "board/PossibleCounts.h"
#include "cards/TableSize.h"
#include "recognition/CardPictures.h"
#include "simulation/game/RandomGame.h"
#include "simulation/game/SeededRandom.h"
#include "simulation/game/TableGeometry.h"
#include "simulation/judge/GroundTruth.h"
#include "simulation/judge/PlayEdges.h"
#include "simulation/runner/StepCheck.h"
#include "simulation/runner/TableRunner.h"
#include "simulation/table/TableFeed.h"
#include "tracking/Tracker.h"

namespace tallovik {
namespace {

// What the rules say after one step: the board, the table's truth and the notes of the deal.
struct RulesAfterStep {
  BoardReadout Board;
  BoardReadout TableTruth;
  std::vector<RuleNote> Notes;
};

// The smallest, the default and the largest table window.
constexpr std::pair<int32_t, int32_t> kTableSizes[] = {{kMinTableWidth, kMinTableHeight},
                                                       {kDefaultTableWidth, kDefaultTableHeight},
                                                       {kMaxTableWidth, kMaxTableHeight}};

// Whether the two plays fit the table at every size a table window can have.
bool FitsEverywhere(const std::vector<Card>& left, const std::vector<Card>& right) {
  for (const auto& [width, height] : kTableSizes) {
    if (!PlaysFit(MakeTableGeometry(width, height), static_cast<int32_t>(left.size()),
                  IsBombOrJokerPair(left), static_cast<int32_t>(right.size()),
                  IsBombOrJokerPair(right))) {
      return false;
    }
  }
  return true;
}

// Whether a reader collects as many edges from the two plays at every size a table window can
// have.
bool SameEdgesEverywhere(const std::vector<Card>& a, const std::vector<Card>& b, Side side) {
  for (const auto& [width, height] : kTableSizes) {
    const TableGeometry geometry = MakeTableGeometry(width, height);
    if (CollectedEdges(a, side, geometry, TableLook{}) !=
        CollectedEdges(b, side, geometry, TableLook{})) {
      return false;
    }
  }
  return true;
}

// Leaves a side's play lying over the empty steps before the next play that a reader cannot tell
// from it: one of the same size (now and then), or one of another size showing as many edges (a
// glare group and a single card, a bomb and the joker pair; every other time, as they are rare).
void LeavePlaysLying(Timeline& steps, Side side, SeededRandom& choice) {
  std::vector<Card> TableState::*const area =
      side == Side::Left ? &TableState::LeftPlay : &TableState::RightPlay;
  size_t lastShown = 0;
  bool anyShown = false;
  for (size_t i = 0; i < steps.size(); ++i) {
    const std::vector<Card>& cards = steps[i].Table.*area;
    if (cards.empty())
      continue;
    const std::vector<Card>& earlier = steps[lastShown].Table.*area;
    const bool candidate = anyShown && i > lastShown + 1 && cards != earlier;
    const bool sameSize = candidate && cards.size() == earlier.size();
    const bool sameEdges = candidate && !sameSize && SameEdgesEverywhere(cards, earlier, side);
    if ((sameSize && choice.OneIn(16)) || (sameEdges && choice.OneIn(2))) {
      bool fits = true;
      for (size_t j = lastShown + 1; j < i; ++j) {
        TableState table = steps[j].Table;
        table.*area = earlier;
        fits = fits && !table.Hand.empty() && FitsEverywhere(table.LeftPlay, table.RightPlay);
      }
      for (size_t j = lastShown + 1; fits && j < i; ++j)
        steps[j].Table.*area = earlier;
    }
    lastShown = i;
    anyShown = true;
  }
}

// The steps of one deal in the joined timeline.
struct DealSteps {
  size_t First = 0;
  size_t Last = 0;
};

}  // namespace

void RoughenDeal(DealScript& deal, uint64_t seed) {
  SeededRandom choice(seed);
  LeavePlaysLying(deal.Steps, Side::Left, choice);
  LeavePlaysLying(deal.Steps, Side::Right, choice);
  if (deal.Landlord == Side::Own && choice.OneIn(3)) {
    for (TimedTable& step : deal.Steps)
      step.Table.Raised.clear();
  }
}

void SoakReport::Add(const SoakReport& other) {
  Deals += other.Deals;
  EqualToTable += other.EqualToTable;
  ExplainedByRules += other.ExplainedByRules;
  Unexplained += other.Unexplained;
  for (const auto& [rule, deals] : other.DealsByRule)
    DealsByRule[rule] += deals;
  Findings.insert(Findings.end(), other.Findings.begin(), other.Findings.end());
  for (const auto& [kind, figures] : other.ByFault) {
    FaultFigures& mine = ByFault[kind];
    mine.Deals += figures.Deals;
    mine.EqualToTable += figures.EqualToTable;
    mine.ExplainedByRules += figures.ExplainedByRules;
    mine.Unexplained += figures.Unexplained;
  }
  DealsWithoutFault += other.DealsWithoutFault;
  BoardRestarts += other.BoardRestarts;
}

namespace {

// How often a deal's fault is a move of the table across the deal's end instead.
constexpr int32_t kMoveAcrossOneIn = 5;

// A fault of a kind drawn at random in every deal that has room for it; the kind per deal, none
// where it had no room.
std::vector<std::optional<Fault>> PlanFaults(uint64_t seed, const Timeline& timeline,
                                             const std::vector<DealSteps>& dealSteps,
                                             const FaultDesktop& desktop) {
  SeededRandom random(seed * 1000 + 500);
  std::vector<std::optional<Fault>> faults;
  for (const DealSteps& deal : dealSteps) {
    const FaultKind kind = kFaultKinds[random.Below(static_cast<int32_t>(std::size(kFaultKinds)))];
    faults.push_back(PlanFault(kind, timeline, deal.First, deal.Last, desktop, random));
  }
  // Now and then a deal's fault is a move across its end instead, drawn on a stream of its own so
  // that every other deal keeps the fault it had. The move ends before the next deal's own fault
  // starts; it may stay away for good only from the last deal's start on, where no fault follows.
  SeededRandom across(seed * 1000 + 700);
  for (size_t d = 0; d + 1 < dealSteps.size(); ++d) {
    if (!across.OneIn(kMoveAcrossOneIn))
      continue;
    const std::optional<Fault>& next = faults[d + 1];
    const size_t nextEnd = next ? next->FirstStep : dealSteps[d + 1].Last;
    const bool mayStay = !next && d + 2 == dealSteps.size();
    std::optional<Fault> move =
        PlanMoveAcrossDeals(timeline, dealSteps[d].First, dealSteps[d].Last, dealSteps[d + 1].First,
                            nextEnd, mayStay, desktop, across);
    if (move)
      faults[d] = move;
  }
  return faults;
}

std::string FaultWhere(const Fault& fault) {
  return std::string(FaultText(fault.Kind)) + " from " + std::to_string(fault.StartMs) + " to " +
         std::to_string(fault.EndMs) + " ms";
}

}  // namespace

namespace {

// A seed's deals joined into one timeline, roughened when asked, with the steps of each deal.
struct SeedGame {
  Timeline Steps;
  std::vector<DealSteps> Deals;
};

SeedGame PlayedGame(const SoakOptions& options, uint64_t seed) {
  std::vector<DealScript> deals = RandomDeals(seed, options.DealsPerSeed);
  SeedGame game;
  size_t steps = 0;
  for (size_t d = 0; d < deals.size(); ++d) {
    if (options.Rough)
      RoughenDeal(deals[d], seed * 1000 + d);
    game.Deals.push_back(DealSteps{steps, steps + deals[d].Steps.size() - 1});
    steps += deals[d].Steps.size();
  }
  game.Steps = JoinDeals(deals);
  return game;
}

// The faults of a seed, planned and scheduled on the runner: the fault of each deal (none where
// it had no room, or without --faults), and all of them.
struct SeedFaults {
  std::vector<std::optional<Fault>> ByDeal;
  std::vector<Fault> All;
};

SeedFaults ScheduleSeedFaults(const SoakOptions& options, uint64_t seed, const SeedGame& game,
                              TableRunner& runner) {
  SeedFaults faults;
  faults.ByDeal.resize(game.Deals.size());
  if (!options.Faults)
    return faults;
  faults.ByDeal = PlanFaults(seed, game.Steps, game.Deals, DesktopOf(runner));
  for (const std::optional<Fault>& fault : faults.ByDeal) {
    if (fault) {
      ScheduleFault(runner, *fault);
      faults.All.push_back(*fault);
    }
  }
  return faults;
}

// The rules' board, the table's truth and the notes after every step, from what a counter could
// read of each.
std::vector<RulesAfterStep> RulesOfSteps(const Timeline& steps, const std::vector<Fault>& faults,
                                         const TableGeometry& geometry, const TableLook& look) {
  GroundTruth truth(geometry, look);
  std::vector<RulesAfterStep> afterStep;
  afterStep.reserve(steps.size());
  for (size_t i = 0; i < steps.size(); ++i) {
    if (ClosedAt(faults, i))
      truth.TableClosed();
    truth.See(steps[i].Table, ReadableAt(faults, i));
    afterStep.push_back({truth.Board(), truth.TableTruth(), truth.Notes()});
  }
  return afterStep;
}

// Judges one deal at the last of its steps that the run stopped in, into the report and the
// figures of its fault kind: equal to the table, explained by the rules (with their notes), or
// unexplained.
void JudgeDeal(const StepCheck& check, const std::vector<RulesAfterStep>& afterStep,
               const DealSteps& deal, const std::string& where, SoakReport& report,
               FaultFigures& figures) {
  ++report.Deals;
  ++figures.Deals;
  const auto unexplained = [&](const std::string& text) {
    ++report.Unexplained;
    ++figures.Unexplained;
    report.Findings.push_back({true, where + ": " + text});
  };
  const int32_t last = check.LastReached(deal.First, deal.Last);
  if (last < 0) {
    unexplained("no step of the deal was reached");
    return;
  }
  const RulesAfterStep& rules = afterStep[static_cast<size_t>(last)];
  const BoardReadout& board = *check.Boards[static_cast<size_t>(last)];
  if (!ShowsPossibleCounts(board)) {
    unexplained("board " + BoardReadoutText(board) + " shows more of a kind than a deal holds");
  } else if (board != rules.Board) {
    unexplained("board " + BoardReadoutText(board) + " but rules " + BoardReadoutText(rules.Board));
  } else if (rules.Board == rules.TableTruth) {
    ++report.EqualToTable;
    ++figures.EqualToTable;
  } else if (rules.Notes.empty()) {
    unexplained("differs from the table with no rule to say why");
  } else {
    ++report.ExplainedByRules;
    ++figures.ExplainedByRules;
    std::set<CountingRule> rulesSeen;
    for (const RuleNote& note : rules.Notes) {
      rulesSeen.insert(note.Rule);
      report.Findings.push_back({false, where + ": " + note.Text});
    }
    for (CountingRule rule : rulesSeen)
      ++report.DealsByRule[rule];
  }
}

}  // namespace

SoakReport SoakSeed(const SoakOptions& options, uint64_t seed, const CardPictures& pictures) {
  const SeedGame game = PlayedGame(options, seed);
  const SeedDisplay display = options.DisplayOfSeed ? options.DisplayOfSeed(seed) : SeedDisplay{};
  RunnerOptions runnerOptions = OptionsAtScale(options.Scale, options.Scaler);
  runnerOptions.TableWidth = display.TableWidth;
  runnerOptions.TableHeight = display.TableHeight;
  runnerOptions.Stretcher = display.Stretcher;
  TableRunner runner(std::make_unique<ScriptedTable>(game.Steps, options.Look), runnerOptions);
  const SeedFaults faults = ScheduleSeedFaults(options, seed, game, runner);
  const std::vector<RulesAfterStep> afterStep =
      RulesOfSteps(game.Steps, faults.All,
                   MakeTableGeometry(display.TableWidth, display.TableHeight), options.Look);
  std::vector<BoardReadout> rulesBoards;
  rulesBoards.reserve(afterStep.size());
  for (const RulesAfterStep& rules : afterStep)
    rulesBoards.push_back(rules.Board);

  Tracker tracker(runner.Platform(), pictures);
  const StepCheck check = RunAndCompare(runner, tracker, tracker.Board(), rulesBoards);

  SoakReport report;
  report.BoardRestarts = tracker.BoardRestarts();
  for (size_t d = 0; d < game.Deals.size(); ++d) {
    const std::optional<Fault>& fault = faults.ByDeal[d];
    std::string where = "seed " + std::to_string(seed) + " deal " + std::to_string(d + 1);
    if (!display.Text.empty())
      where += " [" + display.Text + "]";
    FaultFigures unused;
    FaultFigures& figures = fault ? report.ByFault[fault->Kind] : unused;
    if (fault)
      where += " (" + FaultWhere(*fault) + ")";
    else if (options.Faults)
      ++report.DealsWithoutFault;
    // A display that could not draw the table showed a blank window: no deal was read.
    if (display.Stretcher && !display.Stretcher->Failure().empty()) {
      ++report.Deals;
      ++report.Unexplained;
      ++figures.Deals;
      ++figures.Unexplained;
      report.Findings.push_back({true, where + ": the display could not draw the table: " +
                                           display.Stretcher->Failure()});
      continue;
    }
    JudgeDeal(check, afterStep, game.Deals[d], where, report, figures);
  }
  return report;
}

SoakReport RunSoak(const SoakOptions& options) {
  SoakReport report;
  const CardPictures pictures = MakeCardPictures();
  for (int32_t s = 0; s < options.Seeds; ++s)
    report.Add(SoakSeed(options, options.FirstSeed + static_cast<uint64_t>(s), pictures));
  return report;
}

std::string SoakSummary(const SoakReport& report) {
  std::string text =
      std::to_string(report.Deals) + " deals: " + std::to_string(report.EqualToTable) +
      " equal to the table, " + std::to_string(report.ExplainedByRules) +
      " explained by the counting rules, " + std::to_string(report.Unexplained) + " unexplained";
  for (const auto& [rule, deals] : report.DealsByRule)
    text += "\n  " + std::to_string(deals) + " x " + RuleText(rule);
  for (const auto& [kind, figures] : report.ByFault) {
    text += "\n  " + std::string(FaultText(kind)) + ": " + std::to_string(figures.Deals) +
            " deals, " + std::to_string(figures.EqualToTable) + " equal, " +
            std::to_string(figures.ExplainedByRules) + " explained, " +
            std::to_string(figures.Unexplained) + " unexplained";
  }
  if (report.DealsWithoutFault > 0)
    text += "\n  " + std::to_string(report.DealsWithoutFault) + " deals had no room for a fault";
  text += "\n  " + std::to_string(report.BoardRestarts) +
          " impossible boards caught (each ended its deal)";
  return text;
}

}  // namespace tallovik
