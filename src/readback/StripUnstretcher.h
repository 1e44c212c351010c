#pragma once

#include <cstdint>
#include <vector>

#include "display/DisplayScaler.h"
#include "imaging/Bitmap.h"
#include "readback/Unstretch.h"

namespace tallovik {

// Solves a stretched band back in upright strips of own columns, each from the captured columns
// that reach a few own pixels beyond it on either side. A captured pixel's influence on the
// least-squares solution dies out within a few own pixels (as at the band's own edges, where the
// capture stops), so a strip comes out as the whole band's solve gives it, to rounding. What
// strips buy: the own picture is a function of the captured columns near each strip only, so
// when a table changes (a play appears, a hand shrinks) only the strips over the change are
// solved again, and the rest keeps the pixels it had.
class StripUnstretcher {
 public:
  // The captured columns [first, last) that differ from `previous` (the capture before, of the
  // same band), widened to whole strips' inputs: what the next Unstretch would solve again.
  // The whole capture when `previous` is of another size; first == last when nothing changed.
  struct Columns {
    int32_t First = 0;
    int32_t Last = 0;
  };
  Columns Changed(const Bitmap& source, const Bitmap& previous, const StretchedBand& band,
                  const DisplayMapping& across);

  // Unstretches `source`, the physical pixels of `band` as the display showed them (`model`),
  // into `target` (see Unstretcher). With `previous`, the capture that `target` was solved from
  // with the same band and model, strips whose captured columns are the same keep their pixels;
  // without it, every strip is solved.
  void Unstretch(const Bitmap& source, const Bitmap* previous, const StretchedBand& band,
                 const DisplayModel& model, Bitmap& target);

 private:
  struct Strip {
    int32_t OwnFirst = 0;  // own columns of the target: [OwnFirst, OwnLast)
    int32_t OwnLast = 0;
    int32_t SourceFirst = 0;  // captured columns it is solved from: [SourceFirst, SourceLast)
    int32_t SourceLast = 0;
  };
  void Lay(const StretchedBand& band, int32_t sourceWidth, const DisplayMapping& across);
  bool StripChanged(const Strip& strip, const Bitmap& source, const Bitmap& previous) const;

  StretchedBand laidBand_;
  DisplayMapping laidAcross_;
  int32_t laidSourceWidth_ = -1;
  std::vector<Strip> strips_;
  Unstretcher solver_;  // one for all strips: each strip is its own geometry
  Bitmap input_;
  Bitmap output_;
};

}  // namespace tallovik
