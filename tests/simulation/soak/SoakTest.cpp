#include "simulation/soak/Soak.h"

#include <gtest/gtest.h>

#include <iostream>

namespace tallovik {
namespace {

// Seeded random games, some with plays a correct counter cannot count in full, and some with a
// transient fault in every deal: every deal ends with the board equal to the table, or different
// only as a counting rule says it must be.
TEST(Soak, EveryDifferenceFromTheTableIsExplainedByACountingRule) {
  for (const bool faults : {false, true}) {
    SCOPED_TRACE(faults ? "with faults" : "rough");
    SoakOptions options;
    options.FirstSeed = 1;
    options.Seeds = 4;
    options.DealsPerSeed = 2;
    options.Faults = faults;
    const SoakReport report = RunSoak(options);
    std::string findings;
    for (const SoakFinding& finding : report.Findings)
      findings += finding.Text + "\n";
    EXPECT_EQ(report.Unexplained, 0) << findings;
    EXPECT_EQ(report.Deals, 8);
    EXPECT_GT(report.EqualToTable, 0) << SoakSummary(report);
    EXPECT_GT(report.ExplainedByRules, 0) << SoakSummary(report);
    int32_t faulted = 0;
    for (const auto& [kind, figures] : report.ByFault)
      faulted += figures.Deals;
    EXPECT_EQ(faulted + report.DealsWithoutFault, faults ? 8 : 0);
    if (faults) {
      EXPECT_GT(faulted, 4) << "most deals have room for a fault";
    }
    std::cout << "soak: " << SoakSummary(report) << "\n";
  }
}

}  // namespace
}  // namespace tallovik
