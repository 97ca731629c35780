// SPDX-License-Identifier: GPL-3.0-or-later
// The window as it opens, drawn by the snapshot tool as `./dev snapshot` draws it, compared pixel
// by pixel with the picture that the documentation shows. On a difference it says how many
// pixels differ, where (their bounding box) and in which controls, and keeps the new picture
// beside the test for a look.
//   window_picture SNAPSHOT_TOOL REFERENCE.png
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRect>

#include <cstdio>

namespace {
// Runs the tool given as first argument in a child process and takes two results from it: a PNG
// written to a path that main chooses, and a JSON object on standard output giving each control's
// rectangle. The two images are then walked pixel by pixel, and the rectangles serve only to name
// the places that differ. Every failure ends in exit code 1, whether through fail or after the
// printed tally, so a test runner needs nothing but the exit code.
int fail(const QString &why) {
  std::fprintf(stderr, "window_picture: %s\n", qPrintable(why));
  return 1;
}
} // namespace

int main(int argc, char *argv[]) {
  QCoreApplication application(argc, argv);
  if (argc != 3)
    return fail(QStringLiteral("usage: window_picture SNAPSHOT_TOOL REFERENCE.png"));
  const QString tool = QString::fromLocal8Bit(argv[1]);
  const QString referencePath = QString::fromLocal8Bit(argv[2]);
  const QString drawnPath = QDir::current().absoluteFilePath(QStringLiteral("window_picture.png"));

  QProcess snapshot;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // Set in the child's environment only: Qt's offscreen platform draws without a display, so the
  // test also runs on a machine that has no screen.
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  snapshot.setProcessEnvironment(environment);
  // Standard output must hold nothing but the JSON parsed below, so the tool's diagnostics go
  // straight to this test's own error stream.
  snapshot.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  snapshot.start(tool, {drawnPath, QStringLiteral("--controls")});
  // The wait is also false when the tool never started or took over 60 seconds. The exit status
  // comes before the exit code because the code means nothing after a crash.
  if (!snapshot.waitForFinished(60000) || snapshot.exitStatus() != QProcess::NormalExit || snapshot.exitCode() != 0)
    return fail(QStringLiteral("the snapshot tool failed: %1").arg(snapshot.errorString()));
  const QJsonObject controls = QJsonDocument::fromJson(snapshot.readAllStandardOutput()).object();
  if (controls.isEmpty())
    return fail(QStringLiteral("the snapshot tool gave no controls' places"));

  // Both images take one format, so a difference in how the files store colour or alpha does not
  // count. An unreadable drawing stays null and is reported below as 0 x 0.
  const QImage drawn = QImage(drawnPath).convertToFormat(QImage::Format_RGB32);
  const QImage reference = QImage(referencePath).convertToFormat(QImage::Format_RGB32);
  if (reference.isNull())
    return fail(QStringLiteral("cannot read %1").arg(referencePath));
  if (drawn.size() != reference.size())
    return fail(QStringLiteral("the window is %1 x %2 pixels, the picture %3 x %4")
                    .arg(drawn.width())
                    .arg(drawn.height())
                    .arg(reference.width())
                    .arg(reference.height()));

  int differing = 0;
  QRect where;
  QMap<QString, int> byControl; // the innermost control holding each differing pixel
  for (int y = 0; y < drawn.height(); ++y)
    for (int x = 0; x < drawn.width(); ++x) {
      if (drawn.pixel(x, y) == reference.pixel(x, y))
        continue;
      ++differing;
      where |= QRect(x, y, 1, 1);
      QString innermost = QStringLiteral("(the form)");
      // One more than the window's area, so even a control that fills the window beats "(the
      // form)". The strict comparison then keeps the smallest rectangle around the pixel, and the
      // first key on a tie.
      qint64 smallest = qint64(drawn.width()) * drawn.height() + 1;
      for (auto control = controls.begin(); control != controls.end(); ++control) {
        const QJsonArray place = control.value().toArray();
        const QRect rect(place.at(0).toInt(), place.at(1).toInt(), place.at(2).toInt(), place.at(3).toInt());
        if (rect.contains(x, y) && qint64(rect.width()) * rect.height() < smallest) {
          smallest = qint64(rect.width()) * rect.height();
          innermost = control.key();
        }
      }
      ++byControl[innermost];
    }
  std::printf("window %d x %d: %d pixels differ from %s\n", drawn.width(), drawn.height(), differing,
              qPrintable(referencePath));
  if (differing == 0) {
    // Reached only on a match; every earlier return leaves whatever picture was drawn in the
    // current directory.
    QFile::remove(drawnPath);
    return 0;
  }
  std::printf("  within x %d..%d, y %d..%d\n", where.left(), where.right(), where.top(), where.bottom());
  for (auto control = byControl.cbegin(); control != byControl.cend(); ++control)
    std::printf("  %s: %d\n", qPrintable(control.key()), control.value());
  std::printf("  the window as drawn here: %s\n", qPrintable(drawnPath));
  return 1;
}
