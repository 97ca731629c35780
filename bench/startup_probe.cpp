// SPDX-License-Identifier: GPL-3.0-or-later
// Starts either the program's window or the toolkit's floor (a bare window of the same size with
// one line of text), and prints, in CLOCK_MONOTONIC nanoseconds, when main began, when the
// application existed, when the window was built and shown, and when its first paint was done.
// Then it quits. Both modes are built with the same flags.
#include "form1.h"
#include "monotonic_clock.h"
#include "project.h"
#include "startup.h"

#include <QLabel>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {
using bench::monotonicNanoseconds;

// Quits once the first paint of the watched window has been handled and flushed.
class FirstPaint : public QObject {
public:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::Paint && !seen_ && watched->isWidgetType() &&
        static_cast<QWidget *>(watched)->isWindow()) {
      seen_ = true;
      QTimer::singleShot(0, qApp, [this] {
        painted = monotonicNanoseconds();
        qApp->quit();
      });
    }
    return false;
  }
  long long painted = 0;

private:
  bool seen_ = false;
};

FirstPaint watcher; // installed as soon as the application exists

// Runs the event loop of the shown window until its first paint, and prints the times.
int reportFirstPaint(long long started, long long applicationMade) {
  const long long shown = monotonicNanoseconds();
  QApplication::exec();
  std::printf("main=%lld application=%lld shown=%lld painted=%lld\n", started, applicationMade, shown, watcher.painted);
  return watcher.painted ? 0 : 1;
}
} // namespace

int main(int argc, char *argv[]) {
  const long long started = monotonicNanoseconds();
  if (argc > 1 && std::strcmp(argv[1], "floor") == 0) {
    QApplication application(argc, argv);
    const long long applicationMade = monotonicNanoseconds();
    application.installEventFilter(&watcher);
    QWidget window;
    window.setFixedSize(789, 539);
    auto *line = new QLabel(QStringLiteral("Area e Perimetro nei Vescardini"), &window);
    line->move(224, 24);
    window.show();
    return reportFirstPaint(started, applicationMade);
  }
  runtime::Application application(argc, argv, app::projectDescription());
  const long long applicationMade = monotonicNanoseconds();
  application.installEventFilter(&watcher);
  const std::unique_ptr<ui::Form1> window = application.showStartupForm<ui::Form1>();
  return reportFirstPaint(started, applicationMade);
}
