#include "readback/NearestOrigins.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace tallovik {
namespace {

// A screen pixel's centre within this many screen pixels of an own pixel's edge lies on it, to
// the last bits of the arithmetic: a display may take either own pixel there.
constexpr double kBreakWidth = 1e-9;
// A run of origins no longer than this is a break alone (widened by kBreakWidth either way).
constexpr double kMinRunLength = 1e-6;
// Two runs of origins this close in length are as long as each other.
constexpr double kSameLength = 1e-6;

bool SamePixel(const uint8_t* a, const uint8_t* b) {
  return std::memcmp(a, b, Bitmap::kBytesPerPixel) == 0;
}

}  // namespace

void NearestOrigins::MarkChanges(const Bitmap& capture, Along along) {
  const bool rows = along == Along::kRows;
  const int32_t length = rows ? capture.Width() : capture.Height();
  changes_.assign(static_cast<size_t>(std::max(length, 0)), 0);
  if (capture.IsEmpty())
    return;
  if (!rows) {
    // A row that differs anywhere from the one above: some column changes there.
    const size_t bytes = static_cast<size_t>(capture.RowStrideInBytes());
    for (int32_t y = 1; y < length; ++y)
      changes_[static_cast<size_t>(y)] =
          std::memcmp(capture.Row(y), capture.Row(y - 1), bytes) != 0;
    return;
  }
  for (int32_t y = 0; y < capture.Height(); ++y) {
    const uint8_t* row = capture.Row(y);
    for (int32_t x = 1; x < length; ++x) {
      const uint8_t* pixel = row + static_cast<size_t>(x) * Bitmap::kBytesPerPixel;
      if (!SamePixel(pixel, pixel - Bitmap::kBytesPerPixel))
        changes_[static_cast<size_t>(x)] = 1;
    }
  }
}

void NearestOrigins::FitChanges(const AxisSpan& span, ScaleRatio ratio, double from, double to) {
  const double r = static_cast<double>(ratio.Numerator) / ratio.Denominator;
  fitting_.assign(1, Run{from, to});
  for (size_t x = 0; x < changes_.size() && !fitting_.empty(); ++x) {
    if (changes_[x] == 0)
      continue;
    // Captured pixels s - 1 and s differ: own pixels k - 1 and k meet between their centres,
    // s - 1/2 < origin + k r <= s + 1/2 (either end for a display whose ties fall either way).
    // Only a pair on the window says so: beyond its edges a display repeats the end pixels.
    const int64_t s = span.SourceStart + static_cast<int64_t>(x);
    if (s < 1 || s >= span.ShownLength)
      continue;
    const double centre = static_cast<double>(s);
    const double firstK = std::ceil((centre - 0.5 - to - kBreakWidth) / r);
    const double lastK = std::floor((centre + 0.5 - from + kBreakWidth) / r);
    allowed_.clear();
    // From the largest k down: the origins they allow run from left to right.
    for (double k = std::min(lastK, static_cast<double>(span.OwnLength - 1));
         k >= std::max(firstK, 1.0); k -= 1.0) {
      allowed_.push_back(
          Run{centre - 0.5 - k * r - kBreakWidth, centre + 0.5 - k * r + kBreakWidth});
    }
    // What still fits and this change allows too: both lists run left to right, disjoint.
    next_.clear();
    size_t a = 0;
    size_t b = 0;
    while (a < fitting_.size() && b < allowed_.size()) {
      const double lo = std::max(fitting_[a].From, allowed_[b].From);
      const double hi = std::min(fitting_[a].To, allowed_[b].To);
      if (lo <= hi)
        next_.push_back(Run{lo, hi});
      if (fitting_[a].To < allowed_[b].To)
        ++a;
      else
        ++b;
    }
    fitting_.swap(next_);
  }
}

std::optional<DisplayMapping> NearestOrigins::Find(const Bitmap& capture, Along along,
                                                   const AxisSpan& span, ScaleRatio scale,
                                                   const std::optional<DisplayMapping>& kept) {
  if (span.OwnLength <= 0 || span.ShownLength <= 0)
    return std::nullopt;
  MarkChanges(capture, along);
  if (std::find(changes_.begin(), changes_.end(), uint8_t{1}) == changes_.end())
    return std::nullopt;  // flat: every origin fits
  const std::array<DisplayMapping, 2> ratios{NominalMapping(scale),
                                             FillingMapping(span.OwnLength, span.ShownLength)};
  std::optional<DisplayMapping> best;
  double bestLength = -1.0;
  for (size_t i = 0; i < ratios.size(); ++i) {
    const ScaleRatio ratio = ratios[i].Ratio;
    if (!IsUsableMapping(ratios[i]) || (i > 0 && ratio == ratios[0].Ratio))
      continue;
    const double ownPixel = static_cast<double>(ratio.Numerator) / ratio.Denominator;
    FitChanges(span, ratio, 1.0 - ownPixel, 1.0);
    for (const Run& run : fitting_) {
      if (kept && kept->Ratio == ratio && kept->Origin >= run.From && kept->Origin <= run.To)
        return kept;
      const double length = run.To - run.From;
      const double middle = 0.5 * (run.From + run.To);
      // The longest run; of runs as long, the one nearest own pixel 0 at the window's edge.
      const bool longer = length > bestLength + kSameLength;
      const bool asLong = std::abs(length - bestLength) <= kSameLength;
      if (longer || (asLong && std::abs(middle) < std::abs(best->Origin))) {
        best = DisplayMapping{middle, ratio};
        bestLength = length;
      }
    }
  }
  // Origins on a break alone say nothing: at the nominal ratio every break fits any picture's
  // changes, its tie free to change from either neighbour.
  if (bestLength <= kMinRunLength)
    return std::nullopt;
  return best;
}

}  // namespace tallovik
