// SPDX-License-Identifier: GPL-3.0-or-later
// The whole value of a box too narrow for it, in a tooltip: the pointer resting on the box, or a
// finger holding it; none for a box whose text fits, and the window drawn as before.
#include "gui_fixture.h"

#include <QAccessible>
#include <QPointingDevice>
#include <QStyle>
#include <QStyleHints>
#include <QTextDocumentFragment>
#include <QToolTip>

using fixture::click;
using fixture::type;

namespace {
// What the tooltip shows, as a person reads it; empty while none is shown.
QString tooltipShown() {
  return QToolTip::isVisible() ? QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText() : QString();
}
int wakeUpDelay() { return QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay); }
} // namespace

class TestWholeValue : public QObject {
  Q_OBJECT
private slots:
  void init() {
    window = fixture::startWindow();
    QToolTip::hideText();
  }
  void cleanup() {
    QToolTip::hideText();
    window.reset();
  }

  void pointerOnCutBoxShowsWholeValue_data();
  void pointerOnCutBoxShowsWholeValue();
  void boxThatFitsShowsNone_data();
  void boxThatFitsShowsNone();
  void fitsAsTheBoxDrawsIt_data();
  void fitsAsTheBoxDrawsIt();
  void longPressShowsWholeValue();
  void shortTapShowsNone();
  void longTextEndsWhereTheScreenDoes();
  void windowAndReaderUnchanged();

private:
  // Choose, type both values, press CALCOLA, as a person does; a message box is answered.
  void calculate(int option, const QString &first, const QString &second) {
    click(&window->Option(option));
    type(&window->Text(2), first);
    type(&window->Text(4), second);
    const auto answer = fixture::answerNextMessage();
    click(&window->Command2());
    QApplication::processEvents();
  }
  // The pointer comes to rest on the middle of a box, from outside the window.
  void restOn(QWidget *box) {
    QTest::mouseMove(window.get(), QPoint(2, 2));
    QTest::mouseMove(box, box->rect().center());
  }

  // One touch screen for the tests, registered while the test object lives.
  QPointingDevice *touchScreen() {
    if (!touchScreen_)
      touchScreen_.reset(QTest::createTouchDevice());
    return touchScreen_.get();
  }

  std::unique_ptr<ui::Form1> window;
  std::unique_ptr<QPointingDevice> touchScreen_;
};

void TestWholeValue::pointerOnCutBoxShowsWholeValue_data() {
  QTest::addColumn<int>("option");
  QTest::addColumn<QString>("first");
  QTest::addColumn<QString>("second");
  QTest::addColumn<int>("box");
  QTest::addColumn<QString>("value");
  QTest::newRow("123456789 x 987654321, area") << 1 << "123456789"
                                               << "987654321" << 13 << "1,21932631112635E+17";
  QTest::newRow("0,00012345 x 0,0001, area") << 1 << "0,00012345"
                                             << "0,0001" << 13 << "1,2345E-08";
  QTest::newRow("area 10, base 3: perimeter") << 2 << "10"
                                              << "3" << 22 << "12,6666666666667";
  QTest::newRow("area 10, base 3: working cell") << 2 << "10"
                                                 << "3" << 18 << "3,33333333333333";
  QTest::newRow("typed 1e308") << 1 << "1e308"
                               << "1" << 2 << "1e308";
  QTest::newRow("the message") << 1 << "-1"
                               << "2" << 22 << "Impossibile: valori errati.";
}

void TestWholeValue::pointerOnCutBoxShowsWholeValue() {
  QFETCH(int, option);
  QFETCH(QString, first);
  QFETCH(QString, second);
  QFETCH(int, box);
  QFETCH(QString, value);
  calculate(option, first, second);
  runtime::TextBox &shown = window->Text(box);
  QCOMPARE(shown.text(), value);
  QVERIFY(!shown.textFits());
  restOn(&shown);
  QTRY_COMPARE(tooltipShown(), value);
  // The pointer moves on to a box that holds less than it can show: the tooltip goes.
  restOn(&window->Text(1));
  QTRY_VERIFY(!QToolTip::isVisible());
}

void TestWholeValue::boxThatFitsShowsNone_data() {
  QTest::addColumn<int>("box");
  QTest::newRow("the result 12") << 13;
  QTest::newRow("the typed 3") << 2;
  QTest::newRow("the title AREA") << 5;
  QTest::newRow("the caption Base (b) =") << 1;
  QTest::newRow("an empty cell") << 11;
}

void TestWholeValue::boxThatFitsShowsNone() {
  QFETCH(int, box);
  calculate(1, QStringLiteral("3"), QStringLiteral("4"));
  runtime::TextBox &shown = window->Text(box);
  QVERIFY(shown.textFits());
  restOn(&shown);
  QTest::qWait(wakeUpDelay() + 500);
  QVERIFY2(!QToolTip::isVisible(), qPrintable(QToolTip::text()));
}

void TestWholeValue::fitsAsTheBoxDrawsIt_data() {
  QTest::addColumn<int>("box");
  QTest::newRow("a result, bold") << 13;
  QTest::newRow("a typed value") << 2;
  QTest::newRow("a title, in the window font") << 14;
  QTest::newRow("a formula") << 6;
}

// A text fits exactly when the box draws it the same with the caret at its end as at its start:
// the box scrolls a text that does not fit to show the caret.
void TestWholeValue::fitsAsTheBoxDrawsIt() {
  QFETCH(int, box);
  runtime::TextBox &shown = window->Text(box);
  int fitting = 0;
  for (QString text = QStringLiteral("8"); text.size() <= 24; text += u'8') {
    shown.showText(text);
    const QImage atStart = shown.grab().toImage();
    shown.end(false);
    const bool drawnWhole = shown.grab().toImage() == atStart;
    QVERIFY2(shown.textFits() == drawnWhole, qPrintable(QStringLiteral("%1 characters").arg(text.size())));
    fitting += drawnWhole;
  }
  QVERIFY(fitting > 0 && fitting < 24); // both sides of the edge were tried
}

void TestWholeValue::longPressShowsWholeValue() {
  calculate(1, QStringLiteral("123456789"), QStringLiteral("987654321"));
  QPointingDevice *screen = touchScreen();
  runtime::TextBox &result = window->Text(13);
  QTest::touchEvent(&result, screen).press(0, result.rect().center());
  QTRY_COMPARE(tooltipShown(), u"1,21932631112635E+17");
  QTest::touchEvent(&result, screen).release(0, result.rect().center());
  QCOMPARE(result.text(), u"1,21932631112635E+17");
}

void TestWholeValue::shortTapShowsNone() {
  calculate(1, QStringLiteral("123456789"), QStringLiteral("987654321"));
  QPointingDevice *screen = touchScreen();
  runtime::TextBox &result = window->Text(13);
  QTest::touchEvent(&result, screen).press(0, result.rect().center());
  QTest::touchEvent(&result, screen).release(0, result.rect().center());
  QTest::qWait(QGuiApplication::styleHints()->mousePressAndHoldInterval() + 300);
  QVERIFY2(!QToolTip::isVisible(), qPrintable(QToolTip::text()));
}

// A pasted text wider than the screen: as much of it as the screen shows, then an ellipsis.
void TestWholeValue::longTextEndsWhereTheScreenDoes() {
  runtime::TextBox &box = window->Text(2);
  const QString pasted = QStringLiteral("1234567890").repeated(500);
  box.showText(pasted);
  restOn(&box);
  QTRY_VERIFY(QToolTip::isVisible());
  const QString shown = tooltipShown();
  QVERIFY(shown.endsWith(u'…'));
  QVERIFY(pasted.startsWith(shown.chopped(1)));
  QVERIFY(shown.size() > 20);
  QCOMPARE(box.text(), pasted);
}

// The tooltip is a window of its own: the form's pixels, the box's text, caret and tooltip
// property and what a screen reader reads of the box are those from before.
void TestWholeValue::windowAndReaderUnchanged() {
  calculate(1, QStringLiteral("123456789"), QStringLiteral("987654321"));
  runtime::TextBox &result = window->Text(13);
  const QImage before = window->grab().toImage();
  QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(&result);
  const QString name = reader->text(QAccessible::Name);
  const QString description = reader->text(QAccessible::Description);
  const int caret = result.cursorPosition();
  restOn(&result);
  QTRY_VERIFY(QToolTip::isVisible());
  QCOMPARE(window->grab().toImage(), before);
  QCOMPARE(reader->text(QAccessible::Name), name);
  QCOMPARE(reader->text(QAccessible::Description), description);
  QVERIFY(result.toolTip().isEmpty());
  QCOMPARE(result.cursorPosition(), caret);
}

AP_GUI_TEST_MAIN(TestWholeValue)
#include "tst_whole_value.moc"
