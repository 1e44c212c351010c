#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace tallovik::fuzz {

// Reads a fuzzer's bytes as the values a harness needs, front to back. Past the end every read
// gives 0 (or the low end of its range), so any input, however short, is a complete run.
class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool Empty() const { return offset_ >= size_; }
  size_t Remaining() const { return size_ - offset_; }
  const uint8_t* Position() const { return data_ + offset_; }
  void Skip(size_t count) { offset_ += std::min(count, Remaining()); }

  uint8_t Byte() { return Empty() ? 0 : data_[offset_++]; }
  bool Bool() { return (Byte() & 1) != 0; }
  uint32_t Uint32() {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
      value = (value << 8) | Byte();
    return value;
  }
  int32_t Int32() { return static_cast<int32_t>(Uint32()); }
  // A value in lo..hi, bounds included (lo <= hi).
  int32_t Range(int32_t lo, int32_t hi) {
    const uint64_t span = static_cast<uint64_t>(int64_t{hi} - lo) + 1;
    const uint64_t raw = span <= 256     ? Byte()
                         : span <= 65536 ? static_cast<uint64_t>(Byte() << 8 | Byte())
                                         : Uint32();
    return static_cast<int32_t>(int64_t{lo} + static_cast<int64_t>(raw % span));
  }
  // A coordinate meant to probe a routine's checks: mostly near 0..limit, sometimes far outside,
  // sometimes an extreme of the 32-bit range.
  int32_t Coordinate(int32_t limit) {
    switch (Byte() % 8) {
      case 0:
        return std::numeric_limits<int32_t>::min() + Range(0, 2);
      case 1:
        return std::numeric_limits<int32_t>::max() - Range(0, 2);
      case 2:
        return Int32();
      case 3:
        return Range(-40, 40);
      case 4:
        return limit + Range(-40, 40);
      default:
        return Range(-2, limit + 2);
    }
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t offset_ = 0;
};

}  // namespace tallovik::fuzz
