#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "display/DisplayMapping.h"
#include "display/DisplayScaler.h"
#include "display/ScaleRatio.h"
#include "display/VectorWidth.h"
#include "imaging/Bitmap.h"
#include "readback/RoundMixer.h"

namespace tallovik {

// Where a captured part of a stretched window lies, and which own pixels are wanted of it.
struct StretchedBand {
  ScaleRatio Scale;      // physical per own pixel, in lowest terms, more than 1
  int32_t OwnWidth = 0;  // the whole window in own pixels ...
  int32_t OwnHeight = 0;
  int32_t ShownWidth = 0;  // ... and on the screen
  int32_t ShownHeight = 0;
  int64_t SourceX = 0;  // the capture's corner, physical pixels from the window's
  int64_t SourceY = 0;
  int64_t OwnX = 0;  // the wanted own pixels' corner, from the window's corner
  int64_t OwnY = 0;
  int32_t TargetWidth = 0;
  int32_t TargetHeight = 0;
  // The window's corner on the screen: a display that puts the window at an unrounded position
  // puts it at another fraction of a pixel when it moves.
  int64_t WindowLeft = 0;
  int64_t WindowTop = 0;

  friend bool operator==(const StretchedBand&, const StretchedBand&) = default;
};

// How a display shows a window: the scaler it stretches with, and where it puts the own pixels
// across and down.
struct DisplayModel {
  DisplayScaler Scaler = DisplayScaler::kBilinear;
  DisplayMapping Across;
  DisplayMapping Down;

  friend bool operator==(const DisplayModel&, const DisplayModel&) = default;
};

// One axis of a band: the window's length in own and in screen pixels, and the captured screen
// pixels, from the edge of the window's screen rectangle.
struct AxisSpan {
  int32_t OwnLength = 0;
  int32_t ShownLength = 0;
  int64_t SourceStart = 0;
  int32_t SourceCount = 0;

  friend bool operator==(const AxisSpan&, const AxisSpan&) = default;
};

// The mapping a scaler is usually drawn with on an axis of these lengths: the nominal one, or for
// bilinear with corner taps the corners' (CornersMapping).
DisplayMapping UsualMapping(DisplayScaler scaler, ScaleRatio scale, int32_t ownLength,
                            int32_t shownLength);
// The scaler with its usual mapping on both axes of the band's window.
DisplayModel UsualModel(DisplayScaler scaler, const StretchedBand& band);
// The band's axis across, `sourceCount` screen pixels captured.
AxisSpan AcrossSpan(const StretchedBand& band, int32_t sourceCount);
// The band's axis down, `sourceCount` screen pixels captured.
AxisSpan DownSpan(const StretchedBand& band, int32_t sourceCount);

// The least-squares inverse of a display's stretch along one axis: the own pixels whose stretch
// by a given scaler comes nearest (in the sum of squares) to the captured physical pixels. The
// filter is linear, so the normal equations are a banded symmetric system, factorised once per
// geometry (Cholesky) and then solved for every line.
class AxisInverse {
 public:
  // Own pixels solved for: every one that a captured physical pixel blends. False when the
  // system cannot be built (no pixels, or an own pixel the filter leaves undetermined). Built
  // again with what it was last built with, it keeps what it has.
  bool Build(DisplayScaler scaler, const DisplayMapping& mapping, const AxisSpan& span);
  // Whether it was last built with these (and Build would keep what it has).
  bool BuiltWith(DisplayScaler scaler, const DisplayMapping& mapping, const AxisSpan& span) const;
  int64_t First() const { return first_; }
  int32_t Count() const { return count_; }
  int32_t SourceCount() const { return sourceCount_; }
  // Solves `width` values side by side: physical pixel s is values[s * width ..], own pixel
  // First() + k lands in out[k * width ..] (out holds Count() x width values).
  void Solve(const float* values, size_t width, float* out) const;
  // The other way: the physical lines the display makes of own lines (restretch).
  void Stretch(const float* own, size_t width, float* out) const;
  // Whether captured pixel s lies on the window (it has an equation).
  bool Shows(int32_t s) const;
  // The captured pixels that nearest may have taken from either of two own pixels (their
  // centres lie between them), which have no equation: each with those two own pixels (from
  // First()).
  struct Tie {
    int32_t Source = 0;
    int32_t Left = 0;
    int32_t Right = 0;
  };
  const std::vector<Tie>& Ties() const { return ties_; }
  // Whether the filter weighs some pixel negatively, and so can overshoot beside an edge.
  bool Overshoots() const { return overshoots_; }
  // The vectors Solve and Stretch run in: the widest the processor has, unless told otherwise.
  void UseVectors(VectorWidth vectors) { vectors_ = vectors; }

 private:
  struct Tap {
    int32_t Own;  // from first_
    double Weight;
  };
  struct Axis {
    DisplayScaler Scaler = DisplayScaler::kBilinear;
    DisplayMapping Mapping;
    AxisSpan Span;
    friend bool operator==(const Axis&, const Axis&) = default;
  };
  bool BuildAnew(const Axis& axis);
  void SolveLines(const float* values, size_t width, float* out) const;
  void SolveWide(const float* values, size_t width, float* out) const;
  void StretchLines(const float* own, size_t width, float* out) const;
  void StretchWide(const float* own, size_t width, float* out) const;

  VectorWidth vectors_ = WidestVectors();

  Axis axis_;  // what it was last built with ...
  bool tried_ = false;
  bool built_ = false;  // ... and whether that could be built
  int64_t first_ = 0;
  int32_t count_ = 0;
  int32_t sourceCount_ = 0;
  int32_t band_ = 0;  // half bandwidth of the normal matrix
  bool overshoots_ = false;
  std::vector<int32_t> tapStart_;  // the taps of physical pixel s: tapStart_[s] .. [s + 1]
  std::vector<Tie> ties_;
  std::vector<Tap> taps_;
  std::vector<double> factor_;  // L(i, i - k) at i * (band_ + 1) + k
};

// Solves `source`, the physical pixels of `band` as a display showed them (`model`), back to the
// band's own pixels: each axis by its least-squares inverse, rounded to nearest and clamped to
// 0..255. The working lines and the inverses are kept for the next call of the same geometry, so
// a reader that calls it tick after tick allocates only when the geometry changes.
// Refused, decided here: a scale not above 1, a target of no size, a source that does not cover
// the target with at least one physical pixel on each own pixel: `target` becomes empty.
class Unstretcher {
 public:
  void Unstretch(const Bitmap& source, const StretchedBand& band, const DisplayModel& model,
                 Bitmap& target);
  // How far the rows of `source` (every `rowStep`-th), screen pixels span.SourceStart on of an
  // axis `span` describes (its SourceCount is the source's width), lie from what `scaler` with
  // `mapping` makes of any own row: the sum of squared differences to their restretched
  // least-squares solution. Near 0 (rounding only) for the display that made them; larger for
  // the others wherever the picture has edges. Negative when it cannot be measured.
  double RowResidual(const Bitmap& source, const AxisSpan& span, DisplayScaler scaler,
                     const DisplayMapping& mapping, int32_t rowStep);
  // The same residual piece by piece: `pieces` gets one sum for every run of `pieceWidth`
  // captured pixels along each sampled row, the pieces of sampled row r from r * per row on,
  // where per row = ceil(source width / pieceWidth). False (and `pieces` empty) when it cannot
  // be measured.
  bool RowResiduals(const Bitmap& source, const AxisSpan& span, DisplayScaler scaler,
                    const DisplayMapping& mapping, int32_t rowStep, int32_t pieceWidth,
                    std::vector<double>& pieces);
  // The vectors the arithmetic runs in: the widest the processor has, unless told otherwise
  // (every width gives the same bytes).
  void UseVectors(VectorWidth vectors);

 private:
  bool Prepare(const Bitmap& source, const StretchedBand& band, const DisplayModel& model);
  // The sampled rows of `source` (every `rowStep`-th, `rows` of them) into observed_, turned so
  // that they lie side by side.
  void TurnSampledRows(const Bitmap& source, int32_t rowStep, size_t rows);
  // One more look at the solution in own_ against the captured values in observed_, with the
  // picture restretched `pull` of the way from the solution to its snap (1: all the way): false
  // when the display's clamp does not explain any captured value better (see the .cpp).
  bool TakeClippingOut(size_t sourceWidth, size_t ownRows, float pull);
  // The solved own pixel (column, row) where the band's target starts.
  std::pair<size_t, size_t> WantedCorner(const StretchedBand& band) const;
  // Whether an own pixel of the band's target moved by half a level or more from previous_.
  bool WantedMoved(const StretchedBand& band, size_t ownRows) const;
  // The values of own_ that make the band's target, as runs down each own column.
  MeasuredRuns WantedRuns(const StretchedBand& band, size_t ownRows) const;

  struct Geometry {
    StretchedBand Band;
    int32_t SourceWidth = 0;
    int32_t SourceHeight = 0;
    DisplayModel Model;
    bool Built = false;
    friend bool operator==(const Geometry&, const Geometry&) = default;
  };
  // The inverse across for this geometry: one kept from before, or the least recently used one
  // built anew.
  bool BuildAcross(const DisplayModel& model, const StretchedBand& band, int32_t sourceWidth);
  const AxisInverse& Across() const { return acrossKept_[across_]; }

  Geometry geometry_;
  bool ready_ = false;
  VectorWidth vectors_ = WidestVectors();
  // The inverses across for the last few geometries: the strips of a band share their rows but
  // each starts at its own column, and a reader solves the same strips tick after tick. Enough
  // for every strip of a table's band. (Built anew for every strip, under Lanczos-3 at 150 % the
  // inverses took 1.6 % of a deal's instructions.)
  static constexpr size_t kKeptAcross = 16;
  std::array<AxisInverse, kKeptAcross> acrossKept_;
  std::array<uint64_t, kKeptAcross> acrossUsed_{};  // when each was last used, 0 for never
  uint64_t acrossUses_ = 0;
  size_t across_ = 0;  // the one in use
  AxisInverse down_;
  AxisInverse residualAcross_;
  // Levels in single precision: a level is needed to a hundredth, and half the bytes halve
  // the memory the solve streams through.
  std::vector<float> lines_;
  std::vector<float> solved_;
  std::vector<float> turned_;
  std::vector<float> restretched_;
  std::vector<float> own_;
  std::vector<float> previous_;  // own_ of the round before
  std::vector<float> snapped_;
  std::vector<float> open_;  // 1 for each value of snapped_ left as solved, else 0
  RoundMixer mixer_;
  // While residuals are summed: a captured pixel's squared misfits, and one piece's sums.
  std::vector<double> squares_;
  std::vector<double> pieceRows_;
  // The sampled rows observed_ holds turned, while it holds them.
  Bitmap sampled_;
  bool sampledTurned_ = false;
  std::vector<float> observed_;  // the captured values, as the display showed them
};

}  // namespace tallovik
