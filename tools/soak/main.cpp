// tallovik-soak: plays many seeded random games through the real counter on the simulated desktop
// and says how many deals end with the board equal to the table, how many differ only as the
// counting rules say they must (and which rule), and how many differ otherwise (a bug).
#include <cstdint>
#include <iostream>
#include <string>
#include <string_view>

#include "simulation/CommandLine.h"
#include "simulation/Soak.h"

namespace {

using namespace tallovik;

constexpr int32_t kMaxSeeds = 1000000;
constexpr int32_t kMaxDeals = 100;

void Usage(std::ostream& out) {
  out << "usage: tallovik-soak [--seeds N] [--first-seed S] [--deals D] [--plain] [--verbose]\n"
         "  --seeds N       how many seeded games, 1 .. "
      << kMaxSeeds
      << " (default 20)\n"
         "  --first-seed S  the first seed, 0 .. 2^64-1 (default 1; later seeds wrap around)\n"
         "  --deals D       deals per game, 1 .. "
      << kMaxDeals
      << " (default 2)\n"
         "  --plain         only plays a correct counter can count in full\n"
         "  --verbose       list every explained difference too\n";
}

struct Options {
  SoakOptions Soak;
  bool Verbose = false;
  bool Help = false;
};

// False, with the offending option in `error`, on anything it does not know.
bool ParseArguments(int argc, char** argv, Options& options, std::string& error) {
  ArgumentReader arguments(argc, argv);
  std::string_view arg;
  while (arguments.Next(arg)) {
    bool ok = true;
    if (arg == "--help" || arg == "-h") {
      options.Help = true;
    } else if (arg == "--plain") {
      options.Soak.Rough = false;
    } else if (arg == "--verbose") {
      options.Verbose = true;
    } else if (arg == "--seeds") {
      ok = arguments.Number(options.Soak.Seeds, 1, kMaxSeeds);
    } else if (arg == "--first-seed") {
      ok = arguments.Seed(options.Soak.FirstSeed);
    } else if (arg == "--deals") {
      ok = arguments.Number(options.Soak.DealsPerSeed, 1, kMaxDeals);
    } else {
      return error = "unknown argument '" + std::string(arg) + "'", false;
    }
    if (!ok)
      return error = "bad or missing value after " + std::string(arg), false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::string error;
  if (!ParseArguments(argc, argv, options, error)) {
    std::cerr << "tallovik-soak: " << error << "\n";
    Usage(std::cerr);
    return 2;
  }
  if (options.Help) {
    Usage(std::cout);
    return 0;
  }
  const SoakReport report = RunSoak(options.Soak);
  for (const SoakFinding& finding : report.Findings) {
    if (options.Verbose || finding.Unexplained)
      std::cout << finding.Text << "\n";
  }
  std::cout << "soak: " << SoakSummary(report) << "\n";
  return report.Unexplained == 0 ? 0 : 1;
}
