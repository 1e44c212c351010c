/*
 * Turns a look number into a repeatable table appearance and measures which looks the tracker
 * reads correctly. LookFromSeed draws glyphs, paper, border and felt in that order from one seeded
 * generator, so adding, dropping or moving a draw changes the choices after it. ReadLookAt100
 * plays scripted games in one look and compares the tracker's boards with the expected ones.
 * ReportLooks runs both for a range of numbers on worker threads, each result going to its own
 * slot, and LooksSummary turns the collected report into text.
 */
#include "simulation/looks/TableLooks.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <utility>

#include "simulation/game/BuiltInDeal.h"
#include "simulation/game/RandomGame.h"
#include "simulation/game/SeededRandom.h"
#include "simulation/game/TableGeometry.h"
#include "simulation/judge/GroundTruth.h"
#include "simulation/looks/TypefaceGlyphs.h"
#include "simulation/runner/StepCheck.h"
#include "simulation/runner/TableRunner.h"
#include "simulation/table/DesignGlyphs.h"
#include "simulation/table/TableFeed.h"
#include "tracking/Tracker.h"

namespace tallovik {
namespace {

constexpr std::string_view kDejaVu = "fonts-dejavu-core";
constexpr std::string_view kDejaVuExtra = "fonts-dejavu-extra";
constexpr std::string_view kLiberation = "fonts-liberation";
constexpr std::string_view kFreeFont = "fonts-freefont-ttf";

// Regular and bold weights of sans, serif and monospaced faces, some of them narrow. The order
// is part of what a look number means: add new faces at the end.
constexpr LookFont kFonts[] = {
    {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", kDejaVu},
    {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", kDejaVu},
    {"/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", kDejaVu},
    {"/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf", kDejaVu},
    {"/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf", kDejaVu},
    {"/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf", kDejaVuExtra},
    {"/usr/share/fonts/truetype/dejavu/DejaVuSerifCondensed.ttf", kDejaVuExtra},
    {"/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf", kLiberation},
    {"/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf", kLiberation},
    {"/usr/share/fonts/truetype/liberation/LiberationSansNarrow-Bold.ttf", kLiberation},
    {"/usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf", kLiberation},
    {"/usr/share/fonts/truetype/liberation/LiberationSerif-Bold.ttf", kLiberation},
    {"/usr/share/fonts/truetype/liberation/LiberationMono-Bold.ttf", kLiberation},
    {"/usr/share/fonts/truetype/freefont/FreeSans.ttf", kFreeFont},
    {"/usr/share/fonts/truetype/freefont/FreeSansBold.ttf", kFreeFont},
    {"/usr/share/fonts/truetype/freefont/FreeSerif.ttf", kFreeFont},
    {"/usr/share/fonts/truetype/freefont/FreeSerifBold.ttf", kFreeFont},
    {"/usr/share/fonts/truetype/freefont/FreeMonoBold.ttf", kFreeFont},
};

// Felts as (light middle, dark rim). Every one has Red at most 99 and Red plus the halved
// Green-Blue sum well under 240, so the black-and-white conversion reads it black; the jitter
// below keeps it there.
struct Felt {
  const char* Name;
  Rgb Light;
  Rgb Dark;
};
// A look picks its felt by position, so reordering these entries would change the felt of existing
// look numbers.
constexpr Felt kFelts[] = {
    {"deep green", {22, 104, 44}, {10, 70, 30}}, {"blue", {30, 70, 140}, {15, 40, 95}},
    {"teal", {20, 110, 110}, {10, 70, 75}},      {"burgundy", {95, 25, 40}, {60, 15, 25}},
    {"brown", {90, 60, 35}, {60, 40, 20}},       {"slate", {60, 70, 80}, {35, 40, 50}},
};

// Clamps before the narrowing cast, so a sum outside 0 to 255 stops at the nearer end instead of
// wrapping round to a very different shade.
uint8_t Level(int32_t value) {
  return static_cast<uint8_t>(std::clamp(value, 0, 255));
}

std::string ColorText(Rgb color) {
  std::string text = "(";
  text += std::to_string(color.Red);
  text += ", ";
  text += std::to_string(color.Green);
  text += ", ";
  text += std::to_string(color.Blue);
  text += ")";
  return text;
}

// Only a positive value needs its sign added: 1 gives "+1", 0 stays "0", and -1 already carries
// its minus.
std::string SignedText(int32_t value) {
  std::string text = value > 0 ? "+" : "";
  text += std::to_string(value);
  return text;
}

// Returns a view into the given path, not a copy, so the path's characters must outlive the
// result. A path without a slash comes back whole.
std::string_view FileName(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The paper: white, or a near-white grey, cool (blue the highest channel) or warm (red the
// highest, blue the lowest) tint.
std::pair<Rgb, std::string> ChoosePaper(SeededRandom& random) {
  // Out of 20 picks, 8 give white, 3 grey, 5 cool and 4 warm.
  const int32_t pick = random.Below(20);
  if (pick < 8)
    return {Rgb{255, 255, 255}, "white"};
  if (pick < 11) {
    const uint8_t level = Level(random.Between(250, 254));
    return {Rgb{level, level, level}, "grey"};
  }
  if (pick < 16) {
    // The braces matter: a braced list is evaluated left to right, so red, green and blue are
    // drawn in a fixed order. As plain function arguments the order would be up to the compiler,
    // and one number could give different tints.
    return {Rgb{Level(random.Between(248, 252)), Level(random.Between(250, 253)),
                Level(random.Between(253, 255))},
            "cool"};
  }
  return {Rgb{255, Level(random.Between(251, 254)), Level(random.Between(244, 250))}, "warm"};
}

// The border: black, or a dark grey with a little blue in it.
Rgb ChooseBorder(SeededRandom& random) {
  if (random.OneIn(2))
    return Rgb{0, 0, 0};
  // Red and green share one level and blue gets up to 20 more, so the lightest border is (90, 90,
  // 110).
  const int32_t level = random.Between(0, 90);
  return Rgb{Level(level), Level(level), Level(level + random.Between(0, 20))};
}

}  // namespace

// The span points at a constant array that lives as long as the program, so callers may keep it.
std::span<const LookFont> LookFonts() {
  return kFonts;
}

std::optional<DrawnLook> LookFromSeed(uint32_t look, std::string& error) {
  DrawnLook drawn;
  drawn.Number = look;
  // Returns before a generator exists and leaves the TableLook at its defaults, so changing the
  // draws below cannot alter look 0.
  if (look == 0) {
    drawn.Text = "look 0: the cell designs, white paper, black border, green felt";
    return drawn;
  }
  // The number fills only the low 32 bits, which are zero in the constant, so no carry occurs and
  // every look number gets its own seed.
  SeededRandom random(0x4C6F6F6B00000000ull + look);  // "Look" and the number
  // Zero is listed twice, so the unchanged height comes up as often as the other two together.
  constexpr int32_t kHeightChanges[] = {-1, 0, 0, 1};
  std::string glyphText;
  const int32_t family = random.Below(4);
  if (family < 2) {
    const LookFont& font = kFonts[static_cast<size_t>(random.Below(std::size(kFonts)))];
    TypefaceGlyphOptions glyphs;
    glyphs.FontFile = std::string(font.File);
    glyphs.Rendering = random.OneIn(2) ? GlyphRendering::BiLevel : GlyphRendering::AntiAliased;
    glyphs.HeightChange = kHeightChanges[random.Below(4)];
    glyphs.TenGap = random.Between(1, 2);
    auto source = TypefaceGlyphSource::Open(glyphs, error);
    // Open has put its reason in `error`; it is wrapped here with the look number and the package
    // to install, so the message can be acted on without knowing which font was drawn.
    if (!source) {
      error = "look " + std::to_string(look) + ": " + error + " (Debian package " +
              std::string(font.Package) + ", installed by scripts/setup)";
      return std::nullopt;
    }
    drawn.Look.RankGlyphs = std::move(source);
    glyphText = std::string(FileName(font.File)) + ", " +
                (glyphs.Rendering == GlyphRendering::BiLevel ? "bi-level" : "anti-aliased") +
                ", figures " + SignedText(glyphs.HeightChange) + " rows, 10 set " +
                std::to_string(glyphs.TenGap) + " apart";
  } else {
    // Snapped to the pixel grid as hinted text is, or wherever the outline falls.
    DesignGlyphOptions glyphs;
    glyphs.HeightChange = kHeightChanges[random.Below(4)];
    const bool hinted = family == 2;
    // The phases are drawn only for the unhinted family, so families 2 and 3 use up a different
    // number of draws before the paper is chosen.
    glyphs.PhaseX = hinted ? 0 : random.Below(8);
    glyphs.PhaseY = hinted ? 0 : random.Below(8);
    drawn.Look.RankGlyphs = std::make_shared<DesignGlyphSource>(glyphs);
    glyphText = "cell designs anti-aliased, " + SignedText(glyphs.HeightChange) + " rows, phase " +
                std::to_string(glyphs.PhaseX) + "/8, " + std::to_string(glyphs.PhaseY) + "/8";
  }

  auto [paper, paperName] = ChoosePaper(random);
  drawn.Look.Paper = paper;
  drawn.Look.Border = ChooseBorder(random);
  std::string feltName = "green";
  // When no felt is drawn, the look keeps the default felt colours, which the name "green" set
  // above describes.
  if (random.Percent(60)) {
    const Felt& felt = kFelts[static_cast<size_t>(random.Below(std::size(kFelts)))];
    // One shift serves all channels of both colours, so light and dark move together. Red is also
    // capped at 99: burgundy's light (95, 25, 40) with a shift of 6 becomes (99, 31, 46), not
    // (101, 31, 46).
    const int32_t shift = random.Between(-6, 6);
    auto jitter = [&](Rgb c) {
      return Rgb{Level(std::min(99, c.Red + shift)), Level(c.Green + shift), Level(c.Blue + shift)};
    };
    drawn.Look.FeltLight = jitter(felt.Light);
    drawn.Look.FeltDark = jitter(felt.Dark);
    feltName = felt.Name;
  }

  drawn.Text = "look " + std::to_string(look) + ": " + glyphText + ", " + paperName + " paper " +
               ColorText(paper) + ", border " + ColorText(drawn.Look.Border) + ", " + feltName +
               " felt " + ColorText(drawn.Look.FeltLight);
  return drawn;
}

LookReading ReadLookAt100(const TableLook& look, const CardPictures& pictures) {
  constexpr std::pair<int32_t, int32_t> kSizes[] = {{kMinTableWidth, kMinTableHeight},
                                                    {kDefaultTableWidth, kDefaultTableHeight},
                                                    {kMaxTableWidth, kMaxTableHeight}};
  struct Game {
    std::string Name;
    Timeline Steps;
  };
  // Built once and replayed at each of the three sizes, which makes nine runs for a look that
  // reads right.
  const Game games[] = {{"the built-in deal", BuiltInDeal().Steps},
                        {"random game 1", JoinDeals(RandomDeals(1, 2))},
                        {"random game 2", JoinDeals(RandomDeals(2, 2))}};
  for (const auto& [width, height] : kSizes) {
    for (const Game& game : games) {
      RunnerOptions options;
      options.TableWidth = width;
      options.TableHeight = height;
      // Every run gets a fresh runner and tracker, so nothing tracked in one game or size leaks
      // into the next. The tracker is built on the runner's platform, so the runner is declared
      // first and destroyed last.
      TableRunner runner(std::make_unique<ScriptedTable>(game.Steps, look), options);
      Tracker tracker(runner.Platform(), pictures);
      // The expected boards depend on the geometry and the look as well as on the steps, so they
      // are worked out again for each size.
      const std::vector<BoardReadout> expected =
          ExpectedBoards(game.Steps, MakeTableGeometry(width, height), look);
      const StepCheck check = RunAndCompare(runner, tracker, tracker.Board(), expected);
      // The first failing run ends the check; later sizes and games are not tried, and the reason
      // describes this run alone.
      if (!check.AllEqual()) {
        return LookReading{false, std::to_string(width) + " x " + std::to_string(height) + ", " +
                                      game.Name + ", " +
                                      FirstDifferenceText(check, game.Steps, expected)};
      }
    }
  }
  return LookReading{true, {}};
}

LooksReport ReportLooks(uint32_t count, int32_t jobs) {
  const CardPictures pictures = MakeCardPictures();  // read-only, shared by every worker
  struct Result {
    bool Drawn = false;
    bool ReadsRight = false;
    std::string Failure;
  };
  // Sized up front and never resized while the workers run. Slot i belongs to look i + 1 and is
  // written only by the worker that took i, so the slots need no lock.
  std::vector<Result> results(count);
  std::atomic<uint32_t> next{0};
  auto work = [&] {
    // The atomic increment hands each index to exactly one worker, and a worker that finishes
    // early simply takes the next. Each one stops at its first index past the end.
    for (uint32_t i = next++; i < count; i = next++) {
      std::string error;
      const std::optional<DrawnLook> drawn = LookFromSeed(i + 1, error);
      if (!drawn) {
        // A look that cannot be drawn keeps both flags false and does not stop the worker.
        results[i].Failure = error;
        continue;
      }
      results[i].Drawn = true;
      const LookReading reading = ReadLookAt100(drawn->Look, pictures);
      results[i].ReadsRight = reading.ReadsRight;
      if (!reading.ReadsRight)
        results[i].Failure = drawn->Text + "\n  " + reading.Why;
    }
  };
  std::vector<std::thread> workers;
  // At least one thread and no more than there are looks: 16 jobs for 5 looks start 5, and 0 jobs
  // start 1. Raising a count of 0 to 1 keeps the upper bound from falling below the lower one,
  // which std::clamp requires.
  const int32_t threads = std::clamp<int32_t>(jobs, 1, static_cast<int32_t>(std::max(count, 1u)));
  for (int32_t j = 0; j < threads; ++j)
    workers.emplace_back(work);
  // The workers use this function's locals by reference, so all must be joined before the results
  // are read or the function returns.
  for (std::thread& worker : workers)
    worker.join();

  LooksReport report;
  report.Drawn = static_cast<int32_t>(count);
  // Going through the slots by index makes the report's order independent of which thread finished
  // first.
  for (uint32_t i = 0; i < count; ++i) {
    // An undrawable look is counted here and also reaches Failures below, because its ReadsRight
    // stayed false.
    if (!results[i].Drawn)
      ++report.Undrawable;
    if (results[i].ReadsRight)
      report.ReadRight.push_back(i + 1);
    else
      report.Failures.push_back(results[i].Failure);
  }
  return report;
}

std::string LooksSummary(const LooksReport& report) {
  std::string text = "looks: " + std::to_string(report.Drawn) + " drawn, " +
                     std::to_string(report.ReadRight.size()) + " read right at 100 %";
  // The list is left out when no look read right; looks 1 and 3 would give "read right: 1 3".
  if (!report.ReadRight.empty()) {
    text += "\n  read right:";
    for (uint32_t look : report.ReadRight)
      text.append(" ").append(std::to_string(look));
  }
  for (const std::string& failure : report.Failures)
    text.append("\n").append(failure);
  return text;
}

}  // namespace tallovik
