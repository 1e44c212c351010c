#include "readback/MappingSearch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "display/VectorWidth.h"

namespace tallovik {
namespace {

constexpr size_t kChannels = Bitmap::kBytesPerPixel;

// A step of this many levels between neighbours is an edge (a card's border, a glyph's stroke),
// not the felt's shading.
constexpr int32_t kEdgeStep = 32;

// The first look: origins an eighth of a pixel apart, up to half an own pixel either way of where
// the ratio puts own pixel 0. An origin an own pixel further makes the same picture shifted by
// that pixel, which fits the lines as well: of the two, the one nearer the window's edge is taken.
// Then twice eight times finer around the best: to 1/512 of a pixel, where the least-squares
// picture of a hard edge moves by well under a level.
constexpr double kFirstStep = 1.0 / 8.0;
constexpr int32_t kStepsEachWay = 4;
constexpr int32_t kRefinements = 3;
constexpr int32_t kFinerBy = 4;
// Near a mapping another scaler found of the same display, at its ratio, the first look spans an
// eighth of a pixel either way: two smooth scalers that fit one picture put its edges alike.
constexpr double kNearFirstStep = 1.0 / 32.0;

// What each piece of a line (kPieceWidth pixels) leaves over is weighed by its log, the display's
// rounding added, as the scalers are judged. The lines tell mappings apart when the worst origin
// looked at leaves, in all, more than this many times what the best one and the rounding leave.
constexpr double kClearContrast = 2.0;
// A scaler that repeats pixels, read at its own origin, leaves nothing over: the solution copies
// the captured bytes. Less than this in all, and the lines are that scaler's picture.
constexpr double kExactLeftover = 0.5;
constexpr double kUnmeasured = std::numeric_limits<double>::quiet_NaN();

// How much each byte of `row` differs from the same byte of `next`, added to `changes` byte by
// byte (which vectorises; the sums are exact).
[[gnu::always_inline]] inline void AddChangesIn(const uint8_t* __restrict row,
                                                const uint8_t* __restrict next, size_t bytes,
                                                int64_t* __restrict changes) {
  for (size_t i = 0; i < bytes; ++i)
    changes[i] += std::abs(static_cast<int32_t>(row[i]) - static_cast<int32_t>(next[i]));
}

TALLOVIK_WIDE_VECTORS void AddChangesWide(const uint8_t* row, const uint8_t* next, size_t bytes,
                                          int64_t* changes) {
  AddChangesIn(row, next, bytes, changes);
}

void AddChanges(const uint8_t* row, const uint8_t* next, size_t bytes, int64_t* changes) {
  if (WidestVectors() == VectorWidth::kWide)
    AddChangesWide(row, next, bytes, changes);
  else
    AddChangesIn(row, next, bytes, changes);
}

// How much changes from pixel to pixel along a row, summed over its bytes.
[[gnu::always_inline]] inline int64_t RowEnergyIn(const uint8_t* row, int32_t width) {
  int64_t sum = 0;
  const size_t bytes = static_cast<size_t>(std::max(width - 1, 0)) * kChannels;
  for (size_t i = 0; i < bytes; ++i)
    sum += std::abs(static_cast<int32_t>(row[i]) - static_cast<int32_t>(row[i + kChannels]));
  return sum;
}

TALLOVIK_WIDE_VECTORS int64_t RowEnergyWide(const uint8_t* row, int32_t width) {
  return RowEnergyIn(row, width);
}

int64_t RowEnergy(const uint8_t* row, int32_t width) {
  return WidestVectors() == VectorWidth::kWide ? RowEnergyWide(row, width)
                                               : RowEnergyIn(row, width);
}

// The `count` indices of the largest energies, in their order.
void Strongest(const std::vector<int64_t>& energy, int32_t count, std::vector<int32_t>& picked) {
  picked.resize(energy.size());
  for (size_t i = 0; i < energy.size(); ++i)
    picked[i] = static_cast<int32_t>(i);
  const size_t keep = std::min(picked.size(), static_cast<size_t>(std::max(count, 0)));
  std::partial_sort(picked.begin(), picked.begin() + static_cast<std::ptrdiff_t>(keep),
                    picked.end(), [&](int32_t a, int32_t b) {
                      return energy[static_cast<size_t>(a)] > energy[static_cast<size_t>(b)];
                    });
  picked.resize(keep);
  std::sort(picked.begin(), picked.end());
}

// The origin at which a mapping of ratio `ratio` puts the middle of the captured span where
// `mapping` puts it.
double AgreeingOrigin(const DisplayMapping& mapping, ScaleRatio ratio, const AxisSpan& span) {
  const double from = static_cast<double>(mapping.Ratio.Numerator) / mapping.Ratio.Denominator;
  const double to = static_cast<double>(ratio.Numerator) / ratio.Denominator;
  const double middle = static_cast<double>(span.SourceStart) + 0.5 * span.SourceCount;
  const double own = (middle - mapping.Origin) / from;
  return mapping.Origin + (from - to) * own;
}

}  // namespace

void EdgeRows(const Bitmap& capture, int32_t count, Bitmap& lines) {
  std::vector<int64_t> energy(static_cast<size_t>(std::max(capture.Height(), 0)));
  for (int32_t y = 0; y < capture.Height(); ++y)
    energy[static_cast<size_t>(y)] = RowEnergy(capture.Row(y), capture.Width());
  std::vector<int32_t> rows;
  Strongest(energy, count, rows);
  lines.Resize(capture.Width(), static_cast<int32_t>(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i) {
    std::copy_n(capture.Row(rows[i]), static_cast<size_t>(capture.Width()) * kChannels,
                lines.Row(static_cast<int32_t>(i)));
  }
}

int32_t EdgeSpan(const Bitmap& lines) {
  int32_t first = lines.Width();
  int32_t last = -1;
  for (int32_t y = 0; y < lines.Height(); ++y) {
    const uint8_t* row = lines.Row(y);
    for (int32_t x = 1; x < lines.Width(); ++x) {
      const uint8_t* a = row + static_cast<size_t>(x - 1) * kChannels;
      for (size_t c = 0; c < kChannels; ++c) {
        if (std::abs(static_cast<int32_t>(a[c]) - static_cast<int32_t>(a[c + kChannels])) >=
            kEdgeStep) {
          first = std::min(first, x);
          last = std::max(last, x);
        }
      }
    }
  }
  return last >= first ? last - first + 1 : 0;
}

void EdgeColumns(const Bitmap& capture, int32_t count, Bitmap& lines) {
  // Row after row, for the bytes' order in memory, each byte's changes apart, then each pixel's.
  const size_t bytes = static_cast<size_t>(std::max(capture.RowStrideInBytes(), 0));
  std::vector<int64_t> changes(bytes);
  for (int32_t y = 1; y < capture.Height(); ++y)
    AddChanges(capture.Row(y - 1), capture.Row(y), bytes, changes.data());
  std::vector<int64_t> energy(static_cast<size_t>(std::max(capture.Width(), 0)));
  for (size_t x = 0; x < energy.size(); ++x) {
    for (size_t c = 0; c < kChannels; ++c)
      energy[x] += changes[x * kChannels + c];
  }
  std::vector<int32_t> columns;
  Strongest(energy, count, columns);
  lines.Resize(capture.Height(), static_cast<int32_t>(columns.size()));
  for (size_t i = 0; i < columns.size(); ++i) {
    uint8_t* to = lines.Row(static_cast<int32_t>(i));
    for (int32_t y = 0; y < capture.Height(); ++y) {
      const uint8_t* from = capture.Row(y) + static_cast<size_t>(columns[i]) * kChannels;
      std::copy_n(from, kChannels, to + static_cast<size_t>(y) * kChannels);
    }
  }
}

double MappingSearch::Misfit(const Bitmap& lines, const AxisSpan& span, DisplayScaler scaler,
                             const DisplayMapping& mapping) {
  // A mapping measured already in this search (a finer look that starts where the last one's
  // best lay, on a point it measured) is not measured again.
  for (const Measured& seen : measured_) {
    if (seen.Mapping == mapping) {
      lastPlain_ = seen.Plain;
      return seen.Misfit;
    }
  }
  const double misfit = MeasureMisfit(lines, span, scaler, mapping);
  measured_.push_back(Measured{mapping, misfit, lastPlain_});
  return misfit;
}

double MappingSearch::MeasureMisfit(const Bitmap& lines, const AxisSpan& span, DisplayScaler scaler,
                                    const DisplayMapping& mapping) {
  if (!residuals_.RowResiduals(lines, span, scaler, mapping, 1, kPieceWidth, pieces_))
    return kUnmeasured;
  // Piece by piece, each piece by the log of what it leaves over (and the rounding): a piece
  // that no mapping fits (another window's edge lies where the display puts no edge of the
  // table) weighs about alike at every origin, instead of outweighing the table's edges.
  const size_t perRow = static_cast<size_t>((lines.Width() + kPieceWidth - 1) / kPieceWidth);
  double sum = 0.0;
  lastPlain_ = 0.0;
  for (size_t p = 0; p < pieces_.size(); ++p) {
    const int32_t first = static_cast<int32_t>(p % perRow) * kPieceWidth;
    const int32_t width = std::min(kPieceWidth, lines.Width() - first);
    sum += std::log(pieces_[p] + kRoundingPerByte * width * kChannels);
    lastPlain_ += pieces_[p];
  }
  return sum;
}

void MappingSearch::Scan(const Bitmap& lines, const AxisSpan& span, DisplayScaler scaler,
                         ScaleRatio ratio, double centre, double step, int32_t steps,
                         Probe& probe) {
  const bool smooth = scaler != DisplayScaler::kNearest;
  plateau_.assign(static_cast<size_t>(2 * steps + 1), kUnmeasured);
  plains_.assign(plateau_.size(), 0.0);
  double best = kUnmeasured;
  int32_t bestAt = 0;
  for (int32_t k = -steps; k <= steps; ++k) {
    const double misfit = Misfit(lines, span, scaler, DisplayMapping{centre + k * step, ratio});
    plateau_[static_cast<size_t>(k + steps)] = misfit;
    if (std::isnan(misfit))
      continue;
    if (std::isnan(best) || misfit < best) {
      best = misfit;
      bestAt = k;
    }
    plains_[static_cast<size_t>(k + steps)] = lastPlain_;
    probe.Worst = std::max(probe.Worst, lastPlain_);
  }
  if (std::isnan(best))
    return;
  // Where several origins fit alike (nearest repeats pixels: every origin between two of its
  // breaks makes the same picture), the middle of the longest run that fits best, the furthest
  // from either break. (A lone origin where nearest's ties fall fits as well as any, its ties
  // fitting either way; over few edges it may fit a picture nearest made at another origin.)
  const auto same = [&](int32_t k) {
    const double m = plateau_[static_cast<size_t>(k + steps)];
    return !std::isnan(m) && m <= best + 1e-9 * std::max(1.0, std::abs(best));
  };
  int32_t from = bestAt;
  int32_t to = bestAt;
  for (int32_t k = -steps; k <= steps;) {
    if (!same(k)) {
      ++k;
      continue;
    }
    int32_t end = k;
    while (end < steps && same(end + 1))
      ++end;
    if (end - k > to - from) {
      from = k;
      to = end;
    }
    k = end + 1;
  }
  bestAt = from;
  double origin = centre + 0.5 * (from + to) * step;
  // A smooth scaler's misfit is smooth in the origin: the lowest point of the parabola through
  // the best and its neighbours.
  if (smooth && from == to && bestAt > -steps && bestAt < steps) {
    const double left = plateau_[static_cast<size_t>(bestAt - 1 + steps)];
    const double right = plateau_[static_cast<size_t>(bestAt + 1 + steps)];
    const double curvature = left + right - 2.0 * best;
    if (!std::isnan(left) && !std::isnan(right) && curvature > 0.0)
      origin += 0.5 * step * (left - right) / curvature;
  }
  if (std::isnan(probe.Best) || best < probe.Best) {
    probe.Best = best;
    probe.BestPlain = plains_[static_cast<size_t>(bestAt + steps)];
    probe.Origin = origin;
  }
}

MappingSearch::Found MappingSearch::Search(const Bitmap& lines, const AxisSpan& span,
                                           ScaleRatio scale, DisplayScaler scaler,
                                           const std::optional<DisplayMapping>& near, Reach reach) {
  Found found{NominalMapping(scale), false};
  measured_.clear();
  if (lines.IsEmpty() || span.OwnLength <= 0 || span.ShownLength <= 0)
    return found;
  // The ratios a display may use, each at the origin it puts own pixel 0 at (or, near a mapping
  // found already, at that mapping's origin).
  std::array<DisplayMapping, 2> bases{};
  size_t baseCount = 0;
  // A window of a pixel or two may make a ratio no display has (corners 15/1): left out.
  const auto add = [&](const DisplayMapping& mapping) {
    if (IsUsableMapping(mapping) && (baseCount == 0 || bases[0].Ratio != mapping.Ratio))
      bases[baseCount++] = mapping;
  };
  if (scaler == DisplayScaler::kBilinearCorners) {
    add(CornersMapping(span.OwnLength, span.ShownLength));
    add(NominalCornersMapping(span.OwnLength, scale));
  } else {
    add(NominalMapping(scale));
    add(FillingMapping(span.OwnLength, span.ShownLength));
  }
  // Close to a mapping found already, each ratio from the origin that puts the middle of the
  // capture where that mapping does (another scaler's fit tells the place better than the
  // ratio). Wide, from the ratio's own origin: the one point where a nearest whose ties fall
  // either way fits exactly.
  const bool close = near && reach == Reach::kClose;
  for (size_t b = 0; b < baseCount && close; ++b)
    bases[b].Origin = AgreeingOrigin(*near, bases[b].Ratio, span);
  // Nearest fits exactly only between two of its breaks, a tenth of a pixel apart at 110 %: its
  // first look is twice as fine.
  const double firstStep =
      close ? kNearFirstStep : (scaler == DisplayScaler::kNearest ? kFirstStep / 2 : kFirstStep);
  // Each ratio searched to the end before they are compared: a scaler that repeats pixels fits
  // only near the exact origin, and a coarse look can favour the wrong ratio.
  Probe overall;
  ScaleRatio ratio = bases[0].Ratio;
  for (size_t b = 0; b < baseCount; ++b) {
    Probe probe;
    const double centre = bases[b].Origin;
    const double halfPixel = 0.5 * bases[b].Ratio.Numerator / bases[b].Ratio.Denominator;
    const int32_t steps =
        close ? kStepsEachWay : static_cast<int32_t>(std::floor(halfPixel / firstStep));
    Scan(lines, span, scaler, bases[b].Ratio, centre, firstStep, steps, probe);
    if (std::isnan(probe.Best))
      continue;
    overall.Worst = std::max(overall.Worst, probe.Worst);
    double step = firstStep;
    for (int32_t r = 0; r < kRefinements; ++r) {
      step /= kFinerBy;
      Probe finer;
      Scan(lines, span, scaler, bases[b].Ratio, probe.Origin, step, kStepsEachWay, finer);
      if (!std::isnan(finer.Best) && finer.Best <= probe.Best) {
        probe.Best = finer.Best;
        probe.BestPlain = finer.BestPlain;
        probe.Origin = finer.Origin;
      }
    }
    if (std::isnan(overall.Best) || probe.Best < overall.Best) {
      overall.Best = probe.Best;
      overall.BestPlain = probe.BestPlain;
      overall.Origin = probe.Origin;
      ratio = bases[b].Ratio;
    }
  }
  if (std::isnan(overall.Best))
    return found;
  found.Mapping =
      DisplayMapping{std::clamp(overall.Origin, -kMaxMappingOrigin, kMaxMappingOrigin), ratio};
  // Told apart by the plain sums: the log weighs the felt's one-level steps, which every origin
  // fits to a fraction of a level, as much as a card's edge.
  const double rounding = kRoundingPerByte * static_cast<double>(lines.Width()) *
                          static_cast<double>(lines.Height()) * kChannels;
  found.Clear = near.has_value() || overall.Worst > kClearContrast * (overall.BestPlain + rounding);
  found.Exact = overall.BestPlain <= kExactLeftover;
  found.Leftover = overall.BestPlain;
  return found;
}

}  // namespace tallovik
