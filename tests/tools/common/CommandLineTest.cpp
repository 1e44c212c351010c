/*
 * Tries the argument parsers with texts at and just past each limit. Besides the result, the tests
 * check what a refusal leaves behind: the output variable keeps its value, and a refused seed
 * stays in the reader as the next argument.
 */
#include "tools/common/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace tallovik {
namespace {

// 2147483647 is the largest int32_t, so one more must fail. Failing cases expect -1, the value set
// before the call, which shows that nothing was written.
TEST(CommandLine, DecimalsAreDigitsOnlyAndMustFit) {
  struct Case {
    const char* text;
    bool ok;
    int32_t value;
  };
  for (const Case& c :
       {Case{"0", true, 0}, Case{"2147483647", true, 2147483647}, Case{"2147483648", false, -1},
        Case{"99999999999999999999", false, -1}, Case{"", false, -1}, Case{"-1", false, -1},
        Case{"+1", false, -1}, Case{" 1", false, -1}, Case{"1x", false, -1}}) {
    int32_t value = -1;
    EXPECT_EQ(ParseDecimal(c.text, value), c.ok) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

// Both limits are exclusive: 701 is wide enough and 700 is not, and a height of 800 is too much.
// 4294968097 is 2^32 + 801, which would pass as 801 if it were cut to 32 bits.
TEST(CommandLine, TableSizesMustBeThoseOfATableWindow) {
  int32_t width = 0;
  int32_t height = 0;
  EXPECT_TRUE(ParseTableSize("701x601", width, height));
  EXPECT_EQ(width, 701);
  EXPECT_EQ(height, 601);
  for (const char* bad :
       {"700x601", "899x800", "800", "800x", "x700", "800X700", "800x700x1", "4294968097x700"}) {
    EXPECT_FALSE(ParseTableSize(bad, width, height)) << bad;
  }
  // Still the width from the good text, so the refused ones left it alone.
  EXPECT_EQ(width, 701);
}

// Seeds go up to 2^64 - 1, past the signed range; the next number, 2^64, must be refused and not
// wrap to 0.
TEST(CommandLine, ArgumentsReadSeedsOfTheWholeRangeAndNumbersInTheirRange) {
  struct Case {
    const char* value;
    bool seedOk;
    bool countOk;  // a number from 1 to 100
  };
  for (const Case& c :
       {Case{"0", true, false}, Case{"1", true, true}, Case{"100", true, true},
        Case{"101", true, false}, Case{"9223372036854775808", true, false},
        Case{"18446744073709551615", true, false}, Case{"18446744073709551616", false, false},
        Case{"-1", false, false}, Case{"7 ", false, false}}) {
    const char* argv[] = {"tool", "--seed", c.value};
    ArgumentReader seedReader(3, argv);
    std::string_view option;
    ASSERT_TRUE(seedReader.Next(option));
    uint64_t seed = 42;
    EXPECT_EQ(seedReader.Seed(seed), c.seedOk) << c.value;
    if (c.seedOk)
      EXPECT_EQ(std::to_string(seed), c.value);
    else
      EXPECT_EQ(seed, 42u) << c.value;  // left as it was, and not taken
    // A taken seed was the last argument, so Next finds nothing; a refused one is still there for
    // Next to return.
    EXPECT_EQ(seedReader.Next(option), !c.seedOk) << c.value;

    // A fresh reader, as the first has moved past the option.
    ArgumentReader countReader(3, argv);
    ASSERT_TRUE(countReader.Next(option));
    int32_t count = -1;
    EXPECT_EQ(countReader.Number(count, 1, 100), c.countOk) << c.value;
  }
  // An option at the end has no value.
  const char* argv[] = {"tool", "--seed"};
  // The count of 2 ends the arguments right after the option, so both reads must fail without
  // moving past the end.
  ArgumentReader reader(2, argv);
  std::string_view option;
  std::string text;
  uint64_t seed = 0;
  ASSERT_TRUE(reader.Next(option));
  EXPECT_EQ(option, "--seed");
  EXPECT_FALSE(reader.Seed(seed));
  EXPECT_FALSE(reader.Text(text));
  EXPECT_FALSE(reader.Next(option));
}

}  // namespace
}  // namespace tallovik
