// SPDX-License-Identifier: GPL-3.0-or-later
// One CALCOLA click (the handler from the button's click to the 18 boxes written) and one AZZERA
// click (the 22 boxes emptied) on the real window, and CALCOLA from the click to the screen; the
// targets are bench/run's.
#include "bench_report.h"
#include "gui_fixture.h"
#include "screen_damage.h"

#include <QAbstractButton>

#include <algorithm>
#include <vector>

#include <benchmark/benchmark.h>

namespace {
ui::Form1 *window = nullptr;

void fill(int from, const QString &text) {
  for (int number = from; number <= ui::Form1::BoxCount; ++number)
    window->Text(number).setText(text);
}

void calcola(benchmark::State &state) {
  window->Option(4).click();
  window->Text(2).setText(QStringLiteral("12,5"));
  window->Text(4).setText(QStringLiteral("2,5"));
  QAbstractButton *calculate = &window->Command2();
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
  QAbstractButton *clear = &window->Command1();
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

// CALCOLA as a user sees it: from the click to the moment the X server has all 18 working boxes
// redrawn on the screen, each click with different values so that every box changes. The first
// click, with cold caches, is reported apart from the median and the 90th percentile.
struct ToScreen {
  double firstMs, medianMs, p90Ms;
};
ToScreen calcolaToScreen(int clicks) {
  bench::ScreenDamage screen;
  const QRect boxes = window->Text(5).geometry().united(window->Text(22).geometry());
  const bench::Area working{boxes.left(), boxes.top(), boxes.right() + 1, boxes.bottom() + 1};
  window->Option(1).click();
  std::vector<double> times;
  for (int i = 0; i < clicks; ++i) {
    window->Text(2).setText(QString::number(3 + i));
    window->Text(4).setText(QString::number(4 + 2 * i));
    QApplication::processEvents();
    screen.forgetWindows();
    screen.watch(xcb_window_t(window->winId()));
    const long long start = bench::monotonicNanoseconds();
    QTest::mouseClick(&window->Command2(), Qt::LeftButton);
    const long long shown = screen.waitFor(working, 5000, [] { QApplication::processEvents(); });
    if (!shown)
      return {};
    times.push_back(double(shown - start) / 1e6);
  }
  const double first = times.front();
  std::vector<double> rest(times.begin() + 1, times.end());
  std::sort(rest.begin(), rest.end());
  return {first, rest[rest.size() / 2], rest[rest.size() * 9 / 10]};
}

int main(int argc, char **argv) {
  runtime::Application application(argc, argv, app::projectDescription());
  const std::unique_ptr<ui::Form1> form = fixture::startWindow();
  window = form.get();
  const ToScreen toScreen = calcolaToScreen(101);

  benchmark::RegisterBenchmark("CALCOLA", calcola)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("AZZERA", azzera)->Unit(benchmark::kMicrosecond);
  benchmark::Initialize(&argc, argv);
  bench::Collector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  const double calcolaUs = collector.nanoseconds("CALCOLA") / 1e3;
  const double azzeraUs = collector.nanoseconds("AZZERA") / 1e3;
  std::printf("\nCALCOLA click %.1f us, AZZERA click %.1f us\n", calcolaUs, azzeraUs);
  std::printf("RESULT calcola %.1f us\nRESULT azzera %.1f us\n", calcolaUs, azzeraUs);
  std::printf("CALCOLA click to all 18 boxes on screen: first %.2f ms, then median %.2f ms, p90 %.2f ms\n",
              toScreen.firstMs, toScreen.medianMs, toScreen.p90Ms);
  std::printf("RESULT calcola_screen %.2f ms p90 %.2f first %.2f\n", toScreen.medianMs, toScreen.p90Ms,
              toScreen.firstMs);
  return toScreen.p90Ms > 0 ? 0 : 1;
}
