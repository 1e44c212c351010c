// The benchmark program's own main. Absolute times depend on the machine and on what else runs
// on it, so every benchmark is also reported as a ratio to a baseline measured in the same run:
// the plain copy of a 672 x 151 hand band (CopyHandBand below). After Google Benchmark's usual
// table comes a second one with each benchmark's time per iteration and its ratio.
//
// Adding a benchmark: put it in any .cpp file under bench/ (every file there is part of this
// program) and register it with BENCHMARK(Name)->Unit(benchmark::kMicrosecond) as usual. Nothing
// else is needed: it lands in the ratio table by itself. Build its input outside the timed loop,
// and keep resets inside the loop out of the time (PauseTiming / ResumeTiming) unless they are
// part of what a tick does. The baseline runs under any positive --benchmark_filter too.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "HandBand.h"

namespace tallovik::bench {
namespace {

constexpr const char* kBaselineName = "CopyHandBand";

// The baseline: copying the band into a bitmap of the same size, as the working copy of a capture
// is made.
void CopyHandBand(benchmark::State& state) {
  const Bitmap band = MakeHandBand();
  Bitmap copy = band;
  for (auto _ : state) {
    copy = band;
    benchmark::DoNotOptimize(copy.Row(0));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(CopyHandBand)->Unit(benchmark::kMicrosecond);

// Prints as the console reporter does and keeps each benchmark's real time per iteration
// (averaged over repetitions) for the ratio table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred || run.run_type != Run::RT_Iteration || run.iterations <= 0)
        continue;
      const std::string name = run.benchmark_name();
      if (!samples_.count(name))
        order_.push_back(name);
      Sample& sample = samples_[name];
      sample.SecondsTotal += run.real_accumulated_time / static_cast<double>(run.iterations);
      ++sample.Count;
    }
  }

  void PrintRatios() const {
    const auto baseline = samples_.find(kBaselineName);
    if (baseline == samples_.end()) {
      std::printf("\nNo ratios: the baseline %s did not run.\n", kBaselineName);
      return;
    }
    const double base = baseline->second.Seconds();
    std::printf("\nRatio to the baseline %s, measured in the same run:\n", kBaselineName);
    std::printf("%-40s %14s %10s\n", "Benchmark", "Time/iter", "Ratio");
    for (const std::string& name : order_) {
      const double seconds = samples_.at(name).Seconds();
      std::printf("%-40s %11.2f us %10.2f\n", name.c_str(), seconds * 1e6, seconds / base);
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
};

// The user's filter with the baseline added, so that a ratio can always be formed. A negative
// filter ("-name") is left as it is: it may exclude the baseline on purpose.
std::string FilterWithBaseline(const std::string& filter) {
  if (filter.empty() || filter == "all" || filter == ".")
    return ".";
  if (filter.front() == '-')
    return filter;
  return std::string("^") + kBaselineName + "$|" + filter;
}

}  // namespace
}  // namespace tallovik::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  tallovik::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(
      &reporter, tallovik::bench::FilterWithBaseline(benchmark::GetBenchmarkFilter()));
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
