// tallovik-soak: plays many seeded random games through the real counter on the simulated desktop
// and says how many deals end with the board equal to the table, how many differ only as the
// counting rules say they must (and which rule), and how many differ otherwise (a bug).
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "simulation/CommandLine.h"
#include "simulation/Soak.h"

namespace {

void Usage(std::ostream& out) {
  out << "usage: tallovik-soak [--seeds N] [--first-seed S] [--deals D] [--plain] [--verbose]\n"
         "  --seeds N       how many seeded games (default 20)\n"
         "  --first-seed S  the first seed (default 1)\n"
         "  --deals D       deals per game (default 2)\n"
         "  --plain         only plays a correct counter can count in full\n"
         "  --verbose       list every explained difference too\n";
}

// A whole number from `low` to `high`.
bool ParseCount(std::string_view text, int64_t low, int64_t high, int64_t& value) {
  int64_t parsed = 0;
  if (!tallovik::ParseDecimal(text, parsed) || parsed < low || parsed > high)
    return false;
  value = parsed;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  tallovik::SoakOptions options;
  bool verbose = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    int64_t value = 0;
    const bool hasValue = i + 1 < argc;
    if (arg == "--help" || arg == "-h") {
      Usage(std::cout);
      return 0;
    } else if (arg == "--plain") {
      options.Rough = false;
    } else if (arg == "--verbose") {
      verbose = true;
    } else if (arg == "--seeds" && hasValue && ParseCount(argv[i + 1], 1, 100000, value)) {
      options.Seeds = static_cast<int32_t>(value);
      ++i;
    } else if (arg == "--first-seed" && hasValue && ParseCount(argv[i + 1], 0, 1LL << 53, value)) {
      options.FirstSeed = static_cast<uint64_t>(value);
      ++i;
    } else if (arg == "--deals" && hasValue && ParseCount(argv[i + 1], 1, 100, value)) {
      options.DealsPerSeed = static_cast<int32_t>(value);
      ++i;
    } else {
      std::cerr << "tallovik-soak: bad argument '" << arg << "'\n";
      Usage(std::cerr);
      return 2;
    }
  }
  const tallovik::SoakReport report = tallovik::RunSoak(options);
  for (const std::string& finding : report.Findings) {
    if (verbose || finding.find(" but rules ") != std::string::npos ||
        finding.find("no rule") != std::string::npos ||
        finding.find("not reached") != std::string::npos) {
      std::cout << finding << "\n";
    }
  }
  std::cout << "soak: " << tallovik::SoakSummary(report) << "\n";
  return report.Unexplained == 0 ? 0 : 1;
}
