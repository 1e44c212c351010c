#include "readback/RoundMixer.h"

#include "display/LineArithmetic.h"

namespace tallovik {
namespace {

// The sums the proportions are found from, over the open values of one run: with f the newest
// change, d1 = f - the change before, d0 = the change before - the oldest.
struct Products {
  double D1D1 = 0.0;
  double D1F = 0.0;
  double D0D0 = 0.0;
  double D0D1 = 0.0;
  double D0F = 0.0;
};

// The products of one value, added to lane `lane` of the sums kept in single precision.
struct Lanes {
  float D1D1[kLineBlock] = {};
  float D1F[kLineBlock] = {};
  float D0D0[kLineBlock] = {};
  float D0D1[kLineBlock] = {};
  float D0F[kLineBlock] = {};
};
[[gnu::always_inline]] inline void AddToLane(Lanes& lanes, size_t lane, float open, float newest,
                                             float before, float oldest) {
  const float f = open * newest;
  const float d1 = f - open * before;
  const float d0 = open * (before - oldest);
  lanes.D1D1[lane] += d1 * d1;
  lanes.D1F[lane] += d1 * f;
  lanes.D0D0[lane] += d0 * d0;
  lanes.D0D1[lane] += d0 * d1;
  lanes.D0F[lane] += d0 * f;
}

// In lanes of kLineBlock single-precision sums (which the compiler vectorises), added up in
// double once a run: a run is a few hundred values.
void AddProducts(const float* __restrict newest, const float* __restrict before,
                 const float* __restrict oldest, const float* __restrict open, size_t length,
                 Products& sums) {
  Lanes lanes;
  size_t i = 0;
  for (; i + kLineBlock <= length; i += kLineBlock) {
    for (size_t j = 0; j < kLineBlock; ++j)
      AddToLane(lanes, j, open[i + j], newest[i + j], before[i + j], oldest[i + j]);
  }
  // The values after the last whole block, each in a lane of its own.
  for (size_t j = 0; i + j < length; ++j)
    AddToLane(lanes, j, open[i + j], newest[i + j], before[i + j], oldest[i + j]);
  for (size_t j = 0; j < kLineBlock; ++j) {
    sums.D1D1 += lanes.D1D1[j];
    sums.D1F += lanes.D1F[j];
    sums.D0D0 += lanes.D0D0[j];
    sums.D0D1 += lanes.D0D1[j];
    sums.D0F += lanes.D0F[j];
  }
}

// kept = solved, change = solved - tried; in blocks of kLineBlock, which the compiler vectorises.
void KeepRun(const float* __restrict solved, const float* __restrict tried, float* __restrict kept,
             float* __restrict change, size_t length) {
  size_t i = 0;
  for (; i + kLineBlock <= length; i += kLineBlock) {
    for (size_t j = 0; j < kLineBlock; ++j) {
      kept[i + j] = solved[i + j];
      change[i + j] = solved[i + j] - tried[i + j];
    }
  }
  for (; i < length; ++i) {
    kept[i] = solved[i];
    change[i] = solved[i] - tried[i];
  }
}

// The newest solution less w1 and w0 of the differences between the solutions kept, where open.
[[gnu::always_inline]] inline float Mixed(float newest, float before, float older, float open,
                                          float w1, float w0) {
  return newest - open * (w1 * (newest - before) + w0 * (before - older));
}

// out = Mixed, in blocks of kLineBlock.
void MixRun(const float* __restrict newest, const float* __restrict before,
            const float* __restrict older, const float* __restrict open, float w1, float w0,
            float* __restrict out, size_t length) {
  size_t i = 0;
  for (; i + kLineBlock <= length; i += kLineBlock) {
    for (size_t j = 0; j < kLineBlock; ++j)
      out[i + j] = Mixed(newest[i + j], before[i + j], older[i + j], open[i + j], w1, w0);
  }
  for (; i < length; ++i)
    out[i] = Mixed(newest[i], before[i], older[i], open[i], w1, w0);
}

}  // namespace

void RoundMixer::Restart() {
  rounds_ = 0;
}

void RoundMixer::Mix(const std::vector<float>& tried, std::vector<float>& solved,
                     const std::vector<float>& open, const MeasuredRuns& measured) {
  const size_t count = solved.size();
  if (tried.size() != count || open.size() != count ||
      (measured.Count > 0 &&
       measured.First + (measured.Count - 1) * measured.Stride + measured.Length > count)) {
    return;  // not rounds of one picture
  }
  newest_ = (newest_ + 1) % kKept;
  rounds_ = rounds_ < kKept ? rounds_ + 1 : kKept;
  // Kept, measured and mixed: the measured runs only (the values beyond them never settle).
  std::vector<float>& kept = solved_[newest_];
  std::vector<float>& change = change_[newest_];
  kept.resize(count);
  change.resize(count);
  for (size_t run = 0; run < measured.Count; ++run) {
    const size_t at = measured.First + run * measured.Stride;
    KeepRun(solved.data() + at, tried.data() + at, kept.data() + at, change.data() + at,
            measured.Length);
  }
  if (rounds_ < 2)
    return;
  // The proportions g1, g0 minimise |f - g1 d1 - g0 d0| over the measured open values (with two
  // rounds kept, d0 is 0 and g0 with it).
  const bool three = rounds_ == kKept;
  const size_t oldest = Slot(three ? 2 : 1);
  Products sums;
  for (size_t run = 0; run < measured.Count; ++run) {
    const size_t at = measured.First + run * measured.Stride;
    AddProducts(change_[Slot(0)].data() + at, change_[Slot(1)].data() + at,
                change_[oldest].data() + at, open.data() + at, measured.Length, sums);
  }
  double g1 = 0.0;
  double g0 = 0.0;
  const double determinant = sums.D0D0 * sums.D1D1 - sums.D0D1 * sums.D0D1;
  if (three && determinant > 1e-9 * sums.D0D0 * sums.D1D1) {
    g1 = (sums.D1F * sums.D0D0 - sums.D0F * sums.D0D1) / determinant;
    g0 = (sums.D0F * sums.D1D1 - sums.D1F * sums.D0D1) / determinant;
  } else if (sums.D1D1 > 0.0) {
    g1 = sums.D1F / sums.D1D1;  // the older difference adds nothing: the newer alone
  } else {
    return;  // no open value changed from the round before
  }
  // The mix: the newest solution less the same proportions of the differences between the
  // solutions kept.
  const auto w1 = static_cast<float>(g1);
  const auto w0 = static_cast<float>(g0);
  for (size_t run = 0; run < measured.Count; ++run) {
    const size_t at = measured.First + run * measured.Stride;
    MixRun(solved_[Slot(0)].data() + at, solved_[Slot(1)].data() + at, solved_[oldest].data() + at,
           open.data() + at, w1, w0, solved.data() + at, measured.Length);
  }
}

}  // namespace tallovik
