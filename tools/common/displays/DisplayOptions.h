#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "simulation/displays/ScreenDisplay.h"
#include "tools/common/CommandLine.h"

namespace tallovik {

// The display a tool shows a stretched table through, from its options: --scale PERCENT,
// --scaler NAME, --mapping nominal|fill and --origin X[,Y]. A tool that draws one per deal (the
// soak) also takes "random" for the mapping and the origin.
struct DisplayChoice {
  ScaleRatio Scale;
  ScreenDisplay Display;
  bool RandomMapping = false;
  bool RandomOrigin = false;
};

enum class DisplayOptionRead {
  kNotDisplayOption,  // `option` is none of these; nothing was read
  kRead,
  kBad,  // `error` says what is wrong with its value
};

// Reads `option` (the argument just taken from `arguments`) and its value when it is one of the
// display options. `randomAllowed`: whether "random" may be given.
DisplayOptionRead ReadDisplayOption(std::string_view option, ArgumentReader& arguments,
                                    bool randomAllowed, DisplayChoice& choice, std::string& error);

// "0.25,0.5" (X then Y) or "0.25" (both), each a decimal fraction of a screen pixel in [0, 1).
bool ParseOrigin(std::string_view text, double& x, double& y);

// What one seed's game draws of a choice: the display, with the mapping and the origin drawn when
// they are random (an origin anywhere in [0, 1) on each axis), and the table's size, drawn from
// 701..899 x 601..799 when `randomSize`. The same seed draws the same on every machine.
struct DrawnDisplay {
  ScreenDisplay Display;
  int32_t TableWidth = 0;
  int32_t TableHeight = 0;
};
DrawnDisplay DrawDisplay(const DisplayChoice& choice, int32_t tableWidth, int32_t tableHeight,
                         bool randomSize, uint64_t seed);

// Whether the display can draw on this machine: false, saying what failed, for the GL scalers
// without a working EGL (checked once, before a run that would otherwise read blank windows).
bool DisplayWorksHere(const ScreenDisplay& display, std::string& error);

// The options' lines for a tool's usage text, --scale first, every name listed (with
// `randomAllowed`, the random draws too).
std::string DisplayOptionsHelp(bool randomAllowed);

}  // namespace tallovik
