// SPDX-License-Identifier: GPL-3.0-or-later
// Solve for each known pair beside its floor, measured in the same run: what any solver must do
// (see solveFloor) with the standard library's conversions. Prints the ratio.
#include "bench_report.h"
#include "conversions.h"
#include "rectangle_solver.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cfenv>
#include <charconv>
#include <optional>

namespace {

using solver::KnownPair;

struct Case {
  const char *name;
  KnownPair pair;
  const char16_t *first;
  const char16_t *second;
};

constexpr std::array<Case, 5> Cases = {{
    {"BaseHeight", KnownPair::BaseHeight, u"3,5", u"4"},
    {"AreaBase", KnownPair::AreaBase, u"10", u"4"},
    {"AreaHeight", KnownPair::AreaHeight, u"12", u"5"},
    {"PerimeterBase", KnownPair::PerimeterBase, u"20", u"4,25"},
    {"PerimeterHeight", KnownPair::PerimeterHeight, u"12,5", u"2.5"},
}};

void solve(benchmark::State &state, const Case &c) {
  const auto captions = solver::RectangleSolver::Captions(c.pair);
  const QString first = QString::fromUtf16(c.first);
  const QString second = QString::fromUtf16(c.second);
  for (auto _ : state)
    benchmark::DoNotOptimize(solver::RectangleSolver::Solve(captions.first, first, captions.second, second));
}

double firstResult(KnownPair pair, double f, double s) {
  switch (pair) {
  case KnownPair::BaseHeight:
    return f * s;
  case KnownPair::AreaBase:
  case KnownPair::AreaHeight:
    return f / s;
  default:
    return f / 2.0 - s;
  }
}

double secondResult(KnownPair pair, double f, double r1, double s) {
  switch (pair) {
  case KnownPair::BaseHeight:
    return 2.0 * (f + s);
  case KnownPair::AreaBase:
  case KnownPair::AreaHeight:
    return 2.0 * (r1 + s);
  default:
    return r1 * s;
  }
}

// The least any solver must do: parse both typed values, pick the pair from the captions, compute
// the first result and test the flags, write it with 15 digits and read that text back,
// compute the second result and test the flags, and write it too.
void solveFloor(benchmark::State &state, const Case &c) {
  constexpr std::chars_format General = std::chars_format::general;
  constexpr int Digits = 15;
  const auto captions = solver::RectangleSolver::Captions(c.pair);
  const QString first = QString::fromUtf16(c.first);
  const QString second = QString::fromUtf16(c.second);
  std::array<char, 32> text{};
  for (auto _ : state) {
    const double f = runtime::TextToNumber(first);
    const double s = runtime::TextToNumber(second);
    std::optional<KnownPair> pair = solver::RectangleSolver::SelectPair(captions.first, captions.second);
    benchmark::DoNotOptimize(pair);
    std::feclearexcept(FE_ALL_EXCEPT);
    volatile double r1 = firstResult(c.pair, f, s);
    benchmark::DoNotOptimize(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW));
    const auto written = std::to_chars(text.data(), text.data() + text.size(), double(r1), General, Digits);
    double g = 0;
    std::from_chars(text.data(), written.ptr, g);
    volatile double r2 = secondResult(c.pair, f, g, s);
    benchmark::DoNotOptimize(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW));
    benchmark::DoNotOptimize(std::to_chars(text.data(), text.data() + text.size(), double(r2), General, Digits));
    benchmark::ClobberMemory();
  }
}

} // namespace

int main(int argc, char **argv) {
  for (const Case &c : Cases) {
    benchmark::RegisterBenchmark((std::string("Solve/") + c.name).c_str(), solve, c);
    benchmark::RegisterBenchmark((std::string("Floor/") + c.name).c_str(), solveFloor, c);
  }
  benchmark::Initialize(&argc, argv);
  bench::Collector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  std::printf("\n%-18s %12s %12s %8s\n", "pair", "Solve (ns)", "floor (ns)", "ratio");
  double worst = 0;
  double worstSolve = 0;
  for (const Case &c : Cases) {
    const double s = collector.nanoseconds(std::string("Solve/") + c.name);
    const double f = collector.nanoseconds(std::string("Floor/") + c.name);
    if (s / f > worst) {
      worst = s / f;
      worstSolve = s;
    }
    std::printf("%-18s %12.1f %12.1f %7.2fx\n", c.name, s, f, s / f);
  }
  std::printf("worst ratio %.2fx\n", worst);
  std::printf("RESULT solve %.0f ns %.2fx\n", worstSolve, worst);
  return 0;
}
