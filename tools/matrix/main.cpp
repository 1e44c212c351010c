// tallovik-matrix: reads games through every display of a matrix (the simulator's own filters
// and real graphics libraries, both mappings, sub-pixel origins, at several scales and table
// sizes), each game's frames stretched as that display shows them and replayed as its recording,
// and prints how many deals end equal to the table, explained by the counting rules, unexplained,
// and how many cards were misread.
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "simulation/matrix/DisplayMatrix.h"
#include "tools/common/CommandLine.h"
#include "tools/common/displays/DisplayOptions.h"

namespace {

using namespace tallovik;

// Builds a plan of displays, table looks and outside games from the arguments, expands it into
// cells, runs the cells on several threads and reports how each one ended. List options replace
// one axis of the default plan, while outside games are loaded from folders and added to it. Cells
// and results are parallel lists: the CSV, the verbose lines and the exit status all pair them by
// index. Results go to standard output, progress and errors to standard error, so the table can be
// redirected cleanly.
constexpr int32_t kMaxJobs = 256;
constexpr int32_t kProgressEveryMs = 500;

// Takes the stream because --help prints to standard output and a bad argument to standard error.
// The defaults named in the text are written by hand while the real ones come from FullMatrixPlan,
// so a change there needs one here.
void Usage(std::ostream& out) {
  out << "usage: tallovik-matrix [--looks N,N,..] [--sizes WxH,WxH,..] [--outside DIR]..\n"
         "                       [--scales P,P,..] [--scalers NAME,NAME,..] [--mappings M,M]\n"
         "                       [--origins X,Y/X,Y/..] [--first-seed S] [--jobs J]\n"
         "                       [--csv FILE] [--verbose]\n"
         "Every look at every size (a random deal each, shared by all its displays) and every\n"
         "outside game (a frame folder with its expected.txt, at its own size) is shown by every\n"
         "display at every scale, and replayed as a recording of that display. By default: looks\n"
         "4,8,11,12 at 801x701,803x703,777x666,800x700; no outside game; scales\n"
         "110,125,150,175,200,250; the simulator's smooth filters (nearest, bilinear,\n"
         "bilinear-corners, box) and every real library's; both mappings; origins\n"
         "0,0/0.25,0.5/0.5,0.75/0.75,0.25.\n"
         "  --looks N,..      the looks (0 is the default drawing; 'none' for none)\n"
         "  --sizes WxH,..    the table sizes of the looks (701..899 x 601..799)\n"
         "  --outside DIR     an outside game's frame folder; or a folder of such folders\n"
         "  --scales P,..     percentages, 101..250\n"
         "  --scalers NAME,.. scalers by the names --scaler takes (tallovik-soak --help)\n"
         "  --mappings M,..   nominal, fill\n"
         "  --origins X,Y/..  origin pairs, fractions of a screen pixel in [0, 1)\n"
         "  --first-seed S    the first look game's seed (default 1)\n"
         "  --jobs J          cells run on J threads (default: the machine's cores)\n"
         "  --csv FILE        also every cell's outcome, one line each, to FILE\n"
         "  --verbose         also print every cell that did not end equal, and why\n";
}

// Keeps empty parts, so a doubled or trailing separator reaches the value parsers instead of
// vanishing: "4,,8" gives "4", "" and "8". The parts are views into `text`, which must outlive
// them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  while (true) {
    const size_t at = text.find(separator);
    // For the last part `at` is npos, and substr then takes all that remains.
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos)
      return parts;
    text.remove_prefix(at + 1);
  }
}

struct Options {
  // Starts as the full matrix, so an axis the user does not mention keeps its default values.
  MatrixPlan Plan = FullMatrixPlan();
  std::vector<std::string> OutsideFolders;
  // hardware_concurrency may return 0 when the number of cores is unknown; the maximum with 1
  // keeps at least one thread.
  int32_t Jobs = static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency()));
  std::string Csv;
  bool Verbose = false;
  bool Help = false;
};

// Replaces one axis of the plan with the values listed in `text`. The first bad value ends it with
// `error` set and the axis partly filled, which does no harm because main then exits without using
// the plan.
bool ParseList(std::string_view option, const std::string& text, Options& options,
               std::string& error) {
  MatrixPlan& plan = options.Plan;
  // Returns false so that a caller can set the error and leave in one statement.
  const auto bad = [&](std::string_view part) {
    error = "bad value '" + std::string(part) + "' after " + std::string(option);
    return false;
  };
  // The axis is emptied before it is filled, so a list replaces the defaults rather than adding to
  // them, and the last of two equal options wins.
  if (option == "--looks") {
    plan.Looks.clear();
    // Leaves no looks at all, for a run of outside games alone. The word counts only as the whole
    // list.
    if (text == "none")
      return true;
  } else if (option == "--sizes") {
    plan.Sizes.clear();
  } else if (option == "--scales") {
    plan.Percents.clear();
  } else if (option == "--scalers") {
    plan.Scalers.clear();
  } else if (option == "--mappings") {
    plan.Mappings.clear();
  } else if (option == "--origins") {
    plan.Origins.clear();
  }
  // Origins are parted by a slash because a comma already parts X from Y: "0,0/0.25,0.5" gives
  // "0,0" and "0.25,0.5".
  for (const std::string_view part : Split(text, option == "--origins" ? '/' : ',')) {
    if (option == "--looks") {
      uint32_t look = 0;
      if (!ParseDecimal(part, look))
        return bad(part);
      plan.Looks.push_back(look);
    } else if (option == "--sizes") {
      int32_t width = 0;
      int32_t height = 0;
      if (!ParseTableSize(part, width, height))
        return bad(part);
      plan.Sizes.emplace_back(width, height);
    } else if (option == "--scales") {
      int32_t percent = 0;
      // 100 itself is refused, as an unscaled table is not stretched; 101 and 250 are the
      // outermost values taken.
      if (!ParseDecimal(part, percent) || percent <= 100 || percent > 250)
        return bad(part);
      plan.Percents.push_back(percent);
    } else if (option == "--scalers") {
      const std::optional<ScreenScaler> scaler = ScreenScalerFromName(part);
      if (!scaler)
        return bad(part);
      plan.Scalers.push_back(*scaler);
    } else if (option == "--mappings") {
      const std::optional<MappingKind> mapping = MappingKindFromName(part);
      if (!mapping)
        return bad(part);
      plan.Mappings.push_back(*mapping);
    } else {
      // Reached for --origins, the one list option left. A single number serves both axes, so
      // "0.25/0.5" gives the pairs 0.25,0.25 and 0.5,0.5.
      double x = 0.0;
      double y = 0.0;
      if (!ParseOrigin(part, x, y))
        return bad(part);
      plan.Origins.emplace_back(x, y);
    }
  }
  return true;
}

bool ParseArguments(int argc, char** argv, Options& options, std::string& error) {
  ArgumentReader arguments(argc, argv);
  std::string_view arg;
  while (arguments.Next(arg)) {
    std::string text;
    if (arg == "--help" || arg == "-h") {
      options.Help = true;
    } else if (arg == "--verbose") {
      options.Verbose = true;
    } else if (arg == "--looks" || arg == "--sizes" || arg == "--scales" || arg == "--scalers" ||
               arg == "--mappings" || arg == "--origins") {
      if (!arguments.Text(text))
        return error = std::string(arg) + " needs a list", false;
      if (!ParseList(arg, text, options, error))
        return false;
    } else if (arg == "--outside") {
      if (!arguments.Text(text))
        return error = "--outside needs a folder", false;
      // Unlike the lists, this option adds up: each --outside names one more folder. The folders
      // are first looked into by main, after all arguments are read.
      options.OutsideFolders.push_back(text);
    } else if (arg == "--first-seed") {
      if (!arguments.Seed(options.Plan.FirstSeed))
        return error = std::string("--first-seed needs ") + kSeedRange, false;
    } else if (arg == "--jobs") {
      if (!arguments.Number(options.Jobs, 1, kMaxJobs))
        return error = "--jobs needs a number from 1 to " + std::to_string(kMaxJobs), false;
    } else if (arg == "--csv") {
      if (!arguments.Text(options.Csv))
        return error = "--csv needs a file name", false;
    } else {
      return error = "unknown argument '" + std::string(arg) + "'", false;
    }
  }
  return true;
}

// The outside games a folder names: itself when it holds expected.txt, else each subfolder that
// does, in name order.
std::vector<std::string> OutsideGameFolders(const std::string& folder) {
  namespace fs = std::filesystem;
  // A folder that is a game itself is taken alone, without a look at its subfolders.
  if (fs::exists(fs::path(folder) / "expected.txt"))
    return {folder};
  std::vector<std::string> games;
  // With an error code a folder that cannot be opened ends the loop instead of throwing. The list
  // stays empty, and main reports that.
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    if (fs::exists(it->path() / "expected.txt"))
      games.push_back(it->path().string());
  }
  // Directory order is unspecified, so sorting keeps the order of the games the same from run to
  // run.
  std::sort(games.begin(), games.end());
  return games;
}

// "1234/9504 cells, 3.2 cells/s, 41:05 left, 17 unexplained" on one terminal line, redrawn.
void ShowProgress(const MatrixProgress& progress, std::chrono::steady_clock::time_point start) {
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The average since the start. With 300 of 900 cells done after 100 s it is 3.0 cells/s, and the
  // 600 left take 200 s, shown as "3:20 left". Before the first cell is done the rate is 0, and
  // the time left is shown as 0:00 rather than divided by zero.
  const double rate = seconds > 0 ? progress.Done / seconds : 0.0;
  const auto left =
      rate > 0 ? static_cast<long long>(std::lrint((progress.All - progress.Done) / rate)) : 0;
  // The carriage return redraws the same line, and the trailing spaces cover the end of a slightly
  // longer one before it.
  std::fprintf(stderr, "\r%d/%d cells, %.1f cells/s, %lld:%02lld left, %d unexplained   ",
               progress.Done, progress.All, rate, left / 60, left % 60, progress.Unexplained);
  std::fflush(stderr);
}

const char* EndingName(CellResult::End ending) {
  switch (ending) {
    case CellResult::End::kEqual:
      return "equal";
    case CellResult::End::kExplained:
      return "explained";
    case CellResult::End::kUnexplained:
      return "unexplained";
  }
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::string error;
  if (!ParseArguments(argc, argv, options, error)) {
    std::cerr << "tallovik-matrix: " << error << "\n";
    Usage(std::cerr);
    return 2;
  }
  if (options.Help) {
    Usage(std::cout);
    return 0;
  }
  // Owns the loaded games while the plan holds plain pointers to them. Each game has its own
  // allocation, so growing the vector does not move it, and the vector has to live until the last
  // use of the cells.
  std::vector<std::unique_ptr<OutsideCase>> outside;
  for (const std::string& folder : options.OutsideFolders) {
    const std::vector<std::string> games = OutsideGameFolders(folder);
    if (games.empty()) {
      std::cerr << "tallovik-matrix: " << folder << " holds no game with an expected.txt\n";
      return 2;
    }
    for (const std::string& game : games) {
      outside.push_back(std::make_unique<OutsideCase>());
      if (!LoadOutsideCase(game, *outside.back(), error)) {
        std::cerr << "tallovik-matrix: " << error << "\n";
        return 2;
      }
      options.Plan.Outside.push_back(outside.back().get());
    }
  }
  const std::vector<MatrixCell> cells = MatrixCells(options.Plan);
  // Progress is drawn only on a terminal; in a log file the redrawn line would pile up.
  const bool terminal = isatty(STDERR_FILENO) != 0;
  const auto start = std::chrono::steady_clock::now();
  const std::vector<CellResult> results =
      RunMatrix(cells, options.Jobs, kProgressEveryMs, [&](const MatrixProgress& progress) {
        if (terminal)
          ShowProgress(progress, start);
      });
  if (terminal)
    std::fprintf(stderr, "\n");
  if (!options.Csv.empty()) {
    std::ofstream csv(options.Csv);
    csv << "source,width,height,seed,percent,scaler,mapping,origin_x,origin_y,ending,misread\n";
    for (size_t i = 0; i < cells.size(); ++i) {
      const MatrixCell& c = cells[i];
      // An outside game has no random deal, so its seed column is written as 0.
      csv << (c.Outside != nullptr ? c.Outside->Name : "look " + std::to_string(c.Look)) << ","
          << c.Width << "," << c.Height << "," << (c.Outside != nullptr ? 0 : c.Seed) << ","
          << c.Percent << "," << ScreenScalerName(c.Display.Scaler) << ","
          << MappingKindName(c.Display.Placement.Mapping) << "," << c.Display.Placement.OriginX
          << "," << c.Display.Placement.OriginY << "," << EndingName(results[i].Ending) << ","
          << results[i].MisreadCards << "\n";
    }
    // A stream that failed to open stays failed, so one test after the loop is enough to notice
    // it.
    if (!csv) {
      std::cerr << "tallovik-matrix: cannot write " << options.Csv << "\n";
      return 1;
    }
  }
  // Stays true only if no cell ended unexplained and no card was misread. An explained ending
  // passes, but a single misread card fails the run even where the ending was equal.
  bool clean = true;
  for (size_t i = 0; i < cells.size(); ++i) {
    clean =
        clean && results[i].Ending != CellResult::End::kUnexplained && results[i].MisreadCards == 0;
    if (options.Verbose && results[i].Ending != CellResult::End::kEqual)
      std::cout << CellText(cells[i]) << ": " << EndingName(results[i].Ending) << ", "
                << results[i].Why << "\n";
  }
  std::cout << MatrixTable(cells, results);
  return clean ? 0 : 1;
}
