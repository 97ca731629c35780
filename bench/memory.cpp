// SPDX-License-Identifier: GPL-3.0-or-later
// Resident memory of the real window over time, printed as it goes:
//   memory pastes [COUNT]          Ctrl+A, Ctrl+V of a full box's text into Text2, COUNT times
//                                  (1,000 by default), through the real clipboard
//   memory random-use [ACTIONS]    random use (300,000 actions by default), as the random-use test
// Each line gives the step, the seconds since the start and the resident memory in kB, and the
// memory that the heap holds for the process, malloc's in-use bytes, beside it.
#include "random_use.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>

#include <malloc.h>

#include <cstdio>
#include <cstring>

namespace {

long long residentKilobytes() {
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly))
    return -1;
  const QList<QByteArray> fields = statm.readAll().split(' ');
  return fields.size() > 1 ? fields[1].toLongLong() * 4 : -1;
}

QElapsedTimer sinceStart;
long long firstResident = 0;

void report(const char *what, long long step) {
  const struct mallinfo2 heap = mallinfo2();
  const long long resident = residentKilobytes();
  if (step == 0)
    firstResident = resident;
  std::printf("%s %8lld  %7.1f s  resident %7lld kB (%+lld)  heap in use %7zu kB\n", what, step,
              double(sinceStart.elapsed()) / 1000, resident, resident - firstResident,
              (heap.uordblks + heap.hblkhd) / 1024);
  std::fflush(stdout);
}

int pastes(ui::Form1 &window, long long count) {
  runtime::TextBox &box = window.Text(2);
  fixture::click(&box);
  QGuiApplication::clipboard()->setText(QString(runtime::TextBox::MaxLength, u'7'));
  QApplication::processEvents();
  report("paste", 0);
  for (long long n = 1; n <= count; ++n) {
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
    if (n % (count / 10 > 0 ? count / 10 : 1) == 0)
      report("paste", n);
  }
  const long long grown = residentKilobytes() - firstResident;
  std::printf("RESULT pastes %lld kB after %lld pastes\n", grown, count);
  return 0;
}

int randomUse(ui::Form1 &window, long long actions) {
  fixture::RandomUse use(window, 20261218);
  report("random use", 0);
  for (long long step = 1; step <= actions; ++step) {
    const QString failure = use.step();
    if (!failure.isEmpty()) {
      std::printf("FAILED at step %lld, %s: %s\n", step, qPrintable(use.lastAction()), qPrintable(failure));
      return 1;
    }
    if (step % (actions / 20 > 0 ? actions / 20 : 1) == 0)
      report("random use", step);
  }
  std::printf("RESULT soak %lld kB after %lld actions\n", residentKilobytes() - firstResident, actions);
  return 0;
}

} // namespace

int main(int argc, char *argv[]) {
  runtime::Application application(argc, argv, app::projectDescription());
  const bool soak = argc > 1 && std::strcmp(argv[1], "random-use") == 0;
  const long long count = argc > 2 ? std::atoll(argv[2]) : soak ? 300000 : 1000;
  auto window = fixture::startWindow();
  sinceStart.start();
  return soak ? randomUse(*window, count) : pastes(*window, count);
}
