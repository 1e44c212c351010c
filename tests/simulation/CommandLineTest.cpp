/*
 * Checks which texts the command line parsers accept as numbers and table sizes, and that a
 * refused text leaves the caller's variables alone.
 */
#include "simulation/CommandLine.h"

#include <gtest/gtest.h>

namespace tallovik {
namespace {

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
    // A refused text must leave this -1 in place, which is why the failing cases expect it.
    int32_t value = -1;
    EXPECT_EQ(ParseDecimal(c.text, value), c.ok) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

TEST(CommandLine, TableSizesMustBeThoseOfATableWindow) {
  int32_t width = 0;
  int32_t height = 0;
  EXPECT_TRUE(ParseTableSize("701x601", width, height));
  EXPECT_EQ(width, 701);
  EXPECT_EQ(height, 601);
  // 4294968097 is 2^32 + 801, so a width cut to 32 bits would pass as 801.
  for (const char* bad :
       {"700x601", "899x800", "800", "800x", "x700", "800X700", "800x700x1", "4294968097x700"}) {
    EXPECT_FALSE(ParseTableSize(bad, width, height)) << bad;
  }
  EXPECT_EQ(width, 701);
}

}  // namespace
}  // namespace tallovik
