#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "display/DisplayMapping.h"
#include "display/ScaleRatio.h"
#include "imaging/Bitmap.h"
#include "readback/Unstretch.h"

namespace tallovik {

// Where a nearest-neighbour display puts the own pixels along one axis, read off the capture's
// changes instead of fitted. Nearest copies each own pixel onto the screen pixels whose centres
// it covers, so a picture it made changes from one captured pixel to the next only where the edge
// between two own pixels passes between their centres. Each change so confines the origin to
// intervals one screen pixel long, one own pixel apart; the origins nearest fits exactly are
// those that every change of every captured line allows. Worked out so, exactly, over all the
// lines: a grid of origins misses the fitting ones where the window fills its screen rectangle
// (its edges then fall at other phases in every own pixel, and the origins that fit them all
// span a few hundredths of a pixel), and a fit measured by solving depends on rounding where
// origins fit alike.
//
// Where several runs of origins fit, the longest is taken, and its middle, the furthest from
// either break. An origin on a break (every screen pixel whose centre lies on an own pixel's edge
// free to show either) fits a display whose ties fell either way, as one in floating point leaves
// them; but at the nominal ratio every break allows every change, its pixel free to change from
// either neighbour. So a break is taken only where no run fits, and only where no pixel on it
// differs from both its neighbours (it shows one of its two own pixels, as they do); of breaks
// that fit alike (at 200 % the breaks a pixel apart make the same ties), the one nearest the
// window's edge right of it.
class NearestOrigins {
 public:
  enum class Along : uint8_t { kRows, kColumns };

  // The mapping on the axis `along` the lines of `capture` run (rows across, columns down; the
  // screen pixels span.SourceStart on of an axis `span` describes) at which nearest fits every
  // line exactly: among the ratios a display may use for the axis at `scale` (the scale, and the
  // own length filling the screen length), at origins from 1 - ratio to 1 screen pixel (a window
  // placed up to a pixel right of the edge of its screen rectangle; an origin an own pixel
  // further gives the same picture with every own pixel a pixel off). None where no origin fits
  // every change (a picture nearest did not make, or another window over it), or where every
  // origin does (no changes to tell them apart by). `kept`, a mapping found before, is kept where
  // it still fits.
  std::optional<DisplayMapping> Find(const Bitmap& capture, Along along, const AxisSpan& span,
                                     ScaleRatio scale,
                                     const std::optional<DisplayMapping>& kept = std::nullopt);

 private:
  struct Run {
    double From = 0.0;
    double To = 0.0;
  };
  // Marks in changes_ the captured positions at which some line changes from the pixel before.
  void MarkChanges(const Bitmap& capture, Along along);
  // The runs of origins in [from, to] that every marked change allows for `ratio`, in fitting_.
  void FitChanges(const AxisSpan& span, ScaleRatio ratio, double from, double to);

  // Whether a break fits the pixels on it: none of them differs from both its neighbours.
  bool FitsOnBreak(const AxisSpan& span, ScaleRatio ratio, double origin) const;

  std::vector<uint8_t> changes_;
  std::vector<uint8_t> lone_;  // the positions at which some line differs from both neighbours
  std::vector<Run> fitting_;
  std::vector<Run> allowed_;
  std::vector<Run> next_;
};

}  // namespace tallovik
