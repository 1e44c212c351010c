#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "display/DisplayScaler.h"
#include "display/ScaleRatio.h"
#include "platform/sim/WindowStretcher.h"
#include "recognition/CardPictures.h"
#include "simulation/game/DealScript.h"
#include "simulation/game/TableGeometry.h"
#include "simulation/judge/GroundTruth.h"
#include "simulation/soak/FaultPlan.h"
#include "simulation/table/TableRenderer.h"

namespace tallovik {

// How one seed's table is shown when not by the desktop's own filter, and at what size: drawn per
// seed by the caller (the displays of real graphics libraries are Linux test tools, not the
// soak's).
struct SeedDisplay {
  std::shared_ptr<WindowStretcher> Stretcher;  // none: the desktop's own filter (Scaler)
  int32_t TableWidth = kDefaultTableWidth;
  int32_t TableHeight = kDefaultTableHeight;
  std::string Text;  // what it is, for the findings; "" for the plain desktop
};

// Many random games read by the real counter in virtual time, each deal judged at its end against
// two boards: the table's own truth (what the player could know had been dealt and played) and
// the board a counter that follows the counting rules must show. A deal whose board differs from
// the table's truth is explained when it equals the rules' board and the rules noted why; any
// other difference is a bug.
struct SoakOptions {
  uint64_t FirstSeed = 1;
  int32_t Seeds = 20;
  int32_t DealsPerSeed = 2;
  // Also play what a correct counter cannot count: plays replacing one it cannot tell apart (the
  // same size, or as many card edges) without the area emptying, and bottom cards joining the
  // landlord's hand without being shown raised.
  bool Rough = true;
  // Also a transient fault of a kind drawn at random at a random moment of every deal (see
  // FaultPlan); the judge knows what a counter could read meanwhile.
  bool Faults = false;
  // The table shown by a display at this scale (physical pixels per own pixel), on a 4K screen
  // when it is not 1 (kStretchedTableScreenWidth).
  ScaleRatio Scale;
  // How that display stretches the table.
  DisplayScaler Scaler = DisplayScaler::kBilinear;
  // When given, each seed's display and table size (called from the threads the seeds run on).
  std::function<SeedDisplay(uint64_t seed)> DisplayOfSeed;
  // How the table is drawn (the default drawing unless told otherwise).
  TableLook Look;
};

// How the deals with one kind of fault ended.
struct FaultFigures {
  int32_t Deals = 0;
  int32_t EqualToTable = 0;
  int32_t ExplainedByRules = 0;
  int32_t Unexplained = 0;
};

// One line about a deal that did not end equal to the table: "seed S deal D: ...".
struct SoakFinding {
  bool Unexplained = false;
  std::string Text;
};

struct SoakReport {
  int32_t Deals = 0;
  int32_t EqualToTable = 0;
  int32_t ExplainedByRules = 0;
  int32_t Unexplained = 0;
  std::map<CountingRule, int32_t> DealsByRule;  // how many explained deals each rule accounts for
  std::vector<SoakFinding> Findings;            // per explained rule or unexplained deal
  std::map<FaultKind, FaultFigures> ByFault;    // the deals that had a fault, by its kind
  int32_t DealsWithoutFault = 0;                // with faults asked for, deals that had no room
  // How often the counter's counts would have made an impossible board, so that it ended the deal
  // (the rules' board does the same, noted as CountingRule::ImpossibleBoard).
  int32_t BoardRestarts = 0;

  // Adds another report's counts, and its findings after this one's.
  void Add(const SoakReport& other);
};

// The deals of one seed, judged.
SoakReport SoakSeed(const SoakOptions& options, uint64_t seed, const CardPictures& pictures);
// Every seed of the options, in order.
SoakReport RunSoak(const SoakOptions& options);
std::string SoakSummary(const SoakReport& report);

// The rough variants, applied to one deal with a seeded choice: a side's play is left lying until
// the next play a reader cannot tell from it replaces it (one of the same size, or one showing as
// many card edges; where both opponents' plays still fit the table), and a landlord player's
// bottom cards join the hand without being raised.
void RoughenDeal(DealScript& deal, uint64_t seed);

}  // namespace tallovik
