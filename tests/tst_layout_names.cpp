// SPDX-License-Identifier: GPL-3.0-or-later
// A layout's cross-references name controls of the same layout: a name that resolves to none
// stops the program as the window is built, saying which. Each layout is built in a child
// process, this program run again with the case's name.
#include "form.h"

#include <QApplication>
#include <QProcess>
#include <QTest>

#include <cstring>

namespace {
using runtime::ControlRecord;
using runtime::ControlType;

constexpr runtime::FormDescription Window{
    .caption = u"Prova", .clientWidth = 3000, .clientHeight = 3000, .background = runtime::White, .font = {8.25}};

// A label, a row of a title and a box, and an option answering the label; one reference broken
// where the case says.
void buildLayout(QStringView broken) {
  const auto name = [broken](QStringView what, QStringView good) { return broken == what ? u"Nessuno" : good; };
  runtime::FormDescription window = Window;
  window.optionGroupDescription = name(u"optionGroupDescription", u"Label1");
  // clang-format off
  const ControlRecord controls[] = {
    {.type = ControlType::Label, .name = u"Label1", .caption = u"Domanda", .width = 1500, .height = 375},
    {.type = ControlType::TextBox, .name = u"Text1", .top = 600, .width = 1500, .height = 375, .accessibleName = u"Riga 1"},
    {.type = ControlType::TextBox, .name = u"Text2", .top = 1200, .width = 1500, .height = 375, .accessibleName = u"valore", .accessibleRow = name(u"accessibleRow", u"Text1")},
    {.type = ControlType::OptionButton, .name = u"Option1", .top = 1800, .width = 495, .height = 495, .accessibleLabel = name(u"accessibleLabel", u"Label1")},
  };
  // clang-format on
  const runtime::Form form(window, controls);
}

// The program run again to build one layout: its exit and what it wrote on its error output.
struct Child {
  QProcess::ExitStatus exit;
  int code;
  QString errors;
};
Child buildInChild(const QString &broken) {
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // A platform that needs no display: Qt for Windows is built here without the offscreen one.
#ifdef Q_OS_WIN
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("minimal"));
#else
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
#endif
  // Messages on the error output even where the child has no console (Windows).
  environment.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));
  child.setProcessEnvironment(environment);
  child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--build"), broken});
  if (!child.waitForFinished(60000))
    return {QProcess::CrashExit, -1, QStringLiteral("(the child did not end)")};
  return {child.exitStatus(), child.exitCode(), QString::fromLocal8Bit(child.readAllStandardError())};
}
} // namespace

class TestLayoutNames : public QObject {
  Q_OBJECT
private slots:
  void wholeLayoutBuilds() {
    const Child child = buildInChild(QStringLiteral("none"));
    QCOMPARE(child.exit, QProcess::NormalExit);
    QCOMPARE(child.code, 0);
  }

  void unresolvedNameStops_data() {
    QTest::addColumn<QString>("broken");
    QTest::newRow("a row's title") << "accessibleRow";
    QTest::newRow("an option's label") << "accessibleLabel";
    QTest::newRow("the option group's description") << "optionGroupDescription";
  }
  void unresolvedNameStops() {
    QFETCH(QString, broken);
    const Child child = buildInChild(broken);
    QVERIFY2(child.exit == QProcess::CrashExit || child.code != 0, "the window was built");
    QVERIFY2(child.errors.contains(u"Nessuno"), qPrintable(child.errors));
  }
};

int main(int argc, char *argv[]) {
  if (argc == 3 && std::strcmp(argv[1], "--build") == 0) {
    QApplication application(argc, argv);
    buildLayout(QString::fromLocal8Bit(argv[2]));
    return 0;
  }
  QCoreApplication application(argc, argv);
  TestLayoutNames tests;
  return QTest::qExec(&tests, argc, argv);
}

#include "tst_layout_names.moc"
