/*
 * Runs the tracker over seeded random games and judges its board near the end of each deal. For
 * each seed, RunSoak makes the deals, roughens them if asked and joins them into one timeline,
 * which GroundTruth follows first and the tracker then plays through. Each deal lands in exactly
 * one of three counts: equal to the table, explained by the counting rules, or unexplained. The
 * choices made here depend only on the seed, so a finding's seed and deal number, with the same
 * options, lead back to the same roughening.
 */
#include "simulation/Soak.h"

#include <memory>

#include "board/BoardReadout.h"
#include "recognition/CardPictures.h"
#include "simulation/GroundTruth.h"
#include "simulation/RandomGame.h"
#include "simulation/TableFeed.h"
#include "simulation/TableGeometry.h"
#include "simulation/TableRunner.h"
#include "tracking/Tracker.h"

namespace tallovik {
namespace {

// SplitMix64: the same choices from a seed on every platform.
class Choice {
 public:
  explicit Choice(uint64_t seed) : state_(seed) {}
  // True for about one call in n, which must not be 0. Each call moves the state on, so adding,
  // dropping or reordering calls changes all later answers for the seed. The sums and products
  // wrap around, as unsigned arithmetic allows.
  bool OneIn(uint64_t n) {
    state_ += 0x9E3779B97F4A7C15ull;
    uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return (z ^ (z >> 31)) % n == 0;
  }

 private:
  uint64_t state_;
};

// Whether the two plays fit the table at every size a table window can have.
bool FitsEverywhere(const std::vector<Card>& left, const std::vector<Card>& right) {
  // Tries the smallest, the default and the largest table; the first size that fails settles it.
  for (auto [width, height] : {std::pair{kMinTableWidth, kMinTableHeight},
                               {kDefaultTableWidth, kDefaultTableHeight},
                               {kMaxTableWidth, kMaxTableHeight}}) {
    if (!PlaysFit(MakeTableGeometry(width, height), static_cast<int32_t>(left.size()),
                  IsBombOrJokerPair(left), static_cast<int32_t>(right.size()),
                  IsBombOrJokerPair(right))) {
      return false;
    }
  }
  return true;
}

// Leaves a side's play lying over the empty steps before the next play of the same size.
void LeaveSameSizePlaysLying(Timeline& steps, std::vector<Card> TableState::*side, Choice& choice) {
  size_t lastShown = 0;
  bool anyShown = false;
  for (size_t i = 0; i < steps.size(); ++i) {
    const std::vector<Card>& cards = steps[i].Table.*side;
    if (cards.empty())
      continue;
    // Before any play has been seen this refers to step 0, but anyShown is tested before it is
    // used.
    const std::vector<Card>& earlier = steps[lastShown].Table.*side;
    // A gap of at least one empty step is needed: plays at steps 3 and 6 leave 4 and 5 to fill.
    // OneIn stands last so that a draw is spent only on a pair that qualifies.
    if (anyShown && i > lastShown + 1 && cards != earlier && cards.size() == earlier.size() &&
        choice.OneIn(16)) {
      // The whole gap is tried on copies first, so it is filled completely or not at all. A step
      // with an empty hand row rules it out, since that row marks the break between deals.
      bool fits = true;
      for (size_t j = lastShown + 1; j < i; ++j) {
        TableState table = steps[j].Table;
        table.*side = earlier;
        fits = fits && !table.Hand.empty() && FitsEverywhere(table.LeftPlay, table.RightPlay);
      }
      for (size_t j = lastShown + 1; fits && j < i; ++j)
        steps[j].Table.*side = earlier;
    }
    // Moves on with each step that shows cards, repeats included, so a gap is measured from where
    // the play was last seen.
    lastShown = i;
    anyShown = true;
  }
}

std::string RuleOf(const std::string& note) {
  if (note.find("same size") != std::string::npos)
    return "a play replaced one of the same size without the area emptying";
  if (note.find("bottom") != std::string::npos)
    return "the bottom cards were not shown raised before the first play";
  return note;
}

// Deal counts from 1, as the findings print it, while the index into the list of judges counts
// from 0.
struct DealJudge {
  uint64_t Seed;
  int32_t Deal;
  size_t LastStep;  // last step of the deal in the joined timeline
};

}  // namespace

void RoughenDeal(DealScript& deal, uint64_t seed) {
  Choice choice(seed);
  LeaveSameSizePlaysLying(deal.Steps, &TableState::LeftPlay, choice);
  // The right side comes second, so its fit test already sees the left plays that were left lying.
  // Both passes draw from the same Choice, so their order is part of what a seed means.
  LeaveSameSizePlaysLying(deal.Steps, &TableState::RightPlay, choice);
  // For about a third of the deals where the player is landlord, the bottom cards are never shown
  // raised, which brings in the rule about them.
  if (deal.Landlord == Seat::Own && choice.OneIn(3)) {
    for (TimedTable& step : deal.Steps)
      step.Table.Raised.clear();
  }
}

SoakReport RunSoak(const SoakOptions& options) {
  SoakReport report;
  const CardPictures pictures = MakeCardPictures();
  for (int32_t s = 0; s < options.Seeds; ++s) {
    const uint64_t seed = options.FirstSeed + static_cast<uint64_t>(s);
    std::vector<DealScript> deals = RandomDeals(seed, options.DealsPerSeed);
    std::vector<DealJudge> judges;
    size_t steps = 0;
    for (size_t d = 0; d < deals.size(); ++d) {
      // Each deal gets its own seed: seed 7 with index 2 gives 7002. Up to 1000 deals per seed, no
      // two seeds overlap unless the product wraps.
      if (options.Rough)
        RoughenDeal(deals[d], seed * 1000 + d);
      steps += deals[d].Steps.size();
      // The running total already includes this deal: deals of 40 and 30 steps end at 39 and 69.
      // This relies on JoinDeals keeping the steps in order and adding none.
      judges.push_back(DealJudge{seed, static_cast<int32_t>(d) + 1, steps - 1});
    }
    const Timeline timeline = JoinDeals(deals);

    // The rules' board, the table's truth and the notes after every step.
    GroundTruth truth;
    // A full copy per step, because the step at which the tracker's board will be judged is known
    // only after the run.
    std::vector<GroundTruth> afterStep;
    afterStep.reserve(timeline.size());
    for (const TimedTable& step : timeline) {
      truth.See(step.Table);
      afterStep.push_back(truth);
    }

    TableRunner runner(std::make_unique<ScriptedTable>(timeline));
    Tracker tracker(runner.Platform(), pictures);
    // The last step of each deal the run stopped in, with the counter's board there.
    std::vector<std::pair<size_t, BoardReadout>> judged(judges.size(), {SIZE_MAX, {}});
    // The frame number is used as the timeline index. Later frames of a deal overwrite earlier
    // ones, so the last one reached remains; SIZE_MAX stays where none was.
    runner.RunFrames(tracker, [&](int32_t frame) {
      const size_t i = static_cast<size_t>(frame);
      for (size_t d = 0; d < judges.size(); ++d) {
        const size_t first = d == 0 ? 0 : judges[d - 1].LastStep + 1;
        if (i >= first && i <= judges[d].LastStep)
          judged[d] = {i, ReadBoard(tracker.Board())};
      }
    });

    for (size_t d = 0; d < judges.size(); ++d) {
      ++report.Deals;
      const std::string where =
          "seed " + std::to_string(judges[d].Seed) + " deal " + std::to_string(judges[d].Deal);
      // A deal that was never reached has no board to compare, so it counts as unexplained instead
      // of being passed over.
      if (judged[d].first == SIZE_MAX) {
        ++report.Unexplained;
        report.Findings.push_back(where + ": no step of the deal was reached");
        continue;
      }
      const GroundTruth& rules = afterStep[judged[d].first];
      const BoardReadout& board = judged[d].second;
      // The tracker is held to the rules' board first. A mismatch is unexplained even if its board
      // happens to equal the table's truth.
      if (board != rules.Board()) {
        ++report.Unexplained;
        report.Findings.push_back(where + ": board " + BoardReadoutText(board) + " but rules " +
                                  BoardReadoutText(rules.Board()));
      } else if (rules.Board() == rules.TableTruth()) {
        ++report.EqualToTable;
      } else if (rules.Notes().empty()) {
        ++report.Unexplained;
        report.Findings.push_back(where + ": differs from the table with no rule to say why");
      } else {
        ++report.ExplainedByRules;
        // Collected per deal so that a rule counts once however often it applied, while each note
        // still becomes a finding. A deal under two rules adds to both, so the counts by rule can
        // exceed ExplainedByRules.
        std::map<std::string, bool> rulesSeen;
        for (const std::string& note : rules.Notes()) {
          rulesSeen[RuleOf(note)] = true;
          report.Findings.push_back(where + ": " + note);
        }
        for (const auto& [rule, seen] : rulesSeen)
          ++report.DealsByRule[rule];
      }
    }
  }
  return report;
}

std::string SoakSummary(const SoakReport& report) {
  std::string text =
      std::to_string(report.Deals) + " deals: " + std::to_string(report.EqualToTable) +
      " equal to the table, " + std::to_string(report.ExplainedByRules) +
      " explained by the counting rules, " + std::to_string(report.Unexplained) + " unexplained";
  for (const auto& [rule, deals] : report.DealsByRule)
    text += "\n  " + std::to_string(deals) + " x " + rule;
  return text;
}

}  // namespace tallovik
