#pragma once

#include <cstdint>

namespace tallovik {

// SplitMix64: a tiny generator whose output is the same from a seed on every platform (the
// standard library's distributions are not), so a seed names one game, one roughening and one
// set of faults everywhere.
class SeededRandom {
 public:
  explicit SeededRandom(uint64_t seed) : state_(seed) {}

  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0 .. n - 1 (n > 0), without the bias of a plain remainder.
  int32_t Below(int32_t n) {
    const uint64_t range = static_cast<uint64_t>(n);
    const uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    uint64_t value = Next();
    while (value >= limit)
      value = Next();
    return static_cast<int32_t>(value % range);
  }
  int32_t Between(int32_t low, int32_t high) { return low + Below(high - low + 1); }
  bool Percent(int32_t percent) { return Below(100) < percent; }
  bool OneIn(int32_t n) { return Below(n) == 0; }

 private:
  uint64_t state_;
};

}  // namespace tallovik
