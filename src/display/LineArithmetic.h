#pragma once

#include <cstddef>

namespace tallovik {

// Arithmetic on whole lines of levels, shared by the display's stretch and its inverse. Each runs
// in blocks of eight over lines that do not overlap, which the compiler turns into vector
// instructions at any optimisation level that vectorises at all. Each is always inlined, so that
// a caller compiled for wide vectors (see VectorWidth.h) runs it in them.
inline constexpr size_t kLineBlock = 8;

// out[i] = weight * in[i]
template <typename Level>
[[gnu::always_inline]] inline void ScaleLine(Level* __restrict out, const Level* __restrict in,
                                             Level weight, size_t count) {
  size_t i = 0;
  for (; i + kLineBlock <= count; i += kLineBlock) {
    for (size_t j = 0; j < kLineBlock; ++j)
      out[i + j] = weight * in[i + j];
  }
  for (; i < count; ++i)
    out[i] = weight * in[i];
}

// out[i] += weight * in[i]
template <typename Level>
[[gnu::always_inline]] inline void AddScaledLine(Level* __restrict out, const Level* __restrict in,
                                                 Level weight, size_t count) {
  size_t i = 0;
  for (; i + kLineBlock <= count; i += kLineBlock) {
    for (size_t j = 0; j < kLineBlock; ++j)
      out[i + j] += weight * in[i + j];
  }
  for (; i < count; ++i)
    out[i] += weight * in[i];
}

// line[i] *= factor
template <typename Level>
[[gnu::always_inline]] inline void MultiplyLine(Level* __restrict line, Level factor,
                                                size_t count) {
  size_t i = 0;
  for (; i + kLineBlock <= count; i += kLineBlock) {
    for (size_t j = 0; j < kLineBlock; ++j)
      line[i + j] *= factor;
  }
  for (; i < count; ++i)
    line[i] *= factor;
}

}  // namespace tallovik
