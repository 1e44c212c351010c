// The benchmark program's own main. Absolute times depend on the machine and on what else runs
// on it, so every benchmark is also reported as a ratio to a baseline measured in the same run:
// the plain copy of the band it works on, the 672 x 151 hand band (CopyHandBand) or the 664 x 84
// play band (CopyPlayBand) of an 800 x 700 table window. After Google Benchmark's usual table comes
// a second one with each benchmark's CPU time per iteration, its baseline and its ratio. The
// compiler and the flags that built the program head the output.
//
// Adding a benchmark: put it in any .cpp file under bench/ (every file there is part of this
// program) and register it with BENCHMARK(Name)->Unit(benchmark::kMicrosecond) as usual. A name
// that begins with "PlayTick" or "PlayBand" is compared with the play band's copy, any other with
// the hand band's. Build its input outside the timed loop. Keep timer pauses out of the loop: a
// PauseTiming / ResumeTiming pair costs about half a band copy itself. Work that must be redone
// every iteration (restoring a picture) is timed and said in the benchmark's comment. The
// baselines run under any positive --benchmark_filter too.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "imaging/Bitmap.h"
#include "imaging/Rect.h"
#include "tracking/GameWindow.h"

namespace tallovik::bench {
namespace {

constexpr const char* kHandBaseline = "CopyHandBand";
constexpr const char* kPlayBaseline = "CopyPlayBand";

// The baseline a benchmark is compared with: the copy of the band it works on.
const char* BaselineOf(std::string_view name) {
  const bool playBand =
      name == kPlayBaseline || name.starts_with("PlayTick") || name.starts_with("PlayBand");
  return playBand ? kPlayBaseline : kHandBaseline;
}

// A band of the size the tracking captures from an 800 x 700 table window.
Bitmap BandOfTable(ScreenRect (*bandRect)(const ScreenRect&)) {
  const ScreenRect band = bandRect(ScreenRect{0, 0, 800, 700});
  return Bitmap(band.Right - band.Left, band.Bottom - band.Top, Rgb{30, 120, 60});
}

// Copying the band into a bitmap of the same size, as a capture at best does and as the working
// copy of a capture is made: the buffer is kept, the bytes are copied.
void CopyBand(benchmark::State& state, const Bitmap& band) {
  Bitmap copy = band;
  for (auto _ : state) {
    copy = band;
    benchmark::DoNotOptimize(copy.Row(0));
    benchmark::ClobberMemory();
  }
}

void CopyHandBand(benchmark::State& state) {
  CopyBand(state, BandOfTable(HandBandRect));
}
BENCHMARK(CopyHandBand)->Unit(benchmark::kMicrosecond);

void CopyPlayBand(benchmark::State& state) {
  CopyBand(state, BandOfTable(PlayBandRect));
}
BENCHMARK(CopyPlayBand)->Unit(benchmark::kMicrosecond);

// Prints as the console reporter does and keeps each benchmark's CPU time per iteration
// (averaged over repetitions) for the ratio table. CPU time rather than real time: every benchmark
// runs on one thread, and on a shared machine the real time also counts the waits for a core.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred)
        ++failed_;
      if (run.error_occurred || run.run_type != Run::RT_Iteration || run.iterations <= 0)
        continue;
      const std::string name = run.benchmark_name();
      if (!samples_.count(name))
        order_.push_back(name);
      Sample& sample = samples_[name];
      sample.SecondsTotal += run.cpu_accumulated_time / static_cast<double>(run.iterations);
      ++sample.Count;
    }
  }

  // Runs that stopped with an error: the benchmark did not find what it is meant to measure.
  int32_t Failed() const { return failed_; }

  void PrintRatios() const {
    std::printf("\nBuilt by %s with: %s\n", TALLOVIK_BUILD_COMPILER, TALLOVIK_BUILD_FLAGS);
    std::printf("Ratio to the copy of the band each works on, measured in the same run:\n");
    std::printf("%-34s %14s  %-14s %8s\n", "Benchmark", "CPU/iter", "Baseline", "Ratio");
    for (const std::string& name : order_) {
      const char* baselineName = BaselineOf(name);
      const auto baseline = samples_.find(baselineName);
      const double seconds = samples_.at(name).Seconds();
      if (baseline == samples_.end()) {
        std::printf("%-34s %11.2f us  %-14s %8s\n", name.c_str(), seconds * 1e6, baselineName, "-");
        continue;
      }
      std::printf("%-34s %11.2f us  %-14s %8.2f\n", name.c_str(), seconds * 1e6, baselineName,
                  seconds / baseline->second.Seconds());
    }
  }

 private:
  struct Sample {
    double SecondsTotal = 0;
    int32_t Count = 0;
    double Seconds() const { return SecondsTotal / Count; }
  };
  std::map<std::string, Sample> samples_;
  std::vector<std::string> order_;  // first-seen order, as the runs were printed
  int32_t failed_ = 0;
};

// The user's filter with the baselines added, so that ratios can always be formed. A negative
// filter ("-name") is left as it is: it may exclude a baseline on purpose.
std::string FilterWithBaselines(const std::string& filter) {
  if (filter.empty() || filter == "all" || filter == ".")
    return ".";
  if (filter.front() == '-')
    return filter;
  return std::string("^") + kHandBaseline + "$|^" + kPlayBaseline + "$|" + filter;
}

}  // namespace
}  // namespace tallovik::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::AddCustomContext("compiler", TALLOVIK_BUILD_COMPILER);
  benchmark::AddCustomContext("flags", TALLOVIK_BUILD_FLAGS);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  tallovik::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(
      &reporter, tallovik::bench::FilterWithBaselines(benchmark::GetBenchmarkFilter()));
  reporter.PrintRatios();
  benchmark::Shutdown();
  if (reporter.Failed() > 0) {
    std::fprintf(stderr, "%d benchmark runs stopped with an error\n", reporter.Failed());
    return 1;
  }
  return 0;
}
