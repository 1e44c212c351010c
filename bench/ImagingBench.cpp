#include <benchmark/benchmark.h>

#include "HandBand.h"
#include "imaging/Binarize.h"

namespace tallovik::bench {
namespace {

// Binarising the working copy of a fresh capture, as every hand tick does. Restoring the colours
// between iterations is left out of the time.
void BinarizeHandBand(benchmark::State& state) {
  const Bitmap colour = MakeHandBand();
  Bitmap working = colour;
  for (auto _ : state) {
    BinarizeBitmap(working);
    benchmark::DoNotOptimize(working.Row(0));
    state.PauseTiming();
    working = colour;
    state.ResumeTiming();
  }
}
BENCHMARK(BinarizeHandBand)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tallovik::bench
