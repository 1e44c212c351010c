#include <benchmark/benchmark.h>

#include "HandBand.h"
#include "imaging/Binarize.h"

namespace tallovik::bench {
namespace {

// The working copy of a fresh capture made and binarised, as every hand tick does: restoring
// the colours is the working copy, so it is timed, and the ratio less 1 is binarisation's own.
void BinarizeHandBand(benchmark::State& state) {
  const Bitmap colour = MakeHandBand();
  Bitmap working = colour;
  for (auto _ : state) {
    working = colour;
    BinarizeBitmap(working);
    benchmark::DoNotOptimize(working.Row(0));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BinarizeHandBand)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tallovik::bench
