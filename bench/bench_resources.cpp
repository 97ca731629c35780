// SPDX-License-Identifier: GPL-3.0-or-later
// What the window costs in memory and processor time where a box is at its limit: the resident
// memory a paste of a megabyte adds (cut at the box's limit), the processor time of 1.5 s idle with
// the focus in the full box and its caret blinking, and the memory 200 pastes of a full box add
// (the undo history keeps none of them), and how long a paste freezes the window where another
// program holds the clipboard and answers nothing; and how long a reader waits for the rectangle of
// every character of the full box (what AT-SPI's range extents ask), against a box of 64
// characters, per character. Prints the figures; bench/run holds the targets.
#include "gui_fixture.h"
#include "x_client.h"

#include <QAccessible>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

namespace {
// The process's resident memory, in bytes.
qint64 residentBytes() {
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly))
    return -1;
  const QList<QByteArray> fields = statm.readAll().split(' ');
  return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : -1;
}

// The processor time the process has used, user and system, in milliseconds.
qint64 cpuMilliseconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000 +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
}

constexpr double MiB = 1024.0 * 1024.0;

// The rectangle of every character of the box asked in turn, as AT-SPI's range extents ask them,
// the first after a change of the text; in milliseconds.
double everyCharacterRect(runtime::TextBox &box) {
  QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(&box)->textInterface();
  const int length = int(box.text().size());
  QElapsedTimer clock;
  clock.start();
  QRect range;
  for (int offset = 0; offset <= length; ++offset)
    range |= text->characterRect(offset);
  return range.isEmpty() ? -1 : double(clock.nsecsElapsed()) / 1e6;
}

// Pastes the clipboard over the whole text of the box.
void pasteOver(runtime::TextBox &box) {
  QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
}
} // namespace

int main(int argc, char *argv[]) {
  runtime::Application application(argc, argv, app::projectDescription());
  const std::unique_ptr<ui::Form1> window = fixture::startWindow();
  runtime::TextBox &box = window->Text(2);
  fixture::click(&box);

  QGuiApplication::clipboard()->setText(QString(1 << 20, u'9'));
  QApplication::processEvents();
  const qint64 beforePaste = residentBytes();
  pasteOver(box);
  const qint64 cpuBefore = cpuMilliseconds();
  QTest::qWait(1500); // three blinks of the caret
  const qint64 idleCpu = cpuMilliseconds() - cpuBefore;
  const double pasteMiB = double(residentBytes() - beforePaste) / MiB;

  QGuiApplication::clipboard()->setText(QString(runtime::TextBox::MaxLength, u'7'));
  pasteOver(box);
  QApplication::processEvents();
  const qint64 beforePastes = residentBytes();
  constexpr int Pastes = 200; // about 200 MB where the history keeps them
  for (int n = 0; n < Pastes; ++n)
    pasteOver(box);
  const double pastesMiB = double(residentBytes() - beforePastes) / MiB;
  if (box.text().size() != runtime::TextBox::MaxLength) {
    std::fprintf(stderr, "the box does not hold a full text\n");
    return 1;
  }

  const double fullBoxMs = everyCharacterRect(box);
  runtime::TextBox &shortBox = window->Text(4);
  constexpr int ShortLength = 64;
  shortBox.showText(QString(ShortLength, u'7'));
  const double shortBoxMs = everyCharacterRect(shortBox);
  const double perCharacterRatio = (fullBoxMs / runtime::TextBox::MaxLength) / (shortBoxMs / ShortLength);

  // The toolkit waits 5 s for each request to the owner that goes unanswered.
  double silentSeconds = 0;
  {
    fixture::XClient owner;
    owner.takeSelectionSilently("CLIPBOARD");
    QElapsedTimer frozen;
    frozen.start();
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    silentSeconds = double(frozen.elapsed()) / 1000;
  }

  std::printf("a paste of 1 MiB into a box: %.1f MiB more resident memory\n", pasteMiB);
  std::printf("1.5 s idle with the focus in the full box: %lld ms of processor time\n", idleCpu);
  std::printf("%d pastes of a full box: %.1f MiB more resident memory\n", Pastes, pastesMiB);
  std::printf("Ctrl+V with a clipboard owner that answers nothing: the window frozen %.1f s\n", silentSeconds);
  std::printf("RESULT paste_memory %.1f MiB\nRESULT idle_cpu %lld ms\nRESULT pastes_memory %.1f MiB\n", pasteMiB,
              idleCpu, pastesMiB);
  std::printf("every character's rectangle: %.2f ms for the full box, %.3f ms for %d characters; per "
              "character %.2fx\n",
              fullBoxMs, shortBoxMs, ShortLength, perCharacterRatio);
  std::printf("RESULT silent_clipboard %.1f s\n", silentSeconds);
  std::printf("RESULT range_extents %.2f ms %.2f\n", fullBoxMs, perCharacterRatio);
  return 0;
}
