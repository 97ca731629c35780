// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace bench {

// A console reporter that also keeps each benchmark's time per iteration, in nanoseconds, so the
// program can print ratios after the run.
class Collector : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run> &runs) override {
    for (const Run &run : runs)
      if (run.run_type == Run::RT_Iteration && run.iterations > 0)
        times_[run.benchmark_name()] = run.GetAdjustedRealTime() * multiplier(run.time_unit);
    ConsoleReporter::ReportRuns(runs);
  }
  double nanoseconds(const std::string &name) const {
    const auto found = times_.find(name);
    return found == times_.end() ? 0.0 : found->second;
  }

private:
  static double multiplier(benchmark::TimeUnit unit) {
    switch (unit) {
    case benchmark::kSecond:
      return 1e9;
    case benchmark::kMillisecond:
      return 1e6;
    case benchmark::kMicrosecond:
      return 1e3;
    default:
      return 1.0;
    }
  }
  std::map<std::string, double> times_;
};

} // namespace bench
