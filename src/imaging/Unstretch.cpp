#include "imaging/Unstretch.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace tallovik {
namespace {

// Own pixels solved for beyond the target on each side: the physical pixels at the target's
// edge blend in their neighbours, which must be unknowns too.
constexpr int64_t kMargin = 2;

// One physical pixel along an axis: its index in the source and the one or two unknowns it
// blends (First, and First + 1 when Second is not 0).
struct Tap {
  int32_t Source;
  int32_t First;
  double Weight0;
  double Weight1;
};

// The normal equations of one axis, factorised once (a symmetric tridiagonal system, solved by
// elimination down and substitution up) and then solved for every row or column.
class AxisSolver {
 public:
  // Unknowns are own pixels first .. first + count - 1 (from the window's corner); physical
  // pixels sourceStart .. sourceStart + sourceLength - 1.
  bool Build(ScaleRatio scale, int64_t sourceStart, int32_t sourceLength, int64_t first,
             int32_t count) {
    const int64_t n = scale.Numerator;
    const int64_t d = scale.Denominator;
    count_ = count;
    std::vector<double> diagonal(static_cast<size_t>(count), 0.0);
    std::vector<double> off(static_cast<size_t>(count), 0.0);
    for (int32_t s = 0; s < sourceLength; ++s) {
      // u = ((2X + 1) d - n) / 2n own pixels from the corner.
      const int64_t t = (2 * (sourceStart + s) + 1) * d - n;
      const int64_t i = FloorDiv(t, 2 * n);
      const int64_t rest = t - i * 2 * n;
      const int64_t k = i - first;
      const bool blends = rest != 0;
      if (k < 0 || k >= count || (blends && k + 1 >= count))
        continue;  // it shows an own pixel outside the unknowns
      const double w1 = static_cast<double>(rest) / static_cast<double>(2 * n);
      const double w0 = 1.0 - w1;
      taps_.push_back(Tap{s, static_cast<int32_t>(k), w0, w1});
      diagonal[static_cast<size_t>(k)] += w0 * w0;
      if (blends) {
        diagonal[static_cast<size_t>(k + 1)] += w1 * w1;
        off[static_cast<size_t>(k)] += w0 * w1;
      }
    }
    // Elimination: pivot[k] and upper[k] of the factor; a pivot of 0 is an own pixel that no
    // physical pixel shows.
    inversePivot_.assign(static_cast<size_t>(count), 0.0);
    upper_.assign(static_cast<size_t>(count), 0.0);
    for (int32_t k = 0; k < count; ++k) {
      const size_t j = static_cast<size_t>(k);
      const double below = k > 0 ? off[j - 1] * upper_[j - 1] : 0.0;
      const double pivot = diagonal[j] - below;
      if (!(pivot > 1e-9))
        return false;
      inversePivot_[j] = 1.0 / pivot;
      upper_[j] = off[j] / pivot;
    }
    off_ = std::move(off);
    return true;
  }

  // Solves for `width` values side by side: physical pixel s is values[s * width ..], unknown k
  // lands in out[k * width ..]. Elimination and substitution run over whole lines, so a pass
  // over the rows of a picture reads memory in order.
  void Solve(const double* values, size_t width, std::vector<double>& out) const {
    out.assign(static_cast<size_t>(count_) * width, 0.0);
    for (const Tap& tap : taps_) {
      const double* v = values + static_cast<size_t>(tap.Source) * width;
      double* first = out.data() + static_cast<size_t>(tap.First) * width;
      for (size_t i = 0; i < width; ++i)
        first[i] += tap.Weight0 * v[i];
      if (tap.Weight1 != 0.0) {
        double* second = first + width;
        for (size_t i = 0; i < width; ++i)
          second[i] += tap.Weight1 * v[i];
      }
    }
    // L y = b, then U x = y (U has ones on its diagonal and upper_ above it).
    const size_t count = static_cast<size_t>(count_);
    for (size_t j = 0; j < count; ++j) {
      double* line = out.data() + j * width;
      const double off = j > 0 ? off_[j - 1] : 0.0;
      const double* previous = j > 0 ? line - width : line;
      for (size_t i = 0; i < width; ++i)
        line[i] = (line[i] - off * previous[i]) * inversePivot_[j];
    }
    for (size_t j = count - 1; j-- > 0;) {
      double* line = out.data() + j * width;
      const double* next = line + width;
      for (size_t i = 0; i < width; ++i)
        line[i] -= upper_[j] * next[i];
    }
  }

 private:
  int32_t count_ = 0;
  std::vector<Tap> taps_;
  std::vector<double> off_;
  std::vector<double> inversePivot_;
  std::vector<double> upper_;
};

// Nearest, halves to even (the default rounding mode), then clamped: the least-squares picture
// may overshoot a little beside a hard edge.
uint8_t ToByte(double value) {
  if (!(value > 0.0))
    return 0;
  if (value >= 255.0)
    return 255;
  return static_cast<uint8_t>(std::nearbyint(value));
}

}  // namespace

void UnstretchBilinear(const Bitmap& source, ScaleRatio scale, int64_t sourceX, int64_t sourceY,
                       int64_t ownX, int64_t ownY, int32_t targetWidth, int32_t targetHeight,
                       Bitmap& target) {
  const ScaleRatio s = ReducedScale(scale);
  const int64_t columns = targetWidth + 2 * kMargin;
  const int64_t rows = targetHeight + 2 * kMargin;
  AxisSolver across;
  AxisSolver down;
  // Refused: see header.
  if (!IsUsableScale(s) || s.Numerator < s.Denominator || targetWidth <= 0 || targetHeight <= 0 ||
      source.IsEmpty() || columns > source.Width() || rows > source.Height() ||
      !across.Build(s, sourceX, source.Width(), ownX - kMargin, static_cast<int32_t>(columns)) ||
      !down.Build(s, sourceY, source.Height(), ownY - kMargin, static_cast<int32_t>(rows))) {
    target.Reset(0, 0);
    return;
  }
  constexpr size_t kChannels = Bitmap::kBytesPerPixel;
  const size_t sourceLine = static_cast<size_t>(source.Width()) * kChannels;
  const size_t sourceHeight = static_cast<size_t>(source.Height());
  const size_t width = static_cast<size_t>(targetWidth);
  const size_t height = static_cast<size_t>(targetHeight);
  // Down all physical columns at once (every byte of a row side by side) ...
  // (written in full before it is read, so not cleared first)
  const auto values = std::make_unique_for_overwrite<double[]>(sourceHeight * sourceLine);
  for (size_t y = 0; y < sourceHeight; ++y) {
    const uint8_t* row = source.Row(static_cast<int32_t>(y));
    std::copy(row, row + sourceLine, values.get() + y * sourceLine);
  }
  std::vector<double> solved;
  down.Solve(values.get(), sourceLine, solved);
  // ... then, turned so that the target's rows lie side by side, across all of them at once.
  const size_t sourceWidth = static_cast<size_t>(source.Width());
  const size_t turnedLine = height * kChannels;
  const auto turned = std::make_unique_for_overwrite<double[]>(sourceWidth * turnedLine);
  for (size_t y = 0; y < height; ++y) {
    const double* from = solved.data() + (y + kMargin) * sourceLine;
    double* to = turned.get() + y * kChannels;
    for (size_t x = 0; x < sourceWidth; ++x, from += kChannels, to += turnedLine) {
      to[0] = from[0];
      to[1] = from[1];
      to[2] = from[2];
    }
  }
  across.Solve(turned.get(), turnedLine, solved);
  Bitmap result(targetWidth, targetHeight);
  for (size_t y = 0; y < height; ++y) {
    uint8_t* to = result.Row(static_cast<int32_t>(y));
    for (size_t x = 0; x < width; ++x) {
      const double* from = solved.data() + (x + kMargin) * turnedLine + y * kChannels;
      for (size_t c = 0; c < kChannels; ++c)
        to[x * kChannels + c] = ToByte(from[c]);
    }
  }
  target = std::move(result);
}

}  // namespace tallovik
