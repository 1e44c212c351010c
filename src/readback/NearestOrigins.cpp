#include "readback/NearestOrigins.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <utility>

namespace tallovik {
namespace {

// A screen pixel's centre within this many screen pixels of an own pixel's edge lies on it, to
// the last bits of the arithmetic: a display may take either own pixel there.
constexpr double kBreakWidth = 1e-9;
// A run of origins no longer than this is a break (widened by kBreakWidth either way).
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
  lone_.assign(changes_.size(), 0);
  if (capture.IsEmpty())
    return;
  // Pixel x of line `line`: a row of the capture, or a column.
  const auto at = [&](int32_t line, int32_t x) {
    return rows ? capture.Row(line) + static_cast<size_t>(x) * Bitmap::kBytesPerPixel
                : capture.Row(x) + static_cast<size_t>(line) * Bitmap::kBytesPerPixel;
  };
  const int32_t lines = rows ? capture.Height() : capture.Width();
  for (int32_t line = 0; line < lines; ++line) {
    bool changed = false;  // from pixel x - 2 to x - 1
    for (int32_t x = 1; x < length; ++x) {
      const bool changes = !SamePixel(at(line, x), at(line, x - 1));
      if (changes)
        changes_[static_cast<size_t>(x)] = 1;
      if (changes && changed)
        lone_[static_cast<size_t>(x - 1)] = 1;
      changed = changes;
    }
  }
}

bool NearestOrigins::FitsOnBreak(const AxisSpan& span, ScaleRatio ratio, double origin) const {
  // On a break, each captured pixel whose centre lies on an own pixel's edge shows one of the two
  // own pixels, as its neighbours either side do: it cannot differ from both of them.
  for (size_t x = 0; x < lone_.size(); ++x) {
    if (lone_[x] == 0)
      continue;
    const double s = static_cast<double>(span.SourceStart + static_cast<int64_t>(x));
    const double u = (s + 0.5 - origin) * ratio.Denominator / ratio.Numerator;
    if (std::abs(u - std::nearbyint(u)) <= kBreakWidth)
      return false;
  }
  return true;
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
  // Where no run off the breaks fits: the breaks that fit, and whether `kept` is one of them.
  std::optional<DisplayMapping> bestBreak;
  bool keptBreak = false;
  for (size_t i = 0; i < ratios.size(); ++i) {
    const ScaleRatio ratio = ratios[i].Ratio;
    if (!IsUsableMapping(ratios[i]) || (i > 0 && ratio == ratios[0].Ratio))
      continue;
    const double ownPixel = static_cast<double>(ratio.Numerator) / ratio.Denominator;
    FitChanges(span, ratio, 1.0 - ownPixel, 1.0);
    for (const Run& run : fitting_) {
      const bool holdsKept =
          kept && kept->Ratio == ratio && kept->Origin >= run.From && kept->Origin <= run.To;
      const double length = run.To - run.From;
      const double middle = 0.5 * (run.From + run.To);
      if (length <= kMinRunLength) {
        if (!FitsOnBreak(span, ratio, middle))
          continue;
        keptBreak = keptBreak || holdsKept;
        // Of breaks that fit alike, one right of the window's rectangle (a compositor at an
        // unrounded position whose rectangle is the rounded-down one), nearest its edge.
        const auto rank = [](double origin) {
          return std::pair(origin < 0.0 || origin >= 1.0, std::abs(origin));
        };
        if (!bestBreak || rank(middle) < rank(bestBreak->Origin))
          bestBreak = DisplayMapping{middle, ratio};
        continue;
      }
      if (holdsKept)
        return kept;
      // The longest run; of runs as long, the one nearest own pixel 0 at the window's edge.
      const bool longer = length > bestLength + kSameLength;
      const bool asLong = std::abs(length - bestLength) <= kSameLength;
      if (longer || (asLong && std::abs(middle) < std::abs(best->Origin))) {
        best = DisplayMapping{middle, ratio};
        bestLength = length;
      }
    }
  }
  if (best)
    return best;
  return keptBreak ? kept : bestBreak;
}

}  // namespace tallovik
