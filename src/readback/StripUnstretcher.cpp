#include "readback/StripUnstretcher.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "display/ScaleRatio.h"
#include "imaging/Paste.h"
#include "imaging/RectCopy.h"

namespace tallovik {
namespace {

constexpr size_t kChannels = Bitmap::kBytesPerPixel;

// Own columns per strip: narrow enough that a play or a hand's change leaves most strips as they
// were, wide enough that the margins on both sides add only a quarter to a whole solve.
constexpr int64_t kStripWidth = 64;
// Own pixels solved beyond a strip on each side and then dropped. As many as the band's capture
// reaches past the band (the tracker's margin), and for the same reason: the solution beside
// where the captured pixels stop is pulled by the missing equations, a few own pixels in.
constexpr int64_t kStripMargin = 10;

}  // namespace

void StripUnstretcher::Lay(const StretchedBand& band, int32_t sourceWidth,
                           const DisplayMapping& across) {
  if (laidSourceWidth_ == sourceWidth && laidBand_ == band && laidAcross_ == across)
    return;
  laidBand_ = band;
  laidAcross_ = across;
  laidSourceWidth_ = sourceWidth;
  strips_.clear();
  const int64_t n = across.Ratio.Numerator;
  const int64_t d = across.Ratio.Denominator;
  // Own column o of the window covers physical columns [origin + o n / d, origin + (o + 1) n / d),
  // the origin taken whole pixels outward.
  const int64_t originDown = static_cast<int64_t>(std::floor(across.Origin));
  const int64_t originUp = static_cast<int64_t>(std::ceil(across.Origin));
  const auto captured = [&](int64_t physical) {
    return static_cast<int32_t>(std::clamp<int64_t>(physical - band.SourceX, 0, sourceWidth));
  };
  for (int64_t first = 0; first < band.TargetWidth; first += kStripWidth) {
    const int64_t last = std::min<int64_t>(first + kStripWidth, band.TargetWidth);
    const int64_t ownFirst = band.OwnX + first - kStripMargin;
    const int64_t ownLast = band.OwnX + last + kStripMargin;
    strips_.push_back(Strip{static_cast<int32_t>(first), static_cast<int32_t>(last),
                            captured(originDown + FloorDiv(ownFirst * n, d)),
                            captured(originUp + CeilDiv(ownLast * n, d))});
  }
}

bool StripUnstretcher::StripChanged(const Strip& strip, const Bitmap& source,
                                    const Bitmap& previous) const {
  const size_t offset = static_cast<size_t>(strip.SourceFirst) * kChannels;
  const size_t bytes = static_cast<size_t>(strip.SourceLast - strip.SourceFirst) * kChannels;
  for (int32_t y = 0; y < source.Height(); ++y) {
    if (std::memcmp(source.Row(y) + offset, previous.Row(y) + offset, bytes) != 0)
      return true;
  }
  return false;
}

StripUnstretcher::Columns StripUnstretcher::Changed(const Bitmap& source, const Bitmap& previous,
                                                    const StretchedBand& band,
                                                    const DisplayMapping& across) {
  if (source.Width() != previous.Width() || source.Height() != previous.Height() ||
      band.TargetWidth <= 0 || !IsUsableScale(band.Scale) || !IsUsableMapping(across)) {
    return Columns{0, source.Width()};
  }
  Lay(band, source.Width(), across);
  Columns changed{source.Width(), 0};
  for (const Strip& strip : strips_) {
    if (StripChanged(strip, source, previous)) {
      changed.First = std::min(changed.First, strip.SourceFirst);
      changed.Last = std::max(changed.Last, strip.SourceLast);
    }
  }
  if (changed.First >= changed.Last)
    return Columns{};
  return changed;
}

void StripUnstretcher::Unstretch(const Bitmap& source, const Bitmap* previous,
                                 const StretchedBand& band, const DisplayModel& model,
                                 Bitmap& target) {
  if (source.IsEmpty() || band.TargetWidth <= 0 || band.TargetHeight <= 0 ||
      !IsUsableScale(band.Scale) || !IsUsableMapping(model.Across)) {
    target.Reset(0, 0);
    return;
  }
  Lay(band, source.Width(), model.Across);
  const bool keep = previous != nullptr && previous->Width() == source.Width() &&
                    previous->Height() == source.Height() && target.Width() == band.TargetWidth &&
                    target.Height() == band.TargetHeight;
  if (!keep)
    target.Resize(band.TargetWidth, band.TargetHeight);
  for (const Strip& strip : strips_) {
    if (keep && !StripChanged(strip, source, *previous))
      continue;
    CopyRectToBitmap(source, TRect{strip.SourceFirst, 0, strip.SourceLast - 1, source.Height() - 1},
                     input_);
    StretchedBand part = band;
    part.SourceX = band.SourceX + strip.SourceFirst;
    part.OwnX = band.OwnX + strip.OwnFirst;
    part.TargetWidth = strip.OwnLast - strip.OwnFirst;
    solver_.Unstretch(input_, part, model, output_);
    if (output_.IsEmpty()) {
      target.Reset(0, 0);  // a strip that cannot be solved back: neither can the band
      return;
    }
    PasteBitmap(output_, strip.OwnFirst, 0, target);
  }
}

}  // namespace tallovik
