#include "imaging/Resample.h"

#include <vector>

namespace tallovik {
namespace {

// Source index and weight of one target row or column: t = i x (source - 1), index t / span,
// fraction t % span. The next index is read only when the fraction is not 0, so a source one
// pixel wide never reads a second column.
struct Tap {
  int32_t Index;
  int32_t Next;
  int32_t Fraction;
};

std::vector<Tap> MakeTaps(int32_t targetLength, int32_t sourceLength) {
  const int64_t span = targetLength - 1;
  std::vector<Tap> taps(static_cast<size_t>(targetLength));
  for (int32_t i = 0; i < targetLength; ++i) {
    const int64_t t = static_cast<int64_t>(i) * (sourceLength - 1);
    const int32_t index = static_cast<int32_t>(t / span);
    const int32_t fraction = static_cast<int32_t>(t % span);
    taps[static_cast<size_t>(i)] = Tap{index, fraction == 0 ? index : index + 1, fraction};
  }
  return taps;
}

}  // namespace

void ResampleToSize(const Bitmap& reference, Bitmap& glyph) {
  const int32_t targetWidth = reference.Width();
  const int32_t targetHeight = reference.Height();
  if (targetWidth < 2 || targetHeight < 2)
    return;  // refused: see header
  if (glyph.IsEmpty()) {
    glyph.Reset(targetWidth, targetHeight, kWhite);
    return;
  }
  const int64_t spanX = targetWidth - 1;
  const int64_t spanY = targetHeight - 1;
  const int64_t divisor = spanX * spanY;
  const int64_t half = divisor / 2;
  const std::vector<Tap> columns = MakeTaps(targetWidth, glyph.Width());
  const std::vector<Tap> rows = MakeTaps(targetHeight, glyph.Height());

  Bitmap target(targetWidth, targetHeight);
  for (int32_t y = 0; y < targetHeight; ++y) {
    const Tap& ty = rows[static_cast<size_t>(y)];
    const uint8_t* upper = glyph.Row(ty.Index);
    const uint8_t* lower = glyph.Row(ty.Next);
    const int64_t fy = ty.Fraction;
    const int64_t b = spanY - fy;
    uint8_t* out = target.Row(y);
    for (int32_t x = 0; x < targetWidth; ++x) {
      const Tap& tx = columns[static_cast<size_t>(x)];
      const int64_t fx = tx.Fraction;
      const int64_t a = spanX - fx;
      const size_t left = static_cast<size_t>(tx.Index) * 3;
      const size_t right = static_cast<size_t>(tx.Next) * 3;
      for (size_t c = 0; c < 3; ++c) {
        const int64_t sum = upper[left + c] * a * b + upper[right + c] * fx * b +
                            lower[left + c] * a * fy + lower[right + c] * fx * fy + half;
        out[static_cast<size_t>(x) * 3 + c] = static_cast<uint8_t>(sum / divisor);
      }
    }
  }
  glyph = std::move(target);
}

}  // namespace tallovik
