#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "imaging/Bitmap.h"

namespace tallovik {

// The start of each row of a span of a bitmap's rows, looked up once so that a scan reads bytes
// directly. The table keeps its memory from fill to fill: a caller that keeps one (the tracker
// keeps one for all its scans) allocates nothing once it has held the tallest span.
class RowTable {
 public:
  // Rows first..last of `bitmap`, which the caller has clipped to the bitmap; none when
  // last < first.
  void Fill(const Bitmap& bitmap, int32_t first, int32_t last) {
    starts_.clear();
    for (int32_t y = first; y <= last; ++y)
      starts_.push_back(bitmap.Row(y));
  }

  const uint8_t* operator[](size_t i) const { return starts_[i]; }
  size_t Size() const { return starts_.size(); }
  auto begin() const { return starts_.begin(); }
  auto end() const { return starts_.end(); }

 private:
  std::vector<const uint8_t*> starts_;
};

}  // namespace tallovik
