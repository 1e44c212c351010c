#pragma once

#include <cmath>
#include <numbers>

namespace tallovik {

// The weight a cubic convolution filter gives a pixel `x` pixels from the sample point (Keys'
// kernel; a = -1/2 is Catmull-Rom, a = -3/4 a sharper bicubic). Zero from 2 on.
inline double CubicWeight(double x, double a) {
  x = std::abs(x);
  if (x < 1.0)
    return ((a + 2.0) * x - (a + 3.0)) * x * x + 1.0;
  if (x < 2.0)
    return ((a * x - 5.0 * a) * x + 8.0 * a) * x - 4.0 * a;
  return 0.0;
}

// The three-lobed Lanczos window: sinc(x) sinc(x / 3), zero from 3 on.
inline double Lanczos3Weight(double x) {
  const auto sinc = [](double t) {
    return t == 0.0 ? 1.0 : std::sin(std::numbers::pi * t) / (std::numbers::pi * t);
  };
  return std::abs(x) < 3.0 ? sinc(x) * sinc(x / 3.0) : 0.0;
}

}  // namespace tallovik
