// tallovik_exe_soak: random games shown in real time by a stand-in game client, read by the real
// Tallovik.exe beside it, each deal's board read back from the screen and judged as tallovik-soak
// judges the counter in virtual time; with --faults, one real desktop fault per deal. Ends with
// the soak's summary line and Tallovik.exe's resource figures over the run; exits 1 on any
// unexplained deal. scripts/exe-soak runs it under Wine.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "exesoak/win32/ExeSoak.h"

namespace {

using namespace tallovik;
using namespace tallovik::testing;

constexpr int32_t kMaxDeals = 1000;

void Usage(std::ostream& out) {
  out << "usage: tallovik_exe_soak DEALS [FIRST_SEED] [--faults] [--rough] [--verbose]\n"
         "  DEALS       how many deals, 1 .. "
      << kMaxDeals
      << "; two per seed, as tallovik-soak plays them\n"
         "  FIRST_SEED  the first seed (default 1)\n"
         "  --faults    a desktop fault in every deal (the table moved, hidden, closed and\n"
         "              reopened, resized out of range, covered at the probe or an occlusion\n"
         "              point, or Tallovik.exe's thread suspended), at a seeded moment\n"
         "  --rough     also plays a correct counter cannot count in full\n"
         "  --verbose   list every explained difference and every resource sample too\n";
}

bool ParseNumber(std::string_view text, uint64_t low, uint64_t high, uint64_t& value) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos ||
      text.size() > 19)
    return false;
  value = std::strtoull(std::string(text).c_str(), nullptr, 10);
  return value >= low && value <= high;
}

}  // namespace

int main(int argc, char** argv) {
  ExeSoakOptions options;
  bool verbose = false;
  int32_t numbers = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    uint64_t value = 0;
    if (arg == "--faults") {
      options.Faults = true;
    } else if (arg == "--rough") {
      options.Rough = true;
    } else if (arg == "--verbose") {
      verbose = true;
    } else if (arg == "--help" || arg == "-h") {
      Usage(std::cout);
      return 0;
    } else if (numbers == 0 && ParseNumber(arg, 1, kMaxDeals, value)) {
      options.Deals = static_cast<int32_t>(value);
      ++numbers;
    } else if (numbers == 1 && ParseNumber(arg, 0, UINT64_MAX, value)) {
      options.FirstSeed = value;
      ++numbers;
    } else {
      std::cerr << "tallovik_exe_soak: bad argument '" << arg << "'\n";
      Usage(std::cerr);
      return 2;
    }
  }
  if (numbers == 0) {
    Usage(std::cerr);
    return 2;
  }

  const ExeSoakReport report =
      RunExeSoak(options, [](int32_t done, int32_t all, const ExeSoakReport& so) {
        std::fprintf(stderr,
                     "%d/%d deals, %.1f min played, %d equal, %d explained, %d "
                     "unexplained, %d undecidable; last: %s\n",
                     done, all, so.PlaySeconds / 60, so.Soak.EqualToTable, so.Soak.ExplainedByRules,
                     so.Soak.Unexplained, so.Undecidable, so.LastDeal.c_str());
        std::fflush(stderr);
      });
  if (!report.Error.empty()) {
    std::cerr << "tallovik_exe_soak: " << report.Error << "\n";
    return 1;
  }
  for (const SoakFinding& finding : report.Soak.Findings) {
    if (verbose || finding.Unexplained)
      std::cout << (finding.Unexplained ? "UNEXPLAINED " : "explained ") << finding.Text << "\n";
  }
  for (const std::string& why : report.UndecidableWhy)
    std::cout << "undecidable " << why << "\n";
  std::cout << ExeSoakSummary(report);
  if (verbose)
    std::cout << ExeSoakSamples(report);
  return report.Soak.Unexplained == 0 ? 0 : 1;
}
