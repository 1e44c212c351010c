/*
 * Checks how command-line text becomes a display choice: a scale, a scaler, a mapping and an
 * origin. The first test calls the origin parser directly, while the second goes through ReadAll,
 * which feeds a whole argument list to ReadDisplayOption and reports how the last read ended. Much
 * of the second test shares one choice and one error string, so its later checks rest on what
 * earlier reads stored.
 */
#include "tools/common/displays/DisplayOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallovik {
namespace {

TEST(DisplayOptions, AnOriginIsOneFractionForBothAxesOrTwo) {
  struct Case {
    const char* Text;
    bool Ok;
    double X;
    double Y;
  };
  for (const Case& c :
       {Case{"0.25,0.5", true, 0.25, 0.5}, Case{"0.75", true, 0.75, 0.75},
        Case{"0", true, 0.0, 0.0}, Case{".5,0", true, 0.5, 0.0}, Case{"1", false, -1, -1},
        Case{"0.5,1.0", false, -1, -1}, Case{"-0.25", false, -1, -1}, Case{"0.5,", false, -1, -1},
        Case{"", false, -1, -1}, Case{"1e-1", false, -1, -1}, Case{"0.5,0.5,0.5", false, -1, -1}}) {
    // -1 lies outside the accepted range, so a refused text must leave both outputs untouched:
    // "0.5," may not store its valid first half.
    double x = -1;
    double y = -1;
    EXPECT_EQ(ParseOrigin(c.Text, x, y), c.Ok) << c.Text;
    EXPECT_EQ(x, c.X) << c.Text;
    EXPECT_EQ(y, c.Y) << c.Text;
  }
}

// Reads every option of `arguments` as a display option; the outcome of the last one.
DisplayOptionRead ReadAll(std::vector<const char*> arguments, bool randomAllowed,
                          DisplayChoice& choice, std::string& error) {
  arguments.insert(arguments.begin(), "tool");
  ArgumentReader reader(static_cast<int>(arguments.size()), arguments.data());
  DisplayOptionRead read = DisplayOptionRead::kNotDisplayOption;
  std::string_view option;
  // Stops at the first bad option, so a later good one can't hide the failure. An option that
  // isn't a display option doesn't stop the loop.
  while (read != DisplayOptionRead::kBad && reader.Next(option))
    read = ReadDisplayOption(option, reader, randomAllowed, choice, error);
  return read;
}

TEST(DisplayOptions, ReadTheScaleTheScalerTheMappingAndTheOriginAndRandomOnlyWhereAllowed) {
  DisplayChoice choice;
  std::string error;
  EXPECT_EQ(ReadAll({"--scale", "150", "--scaler", "gl-linear", "--mapping", "fill", "--origin",
                     "0.25,0.5"},
                    false, choice, error),
            DisplayOptionRead::kRead);
  // 150 is a percentage: 150/100 in lowest terms is 3/2.
  EXPECT_EQ(choice.Scale, (ScaleRatio{3, 2}));
  EXPECT_EQ(choice.Display,
            (ScreenDisplay{ScreenScaler::kGlLinear, {MappingKind::kFill, 0.25, 0.5}}));
  EXPECT_EQ(ReadAll({"--scaler", "box"}, false, choice, error), DisplayOptionRead::kRead);
  EXPECT_EQ(choice.Display.Scaler, ScreenScaler::kBox);  // the simulator's names still work

  for (const char* option : {"--mapping", "--origin"}) {
    DisplayChoice random;
    EXPECT_EQ(ReadAll({option, "random"}, false, random, error), DisplayOptionRead::kBad) << option;
    EXPECT_EQ(ReadAll({option, "random"}, true, random, error), DisplayOptionRead::kRead) << option;
  }
  // Both flags must survive in one choice, so reading the second option may not reset the first.
  DisplayChoice random;
  ReadAll({"--mapping", "random", "--origin", "random"}, true, random, error);
  EXPECT_TRUE(random.RandomMapping && random.RandomOrigin);

  for (const std::vector<const char*>& bad :
       {std::vector{"--scaler", "pixman"}, std::vector{"--scaler"}, std::vector{"--mapping", "fit"},
        std::vector{"--origin", "2,0"}, std::vector{"--scale", "99"}, std::vector{"--scale", "251"},
        std::vector{"--scale", "1.5"}, std::vector{"--scale"}}) {
    // Cleared for each case, so a message left by an earlier failure can't satisfy the check
    // below.
    error.clear();
    EXPECT_EQ(ReadAll(bad, true, choice, error), DisplayOptionRead::kBad) << bad[0];
    EXPECT_FALSE(error.empty());
  }
  EXPECT_EQ(choice.Scale, (ScaleRatio{3, 2}));  // a bad value leaves the scale as it was
  EXPECT_EQ(ReadAll({"--seeds", "10"}, true, choice, error), DisplayOptionRead::kNotDisplayOption);
}

}  // namespace
}  // namespace tallovik
