// The reading of a band that a display shows stretched: any picture, stretched by any filter at
// any scale, placed as a display may place it (off its rectangle by a fraction of a pixel,
// filling the rounded screen size), then changed in places, read back capture after capture, the
// window moved and the display taken by another reader; and the solver on its own with
// geometries and mappings that need not fit the capture at all.
#include "StretchedReadingChecks.h"

#include <algorithm>
#include <cmath>

#include "FuzzBitmaps.h"
#include "imaging/Paste.h"
#include "imaging/RectCopy.h"
#include "platform/sim/DisplayStretch.h"
#include "readback/StretchedBandReader.h"
#include "readback/Unstretch.h"
#include "tracking/GameWindow.h"

namespace tallovik::fuzz {
namespace {

// A window of up to three strips across and a few dozen rows: large enough for the strips and
// the filter choice to matter ...
constexpr int32_t kMaxOwnWidth = 160;
constexpr int32_t kMaxOwnHeight = 24;
// ... and shown on no more screen pixels than these. Every look the reader takes at a mapping
// solves the captured lines anew, so an execution costs about as much as the capture is large,
// while a window of a few dozen own pixels at any scale reaches every decision the reading makes:
// the larger windows are left to the low scales, where they make more strips.
constexpr int32_t kMaxShownWidth = 200;
constexpr int32_t kMaxShownHeight = 48;
// Screen pixels around the shown window, showing something else.
constexpr int32_t kScreenFrame = 12;
// The tracker's margin around a band, in own pixels.
constexpr int32_t kBandMargin = 6;

// Mostly the scales displays use, sometimes any ratio of small terms (reduced, as the tracker
// reduces it), now and then one no display gives.
ScaleRatio TakeScale(FuzzInput& in) {
  constexpr ScaleRatio kCommon[] = {{11, 10}, {5, 4}, {3, 2}, {7, 4}, {2, 1}, {9, 4}, {5, 2}};
  switch (in.Byte() % 4) {
    case 0:
    case 1:
      return kCommon[in.Byte() % std::size(kCommon)];
    case 2:
      return ReducedScale(ScaleRatio{in.Range(1, 12), in.Range(1, 6)});
    default:
      return ScaleRatio{in.Int32(), in.Int32()};
  }
}

// The most own pixels that `scale` shows on `shown` screen pixels (at least one).
int32_t OwnFitting(int32_t shown, ScaleRatio scale) {
  return std::max<int32_t>(
      1, static_cast<int32_t>(int64_t{shown} * scale.Denominator / scale.Numerator));
}

// Where the display puts the window: as the simulated desktop does (no placement), or off its
// rectangle by a fraction of a pixel on each axis, at the nominal ratio or filling the rounded
// screen size.
struct Placement {
  bool Mapped = false;
  DisplayMapping Across;
  DisplayMapping Down;
};

Placement TakePlacement(FuzzInput& in, ScaleRatio scale, int32_t ownWidth, int32_t ownHeight,
                        int32_t shownWidth, int32_t shownHeight) {
  Placement placement;
  if (in.Byte() % 2 == 0)
    return placement;
  placement.Mapped = true;
  const bool fills = in.Byte() % 2 == 0;
  placement.Across = fills ? FillingMapping(ownWidth, shownWidth) : NominalMapping(scale);
  placement.Down = fills ? FillingMapping(ownHeight, shownHeight) : NominalMapping(scale);
  placement.Across.Origin = in.Range(0, 63) / 64.0;
  placement.Down.Origin = in.Range(0, 63) / 64.0;
  return placement;
}

// The screen: the window shown stretched at (kScreenFrame, kScreenFrame), on something else.
Bitmap ShowOnScreen(const Bitmap& own, ScaleRatio scale, DisplayScaler scaler,
                    const Placement& placement, int32_t shownWidth, int32_t shownHeight,
                    Rgb around) {
  Bitmap shown;
  if (placement.Mapped)
    shown = ShowMapped(own, scaler, placement.Across, placement.Down, shownWidth, shownHeight);
  else
    StretchForDisplay(own, scale, scaler, shownWidth, shownHeight, shown);
  Bitmap screen(shownWidth + 2 * kScreenFrame, shownHeight + 2 * kScreenFrame, around);
  PasteBitmap(shown, kScreenFrame, kScreenFrame, screen);
  return screen;
}

// Bytes of the capture flipped, as a screen shows what no filter made (a cursor, a tooltip).
void Scribble(FuzzInput& in, Bitmap& capture) {
  const int32_t count = in.Range(0, 8);
  for (int32_t i = 0; i < count && !capture.IsEmpty(); ++i) {
    const int32_t x = in.Range(0, capture.Width() - 1);
    const int32_t y = in.Range(0, capture.Height() - 1);
    capture.Row(y)[static_cast<size_t>(3 * x + in.Range(0, 2))] ^= in.Byte();
  }
}

bool HasTargetSizeOrIsEmpty(const Bitmap& image, const StretchedBand& band) {
  return image.IsEmpty() ||
         (image.Width() == band.TargetWidth && image.Height() == band.TargetHeight);
}

// The solver and the filter measure with any geometry, fitting the capture or not.
void CheckSolverOnAnyGeometry(FuzzInput& in, const Bitmap& capture, StretchedBand band,
                              DisplayScaler scaler, Findings& findings) {
  switch (in.Byte() % 8) {
    case 0:
      band.SourceX = in.Coordinate(band.ShownWidth);
      break;
    case 1:
      band.OwnY = in.Coordinate(band.OwnHeight);
      break;
    case 2:
      band.TargetWidth = in.Coordinate(band.OwnWidth);
      break;
    case 3:
      band.ShownHeight = in.Coordinate(band.ShownHeight);
      break;
    case 4:
      band.OwnWidth = in.Coordinate(band.OwnWidth);
      break;
    default:
      break;  // as the tracker makes it
  }
  DisplayModel model = UsualModel(scaler, band);
  if (in.Byte() % 2 == 0) {
    // A mapping as a display may have it, or as no display has it.
    model.Across.Origin = in.Range(-1200, 1200) / 100.0;
    model.Down.Origin = in.Range(-1200, 1200) / 100.0;
    model.Across.Ratio = ReducedScale(ScaleRatio{in.Range(-2, 3000), in.Range(-2, 3000)});
  }
  Unstretcher solver;
  Bitmap image(2, 2, kRed);  // stale contents must not survive
  solver.Unstretch(capture, band, model, image);
  findings.Check(HasTargetSizeOrIsEmpty(image, band),
                 "an unstretched band is empty or of the wanted size");
  const double residual = solver.RowResidual(capture, AcrossSpan(band, capture.Width()), scaler,
                                             model.Across, in.Range(-1, 5));
  findings.Check(residual == -1.0 || (residual >= 0.0 && std::isfinite(residual)),
                 "a filter's residual is -1 (unmeasured) or a finite sum of squares");
}

}  // namespace

void CheckStretchedReading(FuzzInput& in, const Bitmap& source, Findings& findings) {
  if (source.IsEmpty())
    return;
  // The window: the top-left part of the picture, as large as the screen it is shown on allows
  // (a size taken beyond that folded back into it).
  int32_t ownWidth = in.Range(1, std::min(source.Width(), kMaxOwnWidth));
  int32_t ownHeight = in.Range(1, std::min(source.Height(), kMaxOwnHeight));
  const ScaleRatio scale = TakeScale(in);
  const DisplayScaler scaler = AllDisplayScalers()[in.Byte() % kDisplayScalerCount];
  if (!IsUsableScale(scale) || scale.Numerator <= scale.Denominator)
    return;  // the tracker reads such a window another way, or not at all
  ownWidth = 1 + (ownWidth - 1) % OwnFitting(kMaxShownWidth, scale);
  ownHeight = 1 + (ownHeight - 1) % OwnFitting(kMaxShownHeight, scale);
  Bitmap own;
  CopyRectToBitmap(source, TRect{0, 0, ownWidth - 1, ownHeight - 1}, own);
  const int32_t shownWidth = static_cast<int32_t>(PhysicalLength(ownWidth, scale));
  const int32_t shownHeight = static_cast<int32_t>(PhysicalLength(ownHeight, scale));
  const Rgb around = TakeColor(in);
  const Placement placement =
      TakePlacement(in, scale, ownWidth, ownHeight, shownWidth, shownHeight);

  // A band of the window as the tracker asks for it (mostly inside, sometimes across an edge),
  // captured with its margin as the tracker captures it.
  const ScreenRect gameRect{kScreenFrame, kScreenFrame, kScreenFrame + ownWidth,
                            kScreenFrame + ownHeight};
  const int32_t left = in.Range(-4, ownWidth - 1);
  const int32_t top = in.Range(-4, ownHeight - 1);
  const ScreenRect bandRect{kScreenFrame + left, kScreenFrame + top,
                            kScreenFrame + in.Range(left + 1, ownWidth + 4),
                            kScreenFrame + in.Range(top + 1, ownHeight + 4)};
  const ScreenRect withMargin{bandRect.Left - kBandMargin, bandRect.Top - kBandMargin,
                              bandRect.Right + kBandMargin, bandRect.Bottom + kBandMargin};
  ScreenBand screenBand;
  if (!MapBandToScreen(gameRect, scale, withMargin, screenBand))
    return;
  const StretchedBand band{scale,
                           ownWidth,
                           ownHeight,
                           shownWidth,
                           shownHeight,
                           int64_t{screenBand.Rect.Left} - gameRect.Left,
                           int64_t{screenBand.Rect.Top} - gameRect.Top,
                           int64_t{bandRect.Left} - gameRect.Left,
                           int64_t{bandRect.Top} - gameRect.Top,
                           bandRect.Right - bandRect.Left,
                           bandRect.Bottom - bandRect.Top};
  const TRect captured{screenBand.Rect.Left, screenBand.Rect.Top, screenBand.Rect.Right - 1,
                       screenBand.Rect.Bottom - 1};

  // Two captures: the window as shown, then with shapes drawn over it (a play laid, a hand
  // changed), each now and then scribbled on.
  Bitmap first;
  CopyRectToBitmap(ShowOnScreen(own, scale, scaler, placement, shownWidth, shownHeight, around),
                   captured, first);
  Scribble(in, first);
  Bitmap changed = own;
  DrawShapes(in, changed, in.Range(0, 3));
  Bitmap second;
  CopyRectToBitmap(ShowOnScreen(changed, scale, scaler, placement, shownWidth, shownHeight, around),
                   captured, second);
  Scribble(in, second);

  StretchedBandReader reader;
  Bitmap image;
  reader.Capture() = first;
  reader.Read(band, image);
  findings.Check(HasTargetSizeOrIsEmpty(image, band), "a read band is empty or of the band's size");
  const Bitmap firstImage = image;
  reader.Read(band, image);
  findings.Check(image == firstImage, "the same capture reads the same again");

  reader.Capture() = second;
  reader.Read(band, image);
  findings.Check(HasTargetSizeOrIsEmpty(image, band), "a read band is empty or of the band's size");
  // What was kept of the first capture is what a reader that saw only the second makes of it,
  // whenever the two took the display for the same one (its filter and mappings).
  StretchedBandReader fresh;
  Bitmap freshImage;
  fresh.Capture() = second;
  fresh.Read(band, freshImage);
  findings.Check(HasTargetSizeOrIsEmpty(freshImage, band),
                 "a read band is empty or of the band's size");
  if (fresh.Model() == reader.Model()) {
    findings.Check(freshImage == image,
                   "a band read after another capture equals the band read afresh");
  }

  // What the reader worked out of the display is a display: usable mappings.
  const DisplayModel model = reader.Model();
  findings.Check(IsUsableMapping(model.Across) && IsUsableMapping(model.Down),
                 "the display a reader works out has usable mappings");
  // The display changes: the window moves (a compositor places it at another fraction of a
  // pixel) and is captured again, and another reader of the same window takes what this one
  // settled on; both read on.
  StretchedBand moved = band;
  moved.WindowLeft += in.Range(-3, 3);
  moved.WindowTop += in.Range(-3, 3);
  const bool movedFirst = in.Byte() % 2 == 0;
  const bool restarts = moved.WindowLeft != band.WindowLeft || moved.WindowTop != band.WindowTop;
  // A reader that takes the moved window for another one starts again as a fresh one does, but
  // for the scaler it keeps. While that is still the one every reader starts with, its reading
  // would be one made above again (its own of the first capture, the fresh reader's of the
  // second), and is not made twice.
  if (!restarts || reader.Scaler() != StretchedBandReader().Scaler()) {
    reader.Capture() = movedFirst ? first : second;
    reader.Read(moved, image);
    findings.Check(HasTargetSizeOrIsEmpty(image, moved),
                   "a read band is empty or of the band's size");
  }
  // The same for the other reader: until this one has settled the display, it takes nothing
  // from it, and would read the second capture as the fresh reader did.
  if (reader.KnowsAcross()) {
    StretchedBandReader other;
    other.TakeDisplayFrom(reader);
    other.Capture() = second;
    other.Read(moved, image);
    findings.Check(HasTargetSizeOrIsEmpty(image, moved),
                   "a read band is empty or of the band's size");
  }

  CheckSolverOnAnyGeometry(in, second, band, scaler, findings);
}

}  // namespace tallovik::fuzz
