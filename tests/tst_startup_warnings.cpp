// SPDX-License-Identifier: GPL-3.0-or-later
// What the start-up cannot have is said on standard error, once each: the toolkit's translation
// for the program's language, a face the program carries, and (on a system without any of the
// window's faces) the face it draws in instead. The application is made as the program makes it,
// in a language Qt has no translation for and with a face that is no font among its resources.
#include "gui_fixture.h"

#include <QRegularExpression>

namespace {
QStringList &warnings() {
  static QStringList said;
  return said;
}

QtMessageHandler systemHandler = nullptr;

void keepWarning(QtMsgType type, const QMessageLogContext &context, const QString &message) {
  if (type == QtWarningMsg)
    warnings() << message;
  systemHandler(type, context, message);
}

bool withoutFaces = false; // started with --no-faces: fontconfig offers none of the window's faces
} // namespace

class TestStartupWarnings : public QObject {
  Q_OBJECT

private slots:
  void saidOnce_data() {
    QTest::addColumn<QString>("pattern");
    QTest::newRow("no translation for the language")
        << R"(^No Qt translation for cy_.* \(qtbase_cy_.*\.qm\) in .*: the toolkit's own texts stay in English$)";
    QTest::newRow("a carried face that does not load")
        << R"(^Cannot load the face :/faces/not-a-face\.ttf the program carries)";
    if (withoutFaces)
      QTest::newRow("none of the window's faces") << R"(^None of the window's faces \(MS Sans Serif, .*\) is here)";
  }

  void saidOnce() {
    QFETCH(QString, pattern);
    // The window shown and its controls drawn ask for the face again: still said once.
    std::unique_ptr<ui::Form1> window = fixture::startWindow();
    window->grab();
    const QRegularExpression expression(pattern);
    QCOMPARE(warnings().filter(expression).size(), 1);
  }
};

int main(int argc, char *argv[]) {
  for (int i = 1; i < argc; ++i)
    if (qstrcmp(argv[i], "--no-faces") == 0) {
      withoutFaces = true;
      for (int j = i; j + 1 < argc; ++j)
        argv[j] = argv[j + 1];
      --argc;
    }
  systemHandler = qInstallMessageHandler(keepWarning);
  runtime::ProjectDescription project = app::projectDescription();
  project.locale = QLocale(QLocale::Welsh, QLocale::UnitedKingdom);
  return fixture::runTests<TestStartupWarnings>(argc, argv, project);
}

#include "tst_startup_warnings.moc"
