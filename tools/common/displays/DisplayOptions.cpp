/*
 * Turns command line options for how a simulated display stretches the table into a DisplayChoice,
 * and that choice into one concrete display for a seed. ReadDisplayOption takes one option at a
 * time and only notes that a mapping or origin is to be random; DrawDisplay settles those from the
 * seed. DisplayWorksHere tells whether the chosen scaler can run on this machine. The usage text
 * and the error for a wrong scaler take their names from the same list.
 */
#include "tools/common/displays/DisplayOptions.h"

#include <charconv>
#include <system_error>

#include "cards/TableSize.h"
#include "simulation/displays/GlStretch.h"
#include "simulation/game/SeededRandom.h"

namespace tallovik {
namespace {

bool ParseFraction(std::string_view text, double& value) {
  double parsed = 0.0;
  // from_chars would also accept a minus sign, an exponent, inf or nan, so only digits and dots
  // get through to it.
  if (text.empty() || text.find_first_not_of("0123456789.") != std::string_view::npos)
    return false;
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  // "1.2.3" passes the character test, but parsing stops at its second dot, and the check of the
  // end refuses it.
  if (failure != std::errc{} || end != text.data() + text.size() || !IsUsableOrigin(parsed))
    return false;
  value = parsed;
  return true;
}

std::string ScalerNames() {
  std::string names;
  for (const ScreenScaler scaler : AllScreenScalers()) {
    if (!names.empty())
      names += ", ";
    names += ScreenScalerName(scaler);
  }
  return names;
}

// `text` wrapped to lines of at most `width` characters, each after `indent`.
std::string Wrapped(const std::string& text, const std::string& indent, size_t width) {
  std::string out;
  std::string line;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string::npos)
      end = text.size();
    const std::string word = text.substr(start, end - start);
    // The 1 is the space before the word. The width includes the indent: 18 columns of indent in
    // 100 leave 82 for text. A word longer than that is not broken but gets a line to itself.
    if (!line.empty() && indent.size() + line.size() + 1 + word.size() > width) {
      out += indent + line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    start = end + 1;
  }
  if (!line.empty())
    out += indent + line + "\n";
  return out;
}

}  // namespace

bool ParseOrigin(std::string_view text, double& x, double& y) {
  const size_t comma = text.find(',');
  double px = 0.0;
  double py = 0.0;
  if (!ParseFraction(text.substr(0, comma), px))
    return false;
  // Without a comma one number serves both axes: "0.25" gives 0.25, 0.25. With one, the second
  // number must be there, so "0.25," is refused.
  py = px;
  if (comma != std::string_view::npos && !ParseFraction(text.substr(comma + 1), py))
    return false;
  x = px;
  y = py;
  return true;
}

DisplayOptionRead ReadDisplayOption(std::string_view option, ArgumentReader& arguments,
                                    bool randomAllowed, DisplayChoice& choice, std::string& error) {
  if (option == "--scale") {
    if (!arguments.Scale(choice.Scale))
      return error = kScaleOptionError, DisplayOptionRead::kBad;
    return DisplayOptionRead::kRead;
  }
  // Returns before any value is taken, so the caller can still read the argument after an option
  // of its own.
  if (option != "--scaler" && option != "--mapping" && option != "--origin")
    return DisplayOptionRead::kNotDisplayOption;
  std::string value;
  const bool given = arguments.Text(value);
  const bool random = given && randomAllowed && value == "random";
  if (option == "--scaler") {
    const std::optional<ScreenScaler> scaler = ScreenScalerFromName(value);
    if (!scaler)
      return error = "--scaler needs one of: " + ScalerNames(), DisplayOptionRead::kBad;
    choice.Display.Scaler = *scaler;
  } else if (option == "--mapping") {
    const std::optional<MappingKind> mapping = MappingKindFromName(value);
    if (!mapping && !random) {
      return error = std::string("--mapping needs nominal or fill") +
                     (randomAllowed ? " or random" : ""),
             DisplayOptionRead::kBad;
    }
    // Set on every --mapping, so the last one wins: a named mapping after "random" switches the
    // draw off again.
    choice.RandomMapping = random;
    if (mapping)
      choice.Display.Placement.Mapping = *mapping;
  } else {
    DisplayPlacement& placement = choice.Display.Placement;
    // For "random" the placement keeps its earlier origin, which DrawDisplay replaces.
    if (!random && !ParseOrigin(value, placement.OriginX, placement.OriginY)) {
      return error = std::string("--origin needs X,Y (fractions of a screen pixel, 0 to below 1)") +
                     (randomAllowed ? " or random" : ""),
             DisplayOptionRead::kBad;
    }
    choice.RandomOrigin = random;
  }
  return DisplayOptionRead::kRead;
}

DrawnDisplay DrawDisplay(const DisplayChoice& choice, int32_t tableWidth, int32_t tableHeight,
                         bool randomSize, uint64_t seed) {
  // Its own stream: the game a seed plays draws from the seed itself.
  SeededRandom random(seed ^ 0xD15B1A7ull);
  // A power of two, so every quotient is exact in a double: a draw of 16384 gives 16384 / 65536 =
  // 0.25.
  constexpr int32_t kOriginSteps = 1 << 16;
  DrawnDisplay drawn{choice.Display, tableWidth, tableHeight};
  DisplayPlacement& placement = drawn.Display.Placement;
  // The draws share one stream in a fixed order: mapping, origin, size. Reordering them would
  // change the display a seed gives, and a random mapping already shifts the numbers the later
  // draws get.
  if (choice.RandomMapping)
    placement.Mapping = random.OneIn(2) ? MappingKind::kFill : MappingKind::kNominal;
  if (choice.RandomOrigin) {
    placement.OriginX = static_cast<double>(random.Below(kOriginSteps)) / kOriginSteps;
    placement.OriginY = static_cast<double>(random.Below(kOriginSteps)) / kOriginSteps;
  }
  if (randomSize) {
    drawn.TableWidth = random.Between(kMinTableWidth, kMaxTableWidth);
    drawn.TableHeight = random.Between(kMinTableHeight, kMaxTableHeight);
  }
  return drawn;
}

bool DisplayWorksHere(const ScreenDisplay& display, std::string& error) {
  // Only the two GL scalers depend on a renderer being found; for the others `error` stays as it
  // was.
  if (display.Scaler != ScreenScaler::kGlLinear && display.Scaler != ScreenScaler::kGlNearest)
    return true;
  return !GlRendererName(error).empty();
}

std::string DisplayOptionsHelp(bool randomAllowed) {
  const std::string indent(18, ' ');
  std::string help = ScaleOptionHelp();
  help +=
      "  --scaler NAME   how that display stretches the table (the counter is not told): the\n"
      "                  simulator's own filters or a real graphics library's (pixman, Mesa's\n"
      "                  OpenGL ES in software, a GDI-like chain of pixel repeats and pixman):\n";
  help += Wrapped(ScalerNames() + " (default bilinear)", indent, 100);
  help +=
      "  --mapping M     nominal: the window at exactly the scale (default); fill: the window\n"
      "                  filling its screen rectangle, each edge rounded\n";
  if (randomAllowed)
    help += "                  random: either, drawn per seed (with --deals 1, per deal)\n";
  help +=
      "  --origin X,Y    where the window's first pixel begins, in screen pixels into its\n"
      "                  rectangle: each 0 (default) to below 1 (\"0.25\" for both)\n";
  if (randomAllowed)
    help += "                  random: each anywhere in [0, 1), drawn per seed\n";
  return help;
}

}  // namespace tallovik
