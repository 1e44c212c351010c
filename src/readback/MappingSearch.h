#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "display/DisplayMapping.h"
#include "display/DisplayScaler.h"
#include "imaging/Bitmap.h"
#include "readback/Unstretch.h"

namespace tallovik {

// The display rounds every byte it shows, by up to half a level either way: a twelfth of a squared
// level on average. What a fit leaves within that much per byte is the display's, not a misfit.
inline constexpr double kRoundingPerByte = 1.0 / 12.0;
// Captured lines are weighed in pieces this many pixels long: short enough that another window's
// edge and a card's edge fall in pieces of their own.
inline constexpr int32_t kPieceWidth = 16;

// Works out, from captured lines along one axis, where the display puts the own pixels on that
// axis: the mapping (a ratio a display may use, and the origin to a fraction of a screen pixel) at
// which the scaler's least-squares solution, stretched again, comes nearest to the lines. At the
// true mapping what is left over is the display's rounding; a tenth of a pixel off, every hard
// edge of the table (card borders and glyphs on flat paper) leaves far more. Nothing here rests on
// how the table is drawn: only on its edges lying somewhere.
class MappingSearch {
 public:
  struct Found {
    DisplayMapping Mapping;
    // Whether the lines told the mappings apart (flat felt fits them all alike) ...
    bool Clear = false;
    // ... and whether the scaler at the mapping found leaves nothing of them over (a display that
    // repeats pixels, read at its own origin).
    bool Exact = false;
    // What the scaler at the mapping found leaves over, the plain sum of squares.
    double Leftover = 0.0;
  };

  // How far from a mapping found already the search looks: close to where it puts the capture,
  // or (kWide) at every origin, as with no mapping found.
  enum class Reach : uint8_t { kClose, kWide };

  // Searches the lines (the rows of `lines`, screen pixels span.SourceStart on of an axis `span`
  // describes) for `scaler`'s mapping: among the ratios a display may use for a window of the
  // axis's lengths at `scale` (the scale itself and the own length filling the screen length, or
  // for bilinear with corner taps the corners' ratio), at origins up to half an own pixel either
  // way of where the ratio puts own pixel 0. Near a mapping found already (another scaler's, of
  // the same display), at origins within `reach` of where it puts the capture.
  Found Search(const Bitmap& lines, const AxisSpan& span, ScaleRatio scale, DisplayScaler scaler,
               const std::optional<DisplayMapping>& near, Reach reach = Reach::kClose);

 private:
  // How badly the lines fit `scaler` at `mapping` (see the .cpp); NaN when it cannot be measured.
  // Measured once a search: Misfit gives a mapping measured already in the search as it was.
  double Misfit(const Bitmap& lines, const AxisSpan& span, DisplayScaler scaler,
                const DisplayMapping& mapping);
  double MeasureMisfit(const Bitmap& lines, const AxisSpan& span, DisplayScaler scaler,
                       const DisplayMapping& mapping);
  // The best origin on `steps` points `step` apart either side of `centre`, and the worst and
  // best misfit met (kept from before where they are better; NaN for none yet), with the plain
  // sum of squares at the best and the largest one met.
  struct Probe {
    double Origin = 0.0;
    double Best = std::numeric_limits<double>::quiet_NaN();
    double BestPlain = 0.0;
    double Worst = 0.0;
  };
  void Scan(const Bitmap& lines, const AxisSpan& span, DisplayScaler scaler, ScaleRatio ratio,
            double centre, double step, int32_t steps, Probe& probe);

  Unstretcher residuals_;
  // The mappings measured in this search (of one scaler, along one set of lines), with their
  // misfits and plain sums of squares.
  struct Measured {
    DisplayMapping Mapping;
    double Misfit = 0.0;
    double Plain = 0.0;
  };
  std::vector<Measured> measured_;
  std::vector<double> plateau_;  // the last scan's misfits, for the nearest's plateau
  std::vector<double> pieces_;
  std::vector<double> plains_;  // the last scan's plain sums of squares
  double lastPlain_ = 0.0;      // the last misfit's
};

// The rows of `capture` along which the most changes from pixel to pixel lie (at most `count`,
// in their order), as the lines of a bitmap: what tells mappings apart is edges.
void EdgeRows(const Bitmap& capture, int32_t count, Bitmap& lines);
// How wide the part of the lines is that holds their edges (from the first to the last), in
// pixels; 0 for lines without edges.
int32_t EdgeSpan(const Bitmap& lines);
// The same for columns, each column of `capture` becoming a row of `lines`.
void EdgeColumns(const Bitmap& capture, int32_t count, Bitmap& lines);

}  // namespace tallovik
