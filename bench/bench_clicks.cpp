// SPDX-License-Identifier: GPL-3.0-or-later
// One CALCOLA click (the handler from the button's click to the 18 boxes written) and one AZZERA
// click (the 22 boxes emptied) on the real window. Target: each well under 1 ms, i.e. invisible
// within a 60 Hz frame.
#include "bench_report.h"
#include "gui_fixture.h"

#include <QAbstractButton>

#include <benchmark/benchmark.h>

namespace {
ui::Form1 *window = nullptr;

QAbstractButton *button(QStringView name) { return qobject_cast<QAbstractButton *>(window->control(name)); }

void fill(int from, const QString &text) {
  for (int number = from; number <= ui::Form1::BoxCount; ++number)
    window->Text(number).setText(text);
}

void calcola(benchmark::State &state) {
  button(u"Option4")->click();
  window->Text(2).setText(QStringLiteral("12,5"));
  window->Text(4).setText(QStringLiteral("2,5"));
  QAbstractButton *calculate = button(u"Command2");
  for (auto _ : state) {
    state.PauseTiming();
    fill(5, QStringLiteral("9,75")); // every click writes changed texts, as a first click does
    state.ResumeTiming();
    calculate->click();
  }
  if (window->Text(22).text() != u"9,375")
    state.SkipWithError("CALCOLA did not write the working");
}

void azzera(benchmark::State &state) {
  QAbstractButton *clear = button(u"Command1");
  for (auto _ : state) {
    state.PauseTiming();
    fill(1, QStringLiteral("12,5"));
    state.ResumeTiming();
    clear->click();
  }
  if (!window->Text(1).text().isEmpty())
    state.SkipWithError("AZZERA did not empty the boxes");
}
} // namespace

int main(int argc, char **argv) {
  QApplication application(argc, argv);
  const std::unique_ptr<ui::Form1> form = fixture::startWindow();
  window = form.get();

  benchmark::RegisterBenchmark("CALCOLA", calcola)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("AZZERA", azzera)->Unit(benchmark::kMicrosecond);
  benchmark::Initialize(&argc, argv);
  bench::Collector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  const double calcolaUs = collector.nanoseconds("CALCOLA") / 1e3;
  const double azzeraUs = collector.nanoseconds("AZZERA") / 1e3;
  std::printf("\nCALCOLA click %.1f us, AZZERA click %.1f us (target: each well under 1000 us)\n", calcolaUs, azzeraUs);
  std::printf("RESULT calcola %.1f us\nRESULT azzera %.1f us\n", calcolaUs, azzeraUs);
  return 0;
}
