#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

#include "display/ScaleRatio.h"

namespace tallovik {

// A number typed on a command line: digits only (no sign, no spaces, nothing after), and it must
// fit the type. `value` is left as it was when the text is not such a number.
template <typename Integer>
bool ParseDecimal(std::string_view text, Integer& value) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
    return false;
  Integer parsed{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (error != std::errc{} || end != text.data() + text.size())
    return false;
  value = parsed;
  return true;
}

// "WIDTHxHEIGHT" of a table window (701..899 x 601..799); false for anything else.
bool ParseTableSize(std::string_view text, int32_t& width, int32_t& height);

// --scale PERCENT, the same in every tool that takes it: the table as a display at 100 .. 250 %
// shows it. What the tools' usage texts say of it (at their 18-column indent), and what they
// say when its value is wrong.
inline constexpr int32_t kMinScalePercent = 100;
inline constexpr int32_t kMaxScalePercent = 250;
std::string ScaleOptionHelp();
inline constexpr const char* kScaleOptionError = "--scale needs a percentage from 100 to 250";

// What a seed may be, for the tools' messages: every seed a game can have.
constexpr const char* kSeedRange = "a whole number from 0 to 18446744073709551615";

// Walks a tool's command line: each option's value is the argument after it. Every reader of a
// value moves past it when it is there and well formed, and leaves `value` as it was otherwise,
// so a tool can say which option was wrong.
class ArgumentReader {
 public:
  ArgumentReader(int argc, const char* const* argv) : argc_(argc), argv_(argv) {}

  // The next argument; false once all are read.
  bool Next(std::string_view& argument) {
    if (next_ >= argc_)
      return false;
    argument = argv_[next_++];
    return true;
  }
  // The argument after the option just read, as text, a seed or a whole number in a range.
  bool Text(std::string& value) {
    if (next_ >= argc_)
      return false;
    value = argv_[next_++];
    return true;
  }
  bool Seed(uint64_t& seed) { return Number(seed, uint64_t{0}, UINT64_MAX); }
  template <typename Integer>
  bool Number(Integer& value, Integer low, Integer high) {
    Integer parsed{};
    if (next_ >= argc_ || !ParseDecimal(argv_[next_], parsed) || parsed < low || parsed > high)
      return false;
    ++next_;
    value = parsed;
    return true;
  }
  // --scale's value: a percentage from kMinScalePercent to kMaxScalePercent, as the ratio a
  // display at it stretches by.
  bool Scale(ScaleRatio& scale) {
    int32_t percent = 0;
    if (!Number(percent, kMinScalePercent, kMaxScalePercent))
      return false;
    scale = ScaleFromPercent(percent);
    return true;
  }
  bool TableSize(int32_t& width, int32_t& height) {
    if (next_ >= argc_ || !ParseTableSize(argv_[next_], width, height))
      return false;
    ++next_;
    return true;
  }

 private:
  int argc_;
  const char* const* argv_;
  int next_ = 1;  // argv[0] is the program
};

}  // namespace tallovik
