// SPDX-License-Identifier: GPL-3.0-or-later
// A program built with its own message title: the message boxes take it, and every window's
// title on screen stays as the program sets it. Run in a process of its own, as the titles are
// the application's.
#include "gui_fixture.h"

#include <QProcess>

namespace {
// The title the window system shows for a window, as the window manager reads it.
QString titleOnScreen(const QWidget &window) {
  QProcess xprop;
  xprop.start(QStringLiteral(AP_XPROP),
              {QStringLiteral("-id"), QString::number(window.winId()), QStringLiteral("_NET_WM_NAME")});
  if (!xprop.waitForFinished(10000))
    return QStringLiteral("(%1 did not answer: %2)").arg(xprop.program(), xprop.errorString());
  const QString line = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
  const qsizetype quote = line.indexOf(u'"');
  return quote < 0 ? line : line.mid(quote + 1).chopped(1);
}
} // namespace

class TestMessageTitle : public QObject {
  Q_OBJECT
private slots:
  void settingChangesMessageBoxesOnly() {
    const std::unique_ptr<ui::Form1> window = runtime::Application::instance()->showStartupForm<ui::Form1>();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCOMPARE(titleOnScreen(*window), u"Area e Perimetro nei Vescardini");

    QString boxTitleOnScreen;
    const auto seen =
        fixture::answerNextMessage([&] { boxTitleOnScreen = titleOnScreen(*QApplication::activeModalWidget()); });
    fixture::click(&window->Command2()); // empty boxes: the wrong-values message
    QVERIFY(seen->shown);
    QCOMPARE(seen->title, u"Avviso");
    QCOMPARE(boxTitleOnScreen, u"Avviso");
    QCOMPARE(titleOnScreen(*window), u"Area e Perimetro nei Vescardini");
  }
};

int main(int argc, char *argv[]) {
  runtime::ProjectDescription project = app::projectDescription();
  project.title = QStringLiteral("Avviso");
  return fixture::runTests<TestMessageTitle>(argc, argv, project);
}
#include "tst_message_title.moc"
