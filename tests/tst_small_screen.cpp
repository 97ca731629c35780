// SPDX-License-Identifier: GPL-3.0-or-later
// The window on a screen too small for it: CTest runs this program on a 1366x768 screen at scale
// 1.5, where the form (789x539 at scale 1) is taller than the screen's 512 lines, on a bare X
// server and under a window manager (openbox), whose frame takes room too; and at scale 2, where
// it is also wider than the screen's 683 columns.
#include "gui_fixture.h"

#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <cstdlib>

class TestSmallScreen : public QObject {
  Q_OBJECT
private slots:
  void init() { form = fixture::startWindow(); }
  void cleanup() { form.reset(); }

  void windowScrollsTheForm();
  void tabBringsTheFocusIntoView();
  void wheelShowsTheBottom();
  void closingEndsProgram();

private:
  QScrollArea *scroller() const { return qobject_cast<QScrollArea *>(form->window()); }
  QRect available() const { return form->screen()->availableGeometry(); }

  std::unique_ptr<ui::Form1> form;
};

// The form keeps its size and lies in a scroll area whose frame is as high as the screen (but for a
// pixel of rounding), and on it; as wide as the form and its scroll bar, or as the screen where
// that is narrower, with a second scroll bar then.
void TestSmallScreen::windowScrollsTheForm() {
  QVERIFY2(available().height() < 539, "the screen fits the window: run with QT_SCALE_FACTOR=1.5 on 1366x768");
  const bool tooWide = available().width() < 789 + scroller()->verticalScrollBar()->sizeHint().width();
  QVERIFY(form->window() != form.get());
  QVERIFY(scroller());
  QCOMPARE(scroller()->widget(), form.get());
  QCOMPARE(form->size(), QSize(789, 539));
  QCOMPARE(scroller()->windowTitle(), u"Area e Perimetro nei Vescardini");
  QTRY_VERIFY2(std::abs(scroller()->frameGeometry().height() - available().height()) <= 1 &&
                   scroller()->frameGeometry().top() == available().top(),
               qPrintable(QStringLiteral("frame %1x%2%3%4")
                              .arg(scroller()->frameGeometry().width())
                              .arg(scroller()->frameGeometry().height())
                              .arg(scroller()->frameGeometry().left(), 0, 10, QLatin1Char('+'))
                              .arg(scroller()->frameGeometry().top())));
  if (tooWide)
    QVERIFY(std::abs(scroller()->frameGeometry().width() - available().width()) <= 1);
  else
    QCOMPARE(scroller()->width(), 789 + scroller()->verticalScrollBar()->width());
  QVERIFY(scroller()->verticalScrollBar()->isVisible());
  QCOMPARE(scroller()->horizontalScrollBar()->isVisible(), tooWide);
  QCOMPARE(scroller()->verticalScrollBar()->maximum(), 539 - scroller()->viewport()->height());
  if (tooWide)
    QCOMPARE(scroller()->horizontalScrollBar()->maximum(), 789 - scroller()->viewport()->width());
  QVERIFY(available().adjusted(0, 0, 0, 1).contains(scroller()->frameGeometry()));
}

// Whatever Tab gives the focus to is in view.
void TestSmallScreen::tabBringsTheFocusIntoView() {
  QCOMPARE(QApplication::focusWidget(), &form->Command1());
  for (int presses = 0; presses < 43; ++presses) {
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus && form->isAncestorOf(focus));
    const QRect shown(focus->mapTo(scroller()->viewport(), QPoint(0, 0)), focus->size());
    QVERIFY2(scroller()->viewport()->rect().contains(shown), qPrintable(focus->objectName() + " is out of view"));
    QTest::keyClick(focus, Qt::Key_Tab);
  }
}

// The wheel scrolls to what the screen cut off, the credit line at the bottom left: down, and where
// the form is wider than the screen, to the left too.
void TestSmallScreen::wheelShowsTheBottom() {
  QWidget *credit = form->control(u"Label13");
  const auto inView = [&] {
    return scroller()->viewport()->rect().contains(
        QRect(credit->mapTo(scroller()->viewport(), QPoint(0, 0)), credit->size()));
  };
  QVERIFY(!inView());
  const QPoint at = scroller()->viewport()->rect().center();
  for (const QPoint turn : {QPoint(120 * 10, 0), QPoint(0, -120 * 10)}) {
    QWheelEvent wheel(at, scroller()->viewport()->mapToGlobal(at), QPoint(), turn, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(scroller()->viewport(), &wheel);
  }
  QCOMPARE(scroller()->verticalScrollBar()->value(), scroller()->verticalScrollBar()->maximum());
  QCOMPARE(scroller()->horizontalScrollBar()->value(), 0);
  QVERIFY(inView());
}

void TestSmallScreen::closingEndsProgram() {
  bool endedByClose = true;
  QTimer::singleShot(0, scroller(), [&] { scroller()->close(); });
  QTimer::singleShot(5000, qApp, [&] {
    endedByClose = false;
    qApp->quit();
  });
  QCOMPARE(qApp->exec(), 0);
  QVERIFY(endedByClose);
}

AP_GUI_TEST_MAIN(TestSmallScreen)
#include "tst_small_screen.moc"
