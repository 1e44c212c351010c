// tallovik-soak: plays many seeded random games through the real counter on the simulated desktop
// and says how many deals end with the board equal to the table, how many differ only as the
// counting rules say they must (and which rule), and how many differ otherwise (a bug).
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>

#include "ParallelSoak.h"
#include "cards/TableSize.h"
#include "display/ScaleRatio.h"
#include "simulation/displays/DisplayStretcher.h"
#include "simulation/looks/TableLooks.h"
#include "simulation/soak/Soak.h"
#include "tools/common/CommandLine.h"
#include "tools/common/displays/DisplayOptions.h"

namespace {

using namespace tallovik;

// Together with kMaxDeals this bounds a soak at 1000000 * 100 = 100000000 deals, which still fits
// the int32_t totals of the progress report.
constexpr int32_t kMaxSeeds = 1000000;
constexpr int32_t kMaxDeals = 100;
// Also caps MachineCores, so the default number of jobs is one that --jobs itself would accept.
constexpr int32_t kMaxJobs = 256;
constexpr int32_t kMaxLooks = 100000;
constexpr int32_t kProgressEveryMs = 500;

// The default for --jobs. The library may answer 0 when it cannot tell the number of cores, which
// becomes one job; a machine with 384 cores gets 256.
int32_t MachineCores() {
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : static_cast<int32_t>(std::min<unsigned>(cores, kMaxJobs));
}

// Goes to stdout for --help and to stderr after a bad command line. The limits are printed from
// the constants the parser checks against, so the text follows when they change.
void Usage(std::ostream& out) {
  out << "usage: tallovik-soak [--seeds N] [--first-seed S] [--deals D] [--scale PERCENT]\n"
         "                     [--scaler NAME] [--mapping M] [--origin X,Y] [--size WxH]\n"
         "                     [--plain] [--faults] [--jobs J] [--verbose] [--look N]\n"
         "       tallovik-soak --looks N [--jobs J]\n"
         "  --seeds N       how many seeded games, 1 .. "
      << kMaxSeeds
      << " (default 20)\n"
         "  --first-seed S  the first seed, 0 .. 2^64-1 (default 1; later seeds wrap around)\n"
         "  --deals D       deals per game, 1 .. "
      << kMaxDeals << " (default 2)\n"
      << DisplayOptionsHelp(true)
      << "  --size WxH      the table window's size, 701..899 x 601..799 (default 800x700);\n"
         "                  random: drawn per seed (with --deals 1, per deal)\n"
         "  --look N        the table drawn in look N (0, the default, is our own drawing; see\n"
         "                  --looks)\n"
         "  --plain         only plays a correct counter can count in full\n"
         "  --faults        a transient fault in every deal (refused captures, a covered probe or\n"
         "                  occlusion point, the table moved, hidden, or closed and reopened, the\n"
         "                  thread stalled, a display change), at a seeded moment; in one deal\n"
         "                  in five instead the table moved away across the deal's end\n"
         "  --jobs J        seeds run on J threads, 1 .. "
      << kMaxJobs
      << " (default: the machine's cores); the results are the same for any J\n"
         "  --verbose       list every explained difference too\n"
         "  --looks N       instead of a soak: draws looks 1 .. N of the table (rank glyphs from\n"
         "                  real typefaces, other paper, border and felt), says how many read\n"
         "                  right at 100 % and why each other one does not\n";
}

// The command line in full. Soak is what the run receives; the display choice and the table size
// reach it only through SetDisplays, which therefore has to run between parsing and the soak.
struct Options {
  SoakOptions Soak;
  DisplayChoice Display;
  int32_t TableWidth = kDefaultTableWidth;
  int32_t TableHeight = kDefaultTableHeight;
  bool RandomSize = false;
  int32_t Jobs = MachineCores();
  // 0 means play a soak; above 0, main reports on that many looks and plays nothing.
  int32_t Looks = 0;
  bool Verbose = false;
  bool Help = false;
};

// False, with the offending option in `error`, on anything it does not know.
bool ParseArguments(int argc, char** argv, Options& options, std::string& error) {
  ArgumentReader arguments(argc, argv);
  std::string_view arg;
  while (arguments.Next(arg)) {
    // Branches that read a plain value leave their verdict here and share the message below the
    // chain. Those that know a more exact reason set `error` and return at once.
    bool ok = true;
    if (arg == "--help" || arg == "-h") {
      options.Help = true;
    } else if (arg == "--plain") {
      options.Soak.Rough = false;
    } else if (arg == "--faults") {
      options.Soak.Faults = true;
    } else if (arg == "--verbose") {
      options.Verbose = true;
    } else if (arg == "--seeds") {
      ok = arguments.Number(options.Soak.Seeds, 1, kMaxSeeds);
    } else if (arg == "--first-seed") {
      ok = arguments.Seed(options.Soak.FirstSeed);
    } else if (arg == "--deals") {
      ok = arguments.Number(options.Soak.DealsPerSeed, 1, kMaxDeals);
    } else if (const DisplayOptionRead read =
                   ReadDisplayOption(arg, arguments, true, options.Display, error);
               read != DisplayOptionRead::kNotDisplayOption) {
      // A bad display option has its reason in `error` already. A good one is stored in the
      // display choice by now, and anything else has gone on to the next branch.
      if (read == DisplayOptionRead::kBad)
        return false;
    } else if (arg == "--size") {
      std::string size;
      ok = arguments.Text(size);
      // Set anew by each --size, so the last one wins: "--size random --size 850x650" gives a
      // fixed size again.
      options.RandomSize = ok && size == "random";
      ok = ok &&
           (options.RandomSize || ParseTableSize(size, options.TableWidth, options.TableHeight));
    } else if (arg == "--look") {
      uint32_t look = 0;
      // 0 is allowed here, being the default look, while --looks below is a count and starts at 1.
      ok = arguments.Number(look, uint32_t{0}, uint32_t{kMaxLooks});
      if (ok) {
        std::string lookError;
        const std::optional<DrawnLook> drawn = LookFromSeed(look, lookError);
        // Tried while parsing, so a look that cannot be drawn stops the program before any game is
        // played.
        if (!drawn)
          return error = lookError, false;
        options.Soak.Look = drawn->Look;
      }
    } else if (arg == "--looks") {
      ok = arguments.Number(options.Looks, 1, kMaxLooks);
    } else if (arg == "--jobs") {
      ok = arguments.Number(options.Jobs, 1, kMaxJobs);
    } else {
      return error = "unknown argument '" + std::string(arg) + "'", false;
    }
    if (!ok)
      return error = "bad or missing value after " + std::string(arg), false;
  }
  // The scale is read as a display option but the soak needs it too; copying it after the loop
  // makes the order of the arguments irrelevant.
  options.Soak.Scale = options.Display.Scale;
  return true;
}

// The soak's displays: the desktop's own filter where that is what was asked (the soak then runs
// exactly as it always has), else each seed's display and table size drawn from the choice.
// False, saying why, when the display cannot draw at all on this machine (no working EGL).
bool SetDisplays(Options& options, std::string& error) {
  const DisplayChoice& choice = options.Display;
  // Empty when the chosen scaler is not one the desktop has itself.
  const std::optional<DisplayScaler> own = OwnScaler(choice.Display.Scaler);
  // One departure is enough to leave the plain path: --size 850x650 alone sends even the desktop's
  // own scaler through the per-seed displays below.
  const bool plain = own && IsCornerNominal(choice.Display.Placement) && !choice.RandomMapping &&
                     !choice.RandomOrigin && !options.RandomSize &&
                     options.TableWidth == kDefaultTableWidth &&
                     options.TableHeight == kDefaultTableHeight;
  if (plain) {
    options.Soak.Scaler = *own;
    return true;
  }
  // Asked once, before the soak, so that a display that cannot draw is one clear error and not a
  // failure in the middle of a run.
  if (!DisplayWorksHere(choice.Display, error))
    return false;
  // Everything is captured by value, since the function is kept in the soak options and called
  // later, during the run. `choice` is a reference here, but the capture copies the object behind
  // it.
  options.Soak.DisplayOfSeed = [choice, width = options.TableWidth, height = options.TableHeight,
                                random = options.RandomSize](uint64_t seed) {
    const DrawnDisplay drawn = DrawDisplay(choice, width, height, random, seed);
    SeedDisplay display;
    // A new stretcher for each call, so no two seeds share one.
    display.Stretcher = std::make_shared<DisplayStretcher>(drawn.Display);
    display.TableWidth = drawn.TableWidth;
    display.TableHeight = drawn.TableHeight;
    display.Text = DisplayText(drawn.Display) + ", " + std::to_string(drawn.TableWidth) + "x" +
                   std::to_string(drawn.TableHeight);
    return display;
  };
  return true;
}

// "1234/20000 deals, 9.8 deals/s, 31:05 left, 0 unexplained" on one terminal line, redrawn.
class ProgressLine {
 public:
  // The rate is the average since the line was made, not the speed of the moment, so the time left
  // settles as the soak goes on.
  void Show(const SoakProgress& progress) {
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    const double rate = seconds > 0 ? progress.DealsDone / seconds : 0.0;
    // Shown until the first deal is done, as there is no rate to divide by before that.
    std::string left = "--:--";
    if (rate > 0) {
      // With 750 of 2000 deals done in 75 s the rate is 10 a second, and 1250 / 10 = 125 s is
      // shown as "2:05". Minutes do not turn into hours: two hours read "120:00".
      const auto secondsLeft =
          static_cast<int64_t>(std::lrint((progress.DealsAll - progress.DealsDone) / rate));
      char text[32];
      std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(secondsLeft / 60),
                    static_cast<long long>(secondsLeft % 60));
      left = text;
    }
    // The carriage return goes back over the previous text, and the blanks at the end cover what a
    // longer line left behind.
    std::fprintf(stderr, "\r%d/%d deals, %.1f deals/s, %s left, %d unexplained   ",
                 progress.DealsDone, progress.DealsAll, rate, left.c_str(), progress.Unexplained);
    std::fflush(stderr);
  }
  // Moves off the redrawn line, so that later output does not start in the middle of it.
  void End() { std::fprintf(stderr, "\n"); }

 private:
  // Starts when the object is made, so main makes it right before the run. A steady clock keeps
  // the rate right when the system time is changed.
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace

// Exit codes: 2 for a bad command line or a display that cannot draw, 1 when a deal differs
// unexplained or a look cannot be drawn, 0 otherwise.
int main(int argc, char** argv) {
  Options options;
  std::string error;
  if (!ParseArguments(argc, argv, options, error)) {
    std::cerr << "tallovik-soak: " << error << "\n";
    Usage(std::cerr);
    return 2;
  }
  // Answered before the display is tried, so the help can be read on a machine that cannot draw.
  if (options.Help) {
    Usage(std::cout);
    return 0;
  }
  if (!SetDisplays(options, error)) {
    std::cerr << "tallovik-soak: " << error << "\n";
    return 2;
  }
  if (options.Looks > 0) {
    const LooksReport looks = ReportLooks(static_cast<uint32_t>(options.Looks), options.Jobs);
    std::cout << LooksSummary(looks) << "\n";
    // A look that does not read is a finding; one that cannot be drawn (a font missing) is not.
    return looks.Undrawable == 0 ? 0 : 1;
  }
  // The progress line only on a terminal, never into a file or pipe.
  const bool terminal = isatty(STDERR_FILENO) != 0;
  ProgressLine line;
  const SoakReport report =
      RunSoakInParallel(options.Soak, options.Jobs, kProgressEveryMs, [&](const SoakProgress& p) {
        if (terminal)
          line.Show(p);
      });
  if (terminal)
    line.End();
  // Unexplained differences are listed in any case, explained ones only with --verbose.
  for (const SoakFinding& finding : report.Findings) {
    if (options.Verbose || finding.Unexplained)
      std::cout << finding.Text << "\n";
  }
  std::cout << "soak: " << SoakSummary(report) << "\n";
  return report.Unexplained == 0 ? 0 : 1;
}
