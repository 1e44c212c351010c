#include "platform/win32/Win32Clock.h"

#include <gtest/gtest.h>

#include <chrono>

namespace tallovik {
namespace {

TEST(Win32Clock, SleepsAndTreatsNegativeWaitsAsNone) {
  Win32Clock clock;
  const auto start = std::chrono::steady_clock::now();
  clock.Sleep(30);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(25));
  // -1 handed to the system as it stands would be INFINITE and never return.
  clock.Sleep(-1);
  clock.Sleep(INT32_MIN);
}

}  // namespace
}  // namespace tallovik
