// SPDX-License-Identifier: GPL-3.0-or-later
// Starts either the program's window or the toolkit's floor (a bare window of the same size with
// one line of text), and prints, in CLOCK_MONOTONIC nanoseconds, when main began, when the
// application existed, when the window was built and shown, and when its first paint was done.
// Then it quits. Both modes are built with the same flags.
#include "form.h"
#include "project.h"
#include "startup.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <ctime>

namespace {
long long now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000000000LL + t.tv_nsec;
}

// Quits once the first paint of the watched window has been handled and flushed.
class FirstPaint : public QObject {
public:
  explicit FirstPaint(long long *painted) : painted_(painted) {}
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::Paint && !seen_ && watched->isWidgetType() &&
        static_cast<QWidget *>(watched)->isWindow()) {
      seen_ = true;
      QTimer::singleShot(0, qApp, [this] {
        *painted_ = now();
        qApp->quit();
      });
    }
    return false;
  }

private:
  long long *painted_;
  bool seen_ = false;
};
} // namespace

int main(int argc, char *argv[]) {
  const long long started = now();
  const bool floor = argc > 1 && std::strcmp(argv[1], "floor") == 0;
  if (!floor)
    runtime::prepareProcess();
  QApplication application(argc, argv);
  const long long applicationMade = now();
  long long painted = 0;
  FirstPaint watcher(&painted);
  application.installEventFilter(&watcher);

  std::unique_ptr<QWidget> window;
  if (floor) {
    window = std::make_unique<QWidget>();
    window->setFixedSize(789, 539);
    auto *line = new QLabel(QStringLiteral("Area e Perimetro nei Vescardini"), window.get());
    line->move(224, 24);
    window->show();
  } else {
    const runtime::ProjectDescription project = ui::projectDescription();
    runtime::prepareApplication(application, project);
    window = runtime::showStartupForm(project);
  }
  const long long shown = now();
  application.exec();
  std::printf("main=%lld application=%lld shown=%lld painted=%lld\n", started, applicationMade, shown, painted);
  return painted ? 0 : 1;
}
