/*
 * Checks the text form of a recording line in both directions. A good line goes through
 * ParseLogLine into a LogEntry and through FormatLogLine back to the same text; a bad one is
 * refused with an error that says what is wrong. Lines are read one at a time, each into a fresh
 * entry.
 */
#include "recording/RecordingLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallovik {
namespace {

TEST(RecordingLog, EveryLineReadsBackAsWritten) {
  // The large values are the ends of their types: 18446744073709551615 is the greatest unsigned
  // 64-bit number, and the rectangle bounds reach both ends of int32. A time of 9000000000 needs
  // more than 32 bits.
  const std::vector<std::string> lines = {
      "0 1 tick",
      "150 2 screen-width = 1920",
      "150 2 screen-height = 1080",
      "150 1 window-at -5 540 = 18446744073709551615",
      "150 1 is-window 256 = 0",
      "150 1 visible 256 = 1",
      "150 1 window-rect 256 = -2147483648 190 2147483647 890",
      "150 1 window-rect 256 = none",
      "150 1 window-scale 256 = 3 2",
      "150 1 window-scale 256 = -1 0",
      "150 1 top-windows = 260 18446744073709551615 256",
      "150 1 top-windows =",
      "150 1 capture 656 729 1328 880 = 000001.png table 560 190 1360 890",
      "150 1 capture 656 729 1328 880 = refused table 0 0 0 0",
      "350 1 sleep 200",
      "400 0 restart",
      "9000000000 0 stop size-cap",
  };
  for (const std::string& line : lines) {
    LogEntry entry;
    std::string error;
    // Formatting makes sense only for an entry that was read, so a failure ends the test here.
    ASSERT_TRUE(ParseLogLine(line, entry, error)) << line << ": " << error;
    EXPECT_EQ(FormatLogLine(entry), line);
  }
}

TEST(RecordingLog, BadLinesSayWhatIsWrong) {
  struct Case {
    const char* Line;
    const char* Says;
  };
  // Timer 0 is in range but stands on lines outside a tick, such as restart and stop, so a tick
  // with timer 0 is refused by a rule of its own.
  const std::vector<Case> cases = {
      {"", "missing time"},
      {"-1 1 tick", "never negative"},
      {"5 3 tick", "the timer is 0, 1 or 2"},
      {"5 0 tick", "a tick names its timer"},
      {"5 1 jump", "unknown request 'jump'"},
      {"5 1 window-at 1", "missing y"},
      {"5 1 window-at 1 2 3 = 4", "expected '='"},
      {"5 1 is-window 7 = 2", "a flag is 0 or 1"},
      {"5 1 window-at 99999999999 2 = 4", "'99999999999' is not a valid x"},
      {"5 1 window-rect 7 = 1 2 3", "missing rectangle bound"},
      {"5 1 window-scale 7 = 3", "missing scale term"},
      {"5 1 top-windows = 4 x", "'x' is not a valid window handle"},
      {"5 1 top-windows 4 = 5", "expected '='"},
      {"5 1 capture 1 2 3 4 = ../up.png table 0 0 0 0", "not a picture name of this folder"},
      {"5 1 capture 1 2 3 4 = a/b.png table 0 0 0 0", "not a picture name of this folder"},
      {"5 1 capture 1 2 3 4 = ..png table 0 0 0 0", "not a picture name of this folder"},
      {"5 1 capture 1 2 3 4 = 1.png", "expected 'table'"},
      {"5 1 sleep 100 extra", "more than the line's request and answer"},
  };
  for (const Case& c : cases) {
    LogEntry entry;
    std::string error;
    EXPECT_FALSE(ParseLogLine(c.Line, entry, error)) << c.Line;
    EXPECT_NE(error.find(c.Says), std::string::npos) << c.Line << " -> " << error;
  }
}

}  // namespace
}  // namespace tallovik
