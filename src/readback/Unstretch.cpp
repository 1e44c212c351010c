#include "readback/Unstretch.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <utility>

#include "display/DisplayBlend.h"
#include "display/LineArithmetic.h"

namespace tallovik {
namespace {

constexpr size_t kChannels = Bitmap::kBytesPerPixel;

// Added to every diagonal entry of the normal matrix: too small to move a solution by a
// thousandth of a level, enough to keep the factorisation from dividing by a rounding error.
constexpr double kRidge = 1e-9;

// Nearest, halves to even (the default rounding mode), then clamped: the least-squares picture
// may overshoot a little beside a hard edge.
[[gnu::always_inline]] inline uint8_t ToByte(double value) {
  if (!(value > 0.0))
    return 0;
  if (value >= 255.0)
    return 255;
  return static_cast<uint8_t>(std::nearbyint(value));
}

// Solve rounds that take the display's clamp out again (see ReleaseClippedValues). The rounds
// stop once the own pixels wanted keep their values to half a level from one round to the next.
// The fewer screen pixels fall on an own pixel, the more rounds that takes: at 150 % two to five,
// at 110-125 % mostly up to nine, and for a few strips at 125 % (under bicubic, beside a red or
// anti-aliased glyph) up to 21. The bound is well above that, and only a strip that has not
// settled reaches it. (The own pixels solved beyond the wanted ones, which the capture barely
// reaches, never settle; they are not waited for.)
constexpr int32_t kMaxClipRounds = 32;
constexpr float kSettled = 0.5F;
// The rows the filter is judged by take fewer: only which filter fits best matters there.
constexpr int32_t kResidualClipRounds = 3;

// Where a clamped value leaves the own picture open, the likelier one is taken: near paper white
// or ink black, the extreme itself (a picture of paper and ink is mostly one or the other, and
// the overshoot that got clamped came from such a hard edge). Each byte alone here; whole pixels
// in SnapCorners.
constexpr float kSnapReach = 40.0F;
[[gnu::always_inline]] inline float SnapToExtremes(float value) {
  return value >= 255.0F - kSnapReach ? 255.0F : (value <= kSnapReach ? 0.0F : value);
}

// SnapToExtremes of every value, in blocks of kLineBlock (which the compiler vectorises).
[[gnu::always_inline]] inline void SnapLines(const float* __restrict values,
                                             float* __restrict snapped, size_t count) {
  size_t i = 0;
  for (; i + kLineBlock <= count; i += kLineBlock) {
    for (size_t j = 0; j < kLineBlock; ++j)
      snapped[i + j] = SnapToExtremes(values[i + j]);
  }
  for (; i < count; ++i)
    snapped[i] = SnapToExtremes(values[i]);
}

TALLOVIK_WIDE_VECTORS void SnapLinesWide(const float* values, float* snapped, size_t count) {
  SnapLines(values, snapped, count);
}

void SnapAll(VectorWidth vectors, const float* values, float* snapped, size_t count) {
  if (vectors == VectorWidth::kWide)
    SnapLinesWide(values, snapped, count);
  else
    SnapLines(values, snapped, count);
}

// Pixel by pixel (three levels side by side): a pixel whose every byte lies within reach of 0 or
// 255 is taken for that corner of the colour cube (paper white, ink black, a pure red such as
// (220, 0, 0)); any other pixel (a red ink of (210, 16, 24), a felt, an anti-aliased rim) is left
// as solved, and `open` says which were: 1 for each of their values, 0 for the others.
[[gnu::always_inline]] inline bool NearExtreme(float value) {
  return value >= 255.0F - kSnapReach || value <= kSnapReach;
}
void SnapCorners(const float* __restrict values, float* __restrict snapped, float* __restrict open,
                 size_t count) {
  for (size_t i = 0; i + kChannels <= count; i += kChannels) {
    const float red = values[i];
    const float green = values[i + 1];
    const float blue = values[i + 2];
    // Without a branch on each byte: a pixel is a corner or not as a whole.
    const bool corner = NearExtreme(red) & NearExtreme(green) & NearExtreme(blue);
    snapped[i] = corner ? SnapToExtremes(red) : red;
    snapped[i + 1] = corner ? SnapToExtremes(green) : green;
    snapped[i + 2] = corner ? SnapToExtremes(blue) : blue;
    const float left = corner ? 0.0F : 1.0F;
    open[i] = left;
    open[i + 1] = left;
    open[i + 2] = left;
  }
}

// Whether the clamp rounds snap whole pixels (SnapCorners) rather than each byte alone
// (SnapToExtremes). Below 150 % a glyph's stroke of two own pixels shows in fewer than three
// screen pixels beside a clamped edge on either side, and the clamp may take all of them: a
// coloured ink's bytes near 0 are then decided by the snap alone. Byte by byte, a red ink of
// (210, 16, 24) became (210, 0, 0) there, and the paper beside its strokes came back 5 to 10
// levels short of white in green and blue, which the glyph trim takes for ink. From 150 % on
// enough of such a stroke shows unclamped that the byte-wise snap reads those tables too, and it
// is the safer one there: it settles in two or three rounds where the pixel-wise one takes five
// to eleven beside red ink, and it pins every byte near an extreme. Left as solved at 200 %, a
// red ink's blue drifted and pulled the blue of the paper beside it down until that paper was
// taken for yellow.
bool SnapsWholePixels(ScaleRatio scale) {
  return 2 * static_cast<int64_t>(scale.Numerator) < 3 * static_cast<int64_t>(scale.Denominator);
}

// snapped = values + pull * (snapped - values): the picture only `pull` of the way to its snap.
void EaseTowards(const float* __restrict values, float pull, float* __restrict snapped,
                 size_t count) {
  for (size_t i = 0; i < count; ++i)
    snapped[i] = values[i] + pull * (snapped[i] - values[i]);
}

// Once the rounds have settled, a few more, in which the picture restretched for the clamped
// values lies only `Pull` of the way from the solution to its snap. Settled at the full pull, the
// solution fits the clamped values (released to the snapped picture) as closely as the captured
// ones, and where the snap is wrong the captured values lose: an anti-aliased rim of (252, 235,
// 235) within the snap's reach of white is taken for white, and the solution misses the captured
// pixels beside it by up to 14 levels, so that the rim comes back white and the glyph trim cuts
// the glyph a column short. With the pull eased the captured values outweigh the snap where the
// two disagree, and the snap still decides what the capture leaves open. The rounds are few: run
// to the end, they read no more tables and cost a fifth more a deal, and where the snap no longer
// holds them, the values the capture barely determines drift (at 150 %, a red ink's blue, and
// with it the paper beside it).
struct EasedRounds {
  int32_t Count = 0;
  float Pull = 1.0F;
};

// Below 150 % the capture leaves more of the picture open (see SnapsWholePixels): two rounds at
// 0.6, since eased further, paper that the capture barely determines drifts off white (a paper
// pixel in a glyph's corner came back 248 at 125 %). From 150 % on the capture holds the picture:
// one round released from the solution itself lets back as many rims as two at a pull of 0.2 (on
// a ring of anti-aliased ink, a quarter to a half fewer come back white than at 0.6, with no paper
// lost), at half the cost.
EasedRounds EasedRoundsAt(ScaleRatio scale) {
  return SnapsWholePixels(scale) ? EasedRounds{2, 0.6F} : EasedRounds{1, 0.0F};
}

// The captured bytes as the levels the solve takes, in blocks of one vector of bytes (which the
// compiler vectorises).
[[gnu::always_inline]] inline void ToLevelsIn(const uint8_t* __restrict bytes,
                                              float* __restrict levels, size_t count) {
  constexpr size_t kBytesBlock = 16;
  size_t i = 0;
  for (; i + kBytesBlock <= count; i += kBytesBlock) {
    for (size_t j = 0; j < kBytesBlock; ++j)
      levels[i + j] = bytes[i + j];
  }
  for (; i < count; ++i)
    levels[i] = bytes[i];
}

TALLOVIK_WIDE_VECTORS void ToLevelsWide(const uint8_t* bytes, float* levels, size_t count) {
  ToLevelsIn(bytes, levels, count);
}

void ToLevels(VectorWidth vectors, const uint8_t* bytes, float* levels, size_t count) {
  if (vectors == VectorWidth::kWide)
    ToLevelsWide(bytes, levels, count);
  else
    ToLevelsIn(bytes, levels, count);
}

// The solved own pixels as bytes: the own pixel `firstColumn` + x, `firstRow` + y of `own` (its
// columns `columnLength` values apart, each own row's three side by side) becomes pixel (x, y) of
// `target`. In the wide vectors the rounding runs in them too.
[[gnu::always_inline]] inline void ToBytesIn(const float* own, size_t columnLength,
                                             size_t firstColumn, size_t firstRow, Bitmap& target) {
  for (size_t y = 0; y < static_cast<size_t>(target.Height()); ++y) {
    uint8_t* to = target.Row(static_cast<int32_t>(y));
    for (size_t x = 0; x < static_cast<size_t>(target.Width()); ++x) {
      const float* from = own + (x + firstColumn) * columnLength + (y + firstRow) * kChannels;
      for (size_t c = 0; c < kChannels; ++c)
        to[x * kChannels + c] = ToByte(from[c]);
    }
  }
}

TALLOVIK_WIDE_VECTORS void ToBytesWide(const float* own, size_t columnLength, size_t firstColumn,
                                       size_t firstRow, Bitmap& target) {
  ToBytesIn(own, columnLength, firstColumn, firstRow, target);
}

void ToBytes(VectorWidth vectors, const float* own, size_t columnLength, size_t firstColumn,
             size_t firstRow, Bitmap& target) {
  if (vectors == VectorWidth::kWide)
    ToBytesWide(own, columnLength, firstColumn, firstRow, target);
  else
    ToBytesIn(own, columnLength, firstColumn, firstRow, target);
}

// Whether the display's clamp explains why a restretched value differs from the captured one: a
// captured 255 that the solution exceeds, or a 0 that it undershoots.
[[gnu::always_inline]] inline bool ClampExplains(float observed, float restretched) {
  return (observed >= 255.0F && restretched > 255.0F) || (observed <= 0.0F && restretched < 0.0F);
}

// How far each restretched value lies from the captured one, squared; 0 where the clamp explains
// the difference.
[[gnu::always_inline]] inline double SquaredMisfit(float observed, float restretched) {
  const double difference = static_cast<double>(restretched) - static_cast<double>(observed);
  return ClampExplains(observed, restretched) ? 0.0 : difference * difference;
}

// SquaredMisfit of whole lines, without a branch, so that it vectorises: every comparison made and
// the results combined bit by bit, and the square kept by a factor of 1 or dropped by one of 0
// (a square is finite and not negative, so the product is the square or 0 exactly).
[[gnu::always_inline]] inline void SquaredMisfitLines(const float* __restrict observed,
                                                      const float* __restrict restretched,
                                                      double* __restrict squares, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const float seen = observed[i];
    const float made = restretched[i];
    const double difference = static_cast<double>(made) - static_cast<double>(seen);
    const bool clamped = ((seen >= 255.0F) & (made > 255.0F)) | ((seen <= 0.0F) & (made < 0.0F));
    const double kept = clamped ? 0.0 : 1.0;
    squares[i] = (difference * difference) * kept;
  }
}

TALLOVIK_WIDE_VECTORS void SquaredMisfitLinesWide(const float* observed, const float* restretched,
                                                  double* squares, size_t count) {
  SquaredMisfitLines(observed, restretched, squares, count);
}

void SquaredMisfits(VectorWidth vectors, const float* observed, const float* restretched,
                    double* squares, size_t count) {
  if (vectors == VectorWidth::kWide)
    SquaredMisfitLinesWide(observed, restretched, squares, count);
  else
    SquaredMisfitLines(observed, restretched, squares, count);
}

// Turns lines of `count` rows x `width` pixels so that the rows lie side by side along each
// pixel: in[row][pixel][channel] -> out[pixel][row][channel]; TurnBack is the reverse.
void Turn(const float* in, size_t count, size_t width, float* out) {
  const size_t outLine = count * kChannels;
  for (size_t row = 0; row < count; ++row) {
    const float* from = in + row * width * kChannels;
    float* to = out + row * kChannels;
    for (size_t x = 0; x < width; ++x, from += kChannels, to += outLine) {
      to[0] = from[0];
      to[1] = from[1];
      to[2] = from[2];
    }
  }
}

void TurnBack(const float* in, size_t count, size_t width, float* out) {
  const size_t inLine = count * kChannels;
  for (size_t row = 0; row < count; ++row) {
    float* to = out + row * width * kChannels;
    const float* from = in + row * kChannels;
    for (size_t x = 0; x < width; ++x, to += kChannels, from += inLine) {
      to[0] = from[0];
      to[1] = from[1];
      to[2] = from[2];
    }
  }
}

// What the solve takes for a captured value: the restretched one where the display clamped it
// and the solution lies beyond.
[[gnu::always_inline]] inline float Released(float observed, float restretched) {
  return ClampExplains(observed, restretched) ? restretched : observed;
}

// A sharpening filter overshoots beside a hard edge, and the display clamps what it shows to
// 0..255: a captured 255 stands for "255 or more", a 0 for "0 or less". Where the restretched
// solution lies beyond such a value, the value the solve takes becomes the restretched one, so
// that the clamp no longer pulls the solution; elsewhere it stays the captured value. True when
// a value moved by half a level or more (another round is worth it). Without a branch, in blocks
// of kLineBlock, so that it vectorises.
[[gnu::always_inline]] inline bool ReleaseLines(const float* __restrict observed,
                                                const float* __restrict restretched,
                                                float* __restrict values, size_t count) {
  uint32_t moved = 0;
  size_t i = 0;
  for (; i + kLineBlock <= count; i += kLineBlock) {
    for (size_t j = i; j < i + kLineBlock; ++j) {
      const float wanted = Released(observed[j], restretched[j]);
      moved |= static_cast<uint32_t>(std::abs(wanted - values[j]) >= 0.5F);
      values[j] = wanted;
    }
  }
  for (; i < count; ++i) {
    const float wanted = Released(observed[i], restretched[i]);
    moved |= static_cast<uint32_t>(std::abs(wanted - values[i]) >= 0.5F);
    values[i] = wanted;
  }
  return moved != 0;
}

TALLOVIK_WIDE_VECTORS bool ReleaseLinesWide(const float* observed, const float* restretched,
                                            float* values, size_t count) {
  return ReleaseLines(observed, restretched, values, count);
}

bool ReleaseClippedValues(VectorWidth vectors, const std::vector<float>& observed,
                          const std::vector<float>& restretched, std::vector<float>& values) {
  if (vectors == VectorWidth::kWide)
    return ReleaseLinesWide(observed.data(), restretched.data(), values.data(), values.size());
  return ReleaseLines(observed.data(), restretched.data(), values.data(), values.size());
}

}  // namespace

DisplayMapping UsualMapping(DisplayScaler scaler, ScaleRatio scale, int32_t ownLength,
                            int32_t shownLength) {
  return scaler == DisplayScaler::kBilinearCorners ? CornersMapping(ownLength, shownLength)
                                                   : NominalMapping(scale);
}

DisplayModel UsualModel(DisplayScaler scaler, const StretchedBand& band) {
  return DisplayModel{scaler, UsualMapping(scaler, band.Scale, band.OwnWidth, band.ShownWidth),
                      UsualMapping(scaler, band.Scale, band.OwnHeight, band.ShownHeight)};
}

AxisSpan AcrossSpan(const StretchedBand& band, int32_t sourceCount) {
  return AxisSpan{band.OwnWidth, band.ShownWidth, band.SourceX, sourceCount};
}

AxisSpan DownSpan(const StretchedBand& band, int32_t sourceCount) {
  return AxisSpan{band.OwnHeight, band.ShownHeight, band.SourceY, sourceCount};
}

bool AxisInverse::Build(DisplayScaler scaler, const DisplayMapping& mapping, const AxisSpan& span) {
  // The strips of a band share their rows, so the inverse down them is the same for all.
  if (BuiltWith(scaler, mapping, span))
    return built_;
  axis_ = Axis{scaler, mapping, span};
  tried_ = true;
  built_ = BuildAnew(axis_);
  return built_;
}

bool AxisInverse::BuiltWith(DisplayScaler scaler, const DisplayMapping& mapping,
                            const AxisSpan& span) const {
  return tried_ && axis_ == Axis{scaler, mapping, span};
}

bool AxisInverse::BuildAnew(const Axis& axis) {
  const DisplayScaler scaler = axis.Scaler;
  const int32_t ownLength = axis.Span.OwnLength;
  const int32_t shownLength = axis.Span.ShownLength;
  const int64_t sourceStart = axis.Span.SourceStart;
  const int32_t sourceCount = axis.Span.SourceCount;
  count_ = 0;
  sourceCount_ = 0;
  tapStart_.assign(1, 0);
  taps_.clear();
  ties_.clear();
  if (ownLength <= 0 || shownLength <= 0 || sourceCount <= 0 || !IsUsableMapping(axis.Mapping))
    return false;
  // The blends of the captured pixels that lie on the window, with each own pixel once: the taps
  // of captured pixel s at tapStart_[s] .. [s + 1], first counted from own pixel 0.
  int64_t first = ownLength;
  int64_t last = -1;
  int64_t equations = 0;
  DisplayBlend raw;  // one pixel's blend at a time
  for (int32_t s = 0; s < sourceCount; ++s) {
    const int64_t x = sourceStart + s;
    if (x < 0 || x >= shownLength) {
      tapStart_.push_back(static_cast<int32_t>(taps_.size()));
      continue;  // beside the window: it shows something else
    }
    // Nearest may show either own pixel beside a screen pixel whose centre lies between them: it
    // says nothing sure, and every own pixel has another screen pixel that does.
    if (scaler == DisplayScaler::kNearest && FallsBetweenOwnPixels(axis.Mapping, x)) {
      BlendAt(scaler, axis.Mapping, ownLength, x, raw);
      ties_.push_back(Tie{s, std::max(raw.Index[0] - 1, 0), raw.Index[0]});
      tapStart_.push_back(static_cast<int32_t>(taps_.size()));
      continue;
    }
    ++equations;
    BlendAt(scaler, axis.Mapping, ownLength, x, raw);
    const size_t own = taps_.size();
    for (int32_t k = 0; k < raw.Count; ++k) {
      const size_t rk = static_cast<size_t>(k);
      size_t j = own;
      while (j < taps_.size() && taps_[j].Own != raw.Index[rk])
        ++j;
      if (j == taps_.size())
        taps_.push_back(Tap{raw.Index[rk], 0.0});
      taps_[j].Weight += raw.Weight[rk];
      first = std::min<int64_t>(first, raw.Index[rk]);
      last = std::max<int64_t>(last, raw.Index[rk]);
    }
    tapStart_.push_back(static_cast<int32_t>(taps_.size()));
  }
  // A capture blends the own pixels it shows and a filter's reach beyond them at either end. Far
  // more own pixels than that can only come of a window said to be far longer than it is shown,
  // and most of them nothing determines: refused before their system, which would be that large,
  // is built.
  if (last < first || last - first + 1 > equations + 2 * DisplayBlend::kMaxTaps) {
    tapStart_.assign(1, 0);
    taps_.clear();
    ties_.clear();
    return false;
  }
  first_ = first;
  count_ = static_cast<int32_t>(last - first + 1);
  // A tie beside the own pixels solved for is left out: those have a screen pixel of their own.
  std::erase_if(ties_, [&](Tie& tie) {
    tie.Left -= static_cast<int32_t>(first);
    tie.Right -= static_cast<int32_t>(first);
    return tie.Left < 0 || tie.Right >= count_;
  });
  sourceCount_ = sourceCount;
  band_ = 0;
  overshoots_ = false;
  for (size_t s = 0; s + 1 < tapStart_.size(); ++s) {
    const auto own = std::span(taps_).subspan(static_cast<size_t>(tapStart_[s]),
                                              static_cast<size_t>(tapStart_[s + 1] - tapStart_[s]));
    for (Tap& tap : own) {
      tap.Own -= static_cast<int32_t>(first_);
      overshoots_ = overshoots_ || tap.Weight < 0.0;
    }
    const auto [lowest, highest] = std::ranges::minmax_element(own, {}, &Tap::Own);
    if (lowest != own.end())
      band_ = std::max(band_, highest->Own - lowest->Own);
  }
  // The normal matrix A^T A, lower band only: entry (i, i - k) at i * (band + 1) + k.
  const size_t width = static_cast<size_t>(band_) + 1;
  factor_.assign(static_cast<size_t>(count_) * width, 0.0);
  for (size_t s = 0; s + 1 < tapStart_.size(); ++s) {
    for (int32_t a = tapStart_[s]; a < tapStart_[s + 1]; ++a) {
      for (int32_t b = tapStart_[s]; b < tapStart_[s + 1]; ++b) {
        const Tap& ta = taps_[static_cast<size_t>(a)];
        const Tap& tb = taps_[static_cast<size_t>(b)];
        if (tb.Own <= ta.Own) {
          factor_[static_cast<size_t>(ta.Own) * width + static_cast<size_t>(ta.Own - tb.Own)] +=
              ta.Weight * tb.Weight;
        }
      }
    }
  }
  // Cholesky, in place: L(i, j) for j = i - band .. i.
  for (int32_t i = 0; i < count_; ++i) {
    for (int32_t j = std::max(0, i - band_); j <= i; ++j) {
      double sum = factor_[static_cast<size_t>(i) * width + static_cast<size_t>(i - j)];
      if (i == j)
        sum += kRidge;
      for (int32_t k = std::max(0, i - band_); k < j; ++k) {
        sum -= factor_[static_cast<size_t>(i) * width + static_cast<size_t>(i - k)] *
               factor_[static_cast<size_t>(j) * width + static_cast<size_t>(j - k)];
      }
      if (i == j) {
        if (!(sum > kRidge / 2))
          return false;  // an own pixel that nothing shows
        factor_[static_cast<size_t>(i) * width] = std::sqrt(sum);
      } else {
        factor_[static_cast<size_t>(i) * width + static_cast<size_t>(i - j)] =
            sum / factor_[static_cast<size_t>(j) * width];
      }
    }
  }
  return true;
}

[[gnu::always_inline]] inline void AxisInverse::SolveLines(const float* values, size_t width,
                                                           float* out) const {
  const size_t count = static_cast<size_t>(count_);
  // A^T b, one physical line at a time. An own line's first term is written rather than added,
  // which spares clearing the lines first; `begun` own lines have their first term (a line
  // skipped over is cleared then).
  size_t begun = 0;
  for (size_t s = 0; s + 1 < tapStart_.size(); ++s) {
    const float* v = values + s * width;
    for (int32_t t = tapStart_[s]; t < tapStart_[s + 1]; ++t) {
      const Tap& tap = taps_[static_cast<size_t>(t)];
      const size_t own = static_cast<size_t>(tap.Own);
      const float weight = static_cast<float>(tap.Weight);
      if (own < begun) {
        AddScaledLine(out + own * width, v, weight, width);
        continue;
      }
      std::fill(out + begun * width, out + own * width, 0.0F);
      ScaleLine(out + own * width, v, weight, width);
      begun = own + 1;
    }
  }
  std::fill(out + begun * width, out + count * width, 0.0F);
  // L y = b, then L^T x = y, over whole lines.
  const size_t band = static_cast<size_t>(band_) + 1;
  for (size_t i = 0; i < count; ++i) {
    float* line = out + i * width;
    for (size_t k = 1; k < band && k <= i; ++k) {
      AddScaledLine(line, out + (i - k) * width, static_cast<float>(-factor_[i * band + k]), width);
    }
    MultiplyLine(line, static_cast<float>(1.0 / factor_[i * band]), width);
  }
  for (size_t i = count; i-- > 0;) {
    float* line = out + i * width;
    for (size_t k = 1; k < band && i + k < count; ++k) {
      AddScaledLine(line, out + (i + k) * width, static_cast<float>(-factor_[(i + k) * band + k]),
                    width);
    }
    MultiplyLine(line, static_cast<float>(1.0 / factor_[i * band]), width);
  }
}

[[gnu::always_inline]] inline void AxisInverse::StretchLines(const float* own, size_t width,
                                                             float* out) const {
  for (size_t s = 0; s + 1 < tapStart_.size(); ++s) {
    float* o = out + s * width;
    const int32_t first = tapStart_[s];
    const int32_t last = tapStart_[s + 1];
    if (first == last) {
      std::fill(o, o + width, 0.0F);  // beside the window
      continue;
    }
    for (int32_t t = first; t < last; ++t) {
      const Tap& tap = taps_[static_cast<size_t>(t)];
      const float* from = own + static_cast<size_t>(tap.Own) * width;
      const float weight = static_cast<float>(tap.Weight);
      if (t == first)
        ScaleLine(o, from, weight, width);
      else
        AddScaledLine(o, from, weight, width);
    }
  }
}

void AxisInverse::Solve(const float* values, size_t width, float* out) const {
  if (vectors_ == VectorWidth::kWide)
    SolveWide(values, width, out);
  else
    SolveLines(values, width, out);
}

TALLOVIK_WIDE_VECTORS void AxisInverse::SolveWide(const float* values, size_t width,
                                                  float* out) const {
  SolveLines(values, width, out);
}

void AxisInverse::Stretch(const float* own, size_t width, float* out) const {
  if (vectors_ == VectorWidth::kWide)
    StretchWide(own, width, out);
  else
    StretchLines(own, width, out);
}

TALLOVIK_WIDE_VECTORS void AxisInverse::StretchWide(const float* own, size_t width,
                                                    float* out) const {
  StretchLines(own, width, out);
}

bool AxisInverse::Shows(int32_t s) const {
  return tapStart_[static_cast<size_t>(s)] < tapStart_[static_cast<size_t>(s) + 1];
}

bool Unstretcher::Prepare(const Bitmap& source, const StretchedBand& band,
                          const DisplayModel& model) {
  const Geometry wanted{band, source.Width(), source.Height(), model, true};
  if (ready_ && geometry_ == wanted)
    return true;
  geometry_ = wanted;
  const ScaleRatio s = band.Scale;
  ready_ = IsUsableScale(s) && s.Numerator > s.Denominator && band.TargetWidth > 0 &&
           band.TargetHeight > 0 && !source.IsEmpty() && BuildAcross(model, band, source.Width()) &&
           down_.Build(model.Scaler, model.Down, DownSpan(band, source.Height())) &&
           band.OwnX >= Across().First() &&
           band.OwnX + band.TargetWidth <= Across().First() + Across().Count() &&
           band.OwnY >= down_.First() &&
           band.OwnY + band.TargetHeight <= down_.First() + down_.Count();
  return ready_;
}

bool Unstretcher::BuildAcross(const DisplayModel& model, const StretchedBand& band,
                              int32_t sourceWidth) {
  const AxisSpan span{band.OwnWidth, band.ShownWidth, band.SourceX, sourceWidth};
  size_t pick = 0;
  for (size_t i = 0; i < kKeptAcross; ++i) {
    if (acrossKept_[i].BuiltWith(model.Scaler, model.Across, span)) {
      pick = i;
      break;
    }
    if (acrossUsed_[i] < acrossUsed_[pick])
      pick = i;
  }
  across_ = pick;
  acrossUsed_[pick] = ++acrossUses_;
  return acrossKept_[pick].Build(model.Scaler, model.Across, span);
}

void Unstretcher::Unstretch(const Bitmap& source, const StretchedBand& band,
                            const DisplayModel& model, Bitmap& target) {
  // Refused: see header.
  sampledTurned_ = false;  // observed_ is this solve's from here on
  if (!Prepare(source, band, model)) {
    target.Reset(0, 0);
    return;
  }
  const size_t sourceLine = static_cast<size_t>(source.Width()) * kChannels;
  const size_t sourceWidth = static_cast<size_t>(source.Width());
  const size_t sourceHeight = static_cast<size_t>(source.Height());
  const size_t ownRows = static_cast<size_t>(down_.Count());
  const size_t ownColumns = static_cast<size_t>(Across().Count());
  const size_t turnedLine = ownRows * kChannels;
  // The captured values, as the solve takes them.
  lines_.resize(sourceHeight * sourceLine);
  ToLevels(vectors_, source.Bytes().data(), lines_.data(), lines_.size());  // rows end to end
  const bool wholePixels = SnapsWholePixels(band.Scale);
  const EasedRounds eased = EasedRoundsAt(band.Scale);
  int32_t easedRounds = 0;  // solved with the eased pull, once the rounds settled
  for (int32_t round = 0;; ++round) {
    // Down all physical columns at once (every byte of a row side by side) ...
    solved_.resize(ownRows * sourceLine);
    down_.Solve(lines_.data(), sourceLine, solved_.data());
    // ... then, turned so that the own rows lie side by side, across all of them at once.
    turned_.resize(sourceWidth * turnedLine);
    Turn(solved_.data(), ownRows, sourceWidth, turned_.data());
    own_.resize(ownColumns * turnedLine);
    Across().Solve(turned_.data(), turnedLine, own_.data());
    // A filter without negative weights never overshoots, and the display's clamp took nothing.
    const bool overshoots = Across().Overshoots() || down_.Overshoots();
    if (!overshoots || round == kMaxClipRounds || (easedRounds > 0 && easedRounds == eased.Count))
      break;
    const bool settled = round > 0 && !WantedMoved(band, ownRows);
    if (easedRounds > 0) {
      if (settled || !TakeClippingOut(sourceWidth, ownRows, eased.Pull))
        break;
      ++easedRounds;
    } else {
      if (round == 0) {
        observed_.assign(lines_.begin(), lines_.end());  // what the display showed
        mixer_.Restart();
      } else if (!settled && wholePixels) {
        // The pixels the snap leaves as solved settle slowly, a quarter or a third of the way a
        // round beside a red glyph: mixed, in about two thirds of the rounds.
        mixer_.Mix(previous_, own_, open_, WantedRuns(band, ownRows));
      }
      const bool released = !settled && TakeClippingOut(sourceWidth, ownRows, 1.0F);
      if (!released) {
        // Settled at the full pull: the eased rounds (see EasedRounds).
        if (!TakeClippingOut(sourceWidth, ownRows, eased.Pull))
          break;
        easedRounds = 1;
      }
    }
    std::swap(previous_, own_);  // the next round solves own_ again, every value of it
  }
  target.Resize(band.TargetWidth, band.TargetHeight);
  const auto [firstColumn, firstRow] = WantedCorner(band);
  ToBytes(vectors_, own_.data(), turnedLine, firstColumn, firstRow, target);
}

void Unstretcher::UseVectors(VectorWidth vectors) {
  vectors_ = vectors;
  for (AxisInverse& across : acrossKept_)
    across.UseVectors(vectors);
  down_.UseVectors(vectors);
  residualAcross_.UseVectors(vectors);
}

std::pair<size_t, size_t> Unstretcher::WantedCorner(const StretchedBand& band) const {
  return {static_cast<size_t>(band.OwnX - Across().First()),
          static_cast<size_t>(band.OwnY - down_.First())};
}

MeasuredRuns Unstretcher::WantedRuns(const StretchedBand& band, size_t ownRows) const {
  const size_t turnedLine = ownRows * kChannels;
  const auto [firstColumn, firstRow] = WantedCorner(band);
  return MeasuredRuns{firstColumn * turnedLine + firstRow * kChannels, turnedLine,
                      static_cast<size_t>(band.TargetHeight) * kChannels,
                      static_cast<size_t>(band.TargetWidth)};
}

bool Unstretcher::WantedMoved(const StretchedBand& band, size_t ownRows) const {
  const size_t turnedLine = ownRows * kChannels;
  const auto [firstColumn, firstRow] = WantedCorner(band);
  const size_t length = static_cast<size_t>(band.TargetHeight) * kChannels;
  for (size_t x = 0; x < static_cast<size_t>(band.TargetWidth); ++x) {
    const size_t start = (x + firstColumn) * turnedLine + firstRow * kChannels;
    for (size_t i = start; i < start + length; ++i) {
      if (std::abs(own_[i] - previous_[i]) >= kSettled)
        return true;
    }
  }
  return false;
}

bool Unstretcher::TakeClippingOut(size_t sourceWidth, size_t ownRows, float pull) {
  const size_t sourceLine = sourceWidth * kChannels;
  const size_t turnedLine = ownRows * kChannels;
  // The own picture as the display most likely had it, stretched again (across, then down)
  // before the display's clamp.
  snapped_.resize(own_.size());
  if (SnapsWholePixels(geometry_.Band.Scale)) {
    open_.resize(own_.size());
    SnapCorners(own_.data(), snapped_.data(), open_.data(), own_.size());
  } else {
    SnapAll(vectors_, own_.data(), snapped_.data(), own_.size());
  }
  if (pull < 1.0F)
    EaseTowards(own_.data(), pull, snapped_.data(), own_.size());
  turned_.resize(sourceWidth * turnedLine);
  Across().Stretch(snapped_.data(), turnedLine, turned_.data());
  solved_.resize(ownRows * sourceLine);
  TurnBack(turned_.data(), ownRows, sourceWidth, solved_.data());
  restretched_.resize(lines_.size());
  down_.Stretch(solved_.data(), sourceLine, restretched_.data());
  return ReleaseClippedValues(vectors_, observed_, restretched_, lines_);
}

double Unstretcher::RowResidual(const Bitmap& source, const AxisSpan& span, DisplayScaler scaler,
                                const DisplayMapping& mapping, int32_t rowStep) {
  std::vector<double> pieces;
  if (!RowResiduals(source, span, scaler, mapping, rowStep, std::max(source.Width(), 1), pieces))
    return -1.0;
  double sum = 0.0;
  for (const double piece : pieces)
    sum += piece;
  return sum;
}

void Unstretcher::TurnSampledRows(const Bitmap& source, int32_t rowStep, size_t rows) {
  // The same rows as the last time (a search measures one set of lines at many mappings): turned
  // already.
  const size_t rowBytes = static_cast<size_t>(source.RowStrideInBytes());
  bool same = sampledTurned_ && sampled_.Width() == source.Width() &&
              static_cast<size_t>(sampled_.Height()) == rows;
  for (size_t r = 0; r < rows && same; ++r) {
    same = std::memcmp(sampled_.Row(static_cast<int32_t>(r)),
                       source.Row(static_cast<int32_t>(r) * rowStep), rowBytes) == 0;
  }
  if (same)
    return;
  sampled_.Resize(source.Width(), static_cast<int32_t>(rows));
  for (size_t r = 0; r < rows; ++r) {
    std::copy_n(source.Row(static_cast<int32_t>(r) * rowStep), rowBytes,
                sampled_.Row(static_cast<int32_t>(r)));
  }
  // Written in their order, each pixel's sampled rows one after the other.
  const size_t sourceWidth = static_cast<size_t>(source.Width());
  const size_t line = rows * kChannels;
  observed_.resize(sourceWidth * line);
  const uint8_t* bytes = sampled_.Bytes().data();
  for (size_t x = 0; x < sourceWidth; ++x) {
    float* to = observed_.data() + x * line;
    for (size_t r = 0; r < rows; ++r) {
      const uint8_t* from = bytes + r * rowBytes + x * kChannels;
      for (size_t c = 0; c < kChannels; ++c)
        to[r * kChannels + c] = from[c];
    }
  }
  sampledTurned_ = true;
}

bool Unstretcher::RowResiduals(const Bitmap& source, const AxisSpan& span, DisplayScaler scaler,
                               const DisplayMapping& mapping, int32_t rowStep, int32_t pieceWidth,
                               std::vector<double>& pieces) {
  pieces.clear();
  AxisInverse& across = residualAcross_;
  if (source.IsEmpty() || rowStep <= 0 || pieceWidth <= 0 ||
      !across.Build(scaler, mapping,
                    AxisSpan{span.OwnLength, span.ShownLength, span.SourceStart, source.Width()})) {
    return false;
  }
  const size_t rows = static_cast<size_t>((source.Height() + rowStep - 1) / rowStep);
  const size_t sourceWidth = static_cast<size_t>(source.Width());
  const size_t line = rows * kChannels;
  TurnSampledRows(source, rowStep, rows);
  // A filter that cannot overshoot is solved from the captured values themselves; one that can
  // from a copy, in which the clamp rounds release values.
  const float* values = observed_.data();
  if (across.Overshoots()) {
    lines_.assign(observed_.begin(), observed_.end());
    values = lines_.data();
  }
  solved_.resize(static_cast<size_t>(across.Count()) * line);
  snapped_.resize(solved_.size());
  restretched_.resize(sourceWidth * line);
  for (int32_t round = 0;; ++round) {
    across.Solve(values, line, solved_.data());
    if (!across.Overshoots() || round == kResidualClipRounds)
      break;
    SnapAll(vectors_, solved_.data(), snapped_.data(), solved_.size());
    across.Stretch(snapped_.data(), line, restretched_.data());
    if (!ReleaseClippedValues(vectors_, observed_, restretched_, lines_))
      break;
  }
  // What is left over, where a clamped value that the solution overshoots counts as met.
  across.Stretch(solved_.data(), line, restretched_.data());
  const size_t perRow =
      (sourceWidth + static_cast<size_t>(pieceWidth) - 1) / static_cast<size_t>(pieceWidth);
  pieces.assign(rows * perRow, 0.0);
  // Each piece's sums gathered row by row, in the order of its pixels; a captured pixel's squared
  // misfits taken just before they are summed.
  pieceRows_.resize(rows);
  squares_.resize(line);
  for (size_t piece = 0; piece < perRow; ++piece) {
    std::fill(pieceRows_.begin(), pieceRows_.end(), 0.0);
    const size_t last = std::min(sourceWidth, (piece + 1) * static_cast<size_t>(pieceWidth));
    for (size_t x = piece * static_cast<size_t>(pieceWidth); x < last; ++x) {
      if (!across.Shows(static_cast<int32_t>(x)))
        continue;
      SquaredMisfits(vectors_, observed_.data() + x * line, restretched_.data() + x * line,
                     squares_.data(), line);
      const double* pixel = squares_.data();
      for (size_t r = 0; r < rows; ++r, pixel += kChannels)
        pieceRows_[r] += pixel[0] + pixel[1] + pixel[2];
    }
    for (size_t r = 0; r < rows; ++r)
      pieces[r * perRow + piece] = pieceRows_[r];
  }
  // A tie fits as well as the nearer of its two own pixels (row by row: nearest took one of them).
  for (const AxisInverse::Tie& tie : across.Ties()) {
    const float* seen = observed_.data() + static_cast<size_t>(tie.Source) * line;
    const float* left = solved_.data() + static_cast<size_t>(tie.Left) * line;
    const float* right = solved_.data() + static_cast<size_t>(tie.Right) * line;
    const size_t piece = static_cast<size_t>(tie.Source) / static_cast<size_t>(pieceWidth);
    for (size_t r = 0; r < rows; ++r) {
      double toLeft = 0.0;
      double toRight = 0.0;
      for (size_t c = r * kChannels; c < (r + 1) * kChannels; ++c) {
        toLeft += SquaredMisfit(seen[c], left[c]);
        toRight += SquaredMisfit(seen[c], right[c]);
      }
      pieces[r * perRow + piece] += std::min(toLeft, toRight);
    }
  }
  return true;
}

}  // namespace tallovik
