#pragma once

#include <charconv>
#include <cstdint>
#include <string_view>
#include <system_error>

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

}  // namespace tallovik
