// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversions.h"
#include "gui_fixture.h"
#include "text_access.h"
#include "workings.h"
#ifdef AP_TEST_X_CLIENT
#include "x_client.h"
#endif

#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>

using fixture::box;
using fixture::click;
using fixture::type;

// Drives the real window with clicks and typing, then compares the texts of the boxes with what
// each action must leave there. Tests that check the whole window take a snapshot of the boxes,
// edit the entries that should change and compare the full list, so a stray write elsewhere fails
// too. A click that opens a message box returns only once that box is closed, so
// fixture::answerNextMessage() has to be called before the click and its result read after it.
const QString MessageWrongValues = solver::MessageWrongValues.toString();

// Qt Test runs the private slots as tests, feeding each from the slot of the same name ending in
// _data where there is one. init() and cleanup() run around every data row, so no row sees the
// texts or the selected option of the one before.
class TestHandlers : public QObject {
  Q_OBJECT
private slots:
  void init() { window = fixture::startWindow(); }
  // Runs even when a comparison has ended the test early. A failure armed by failNthTextLet() and
  // not yet used up is dropped here, or it would strike a write of the next test.
  void cleanup() {
    runtime::testing::clearTextLetFailure();
    window.reset();
  }

  void optionWritesItsCaptionsOnly_data();
  void optionWritesItsCaptionsOnly();
  void optionRunAgainWritesSameTexts();
  void valuesAndResultsSurviveChangeOfOption();
  void azzeraEmptiesEveryBox();
  void azzeraOnEmptyWindowChangesNothing();
  void azzeraThenCalcolaAnswersMessageWrongValues();
  void azzeraThenValuesWithoutOptionChangesNothing();
  void selectedOptionClickedAfterAzzeraRestoresCaptions();
  void calcolaShowsWorking_data();
  void calcolaShowsWorking();
  void wrongValuesShowMessageThenWriteIt_data();
  void wrongValuesShowMessageThenWriteIt();
  void messageBoxIsClassic_data();
  void messageBoxIsClassic();
  void programWritesShowTheStart_data();
  void programWritesShowTheStart();
  void captionsMatchingNoPairChangeNothing();
  void secondClickWritesWorkingAgain();
  void overflowIsReportedAndWindowKept_data();
  void overflowIsReportedAndWindowKept();
  void failedTextLetDuringAzzeraStopsThere();
  void failedTextLetDuringCalcolaStopsThere();
  void destroyedMessageBoxCountsAsClosed();

private:
  QStringList boxes() const { return fixture::boxTexts(*window); }
  QStringList working() const { return boxes().mid(box(solver::FirstWorkingBox)); } // Text5 .. Text22
  // Gives each box a text of its own, "testo 1", "testo 2" and so on, so that a box left
  // unwritten, or written with another's text, shows up in the comparison.
  void fillEveryBox() {
    for (int number = 1; number <= ui::Form1::BoxCount; ++number)
      window->Text(number).setText(QStringLiteral("testo %1").arg(number));
  }
  void clickOption(int number) { click(&window->Option(number)); }
  void clickAzzera() { click(&window->Command1()); }
  void clickCalcola() { click(&window->Command2()); }
  // CALCOLA where the captions name no pair: no box changes and no message comes.
  void calcolaChangesNothing() {
    // A failed QCOMPARE returns from this helper only, not from the test calling it, so callers
    // make it their last step.
    const QStringList before = boxes();
    clickCalcola();
    QApplication::processEvents();
    QCOMPARE(boxes(), before);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
  }
  // A person's calculation: choose, type both values, press CALCOLA.
  void calculate(int option, const QString &first, const QString &second) {
    // The option comes first because its click writes Text1 and Text3, the captions by which
    // CALCOLA finds the pair. Where a message is expected, its answer must be arranged before this
    // helper is called.
    clickOption(option);
    type(&window->Text(2), first);
    type(&window->Text(4), second);
    clickCalcola();
  }

  std::unique_ptr<ui::Form1> window;
};

// clang-format off
void TestHandlers::optionWritesItsCaptionsOnly_data() {
  QTest::addColumn<int>("option");
  QTest::addColumn<QString>("first");
  QTest::addColumn<QString>("second");
  // Option2 and Option3 share their first caption, as do Option4 and Option5, so it takes both
  // captions to tell the pairs apart.
  QTest::newRow("Option1") << 1 << "Base (b) =" << "Altezza (h) =";
  QTest::newRow("Option2") << 2 << "Area (A) =" << "Base (b) =";
  QTest::newRow("Option3") << 3 << "Area (A) =" << "Altezza (h) =";
  QTest::newRow("Option4") << 4 << "Perimetro (p) =" << "Base (b) =";
  QTest::newRow("Option5") << 5 << "Perimetro (p) =" << "Altezza (h) =";
}
// clang-format on

// Whatever the caption boxes held is replaced; no other box changes.
void TestHandlers::optionWritesItsCaptionsOnly() {
  QFETCH(int, option);
  QFETCH(QString, first);
  QFETCH(QString, second);
  fillEveryBox();
  type(&window->Text(1), QStringLiteral("scritto a mano"));
  // Taken after the typing and before the click: only Text1 and Text3 may differ afterwards, while
  // Text2, for one, must still read "testo 2".
  QStringList expected = boxes();
  expected[box(1)] = first;
  expected[box(3)] = second;
  clickOption(option);
  QCOMPARE(boxes(), expected);
}

void TestHandlers::optionRunAgainWritesSameTexts() {
  clickOption(4);
  clickOption(1);
  QCOMPARE(window->Text(1).text(), u"Base (b) =");
  QCOMPARE(window->Text(3).text(), u"Altezza (h) =");
  // Without this change, a second click that wrote nothing would pass as well.
  type(&window->Text(3), QStringLiteral("altro"));
  clickOption(1); // already selected: its click runs again
  QCOMPARE(window->Text(1).text(), u"Base (b) =");
  QCOMPARE(window->Text(3).text(), u"Altezza (h) =");
}

void TestHandlers::valuesAndResultsSurviveChangeOfOption() {
  calculate(1, QStringLiteral("3"), QStringLiteral("4"));
  const QStringList before = boxes();
  // The old values and working stay under captions they were not entered for: 3 and 4 now stand
  // beside "Area (A) =" and "Base (b) =".
  clickOption(2);
  QStringList expected = before;
  expected[box(1)] = QStringLiteral("Area (A) =");
  expected[box(3)] = QStringLiteral("Base (b) =");
  QCOMPARE(boxes(), expected);
}

void TestHandlers::azzeraEmptiesEveryBox() {
  calculate(3, QStringLiteral("12"), QStringLiteral("5"));
  // Area 12 and height 5 give the base 12 / 5 = 2,4 and the perimeter 2 * (2,4 + 5) = 14,8.
  // Checking it first proves there was working to clear.
  QCOMPARE(window->Text(22).text(), u"14,8");
  clickAzzera();
  QCOMPARE(boxes(), QStringList(ui::Form1::BoxCount, QString()));
  // AZZERA empties the captions but leaves the option selected, so a selected option does not mean
  // that Text1 and Text3 name a pair.
  QVERIFY(window->Option(3).isChecked());
  QCOMPARE(window->resolve<QLabel>(u"Label8").text(), u"Inserisci i dati");
}

void TestHandlers::azzeraOnEmptyWindowChangesNothing() {
  clickAzzera();
  QApplication::processEvents();
  QCOMPARE(boxes(), QStringList(ui::Form1::BoxCount, QString()));
  QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

// With values and captions all empty the message still comes, so wrong values are answered even
// where no pair is named. With valid values and no captions, as in the next test, nothing happens
// at all.
void TestHandlers::azzeraThenCalcolaAnswersMessageWrongValues() {
  calculate(1, QStringLiteral("3"), QStringLiteral("4"));
  clickAzzera();
  const auto seen = fixture::answerNextMessage();
  clickCalcola();
  QVERIFY(seen->shown);
  QCOMPARE(seen->text, u"Impossibile: valori errati."); // the message as the user reads it
  QStringList expected(ui::Form1::BoxCount, QString());
  expected[box(ui::Form1::BoxCount)] = MessageWrongValues;
  QCOMPARE(boxes(), expected);
}

void TestHandlers::azzeraThenValuesWithoutOptionChangesNothing() {
  calculate(1, QStringLiteral("3"), QStringLiteral("4"));
  clickAzzera();
  type(&window->Text(2), QStringLiteral("3"));
  type(&window->Text(4), QStringLiteral("4"));
  calcolaChangesNothing();
}

void TestHandlers::selectedOptionClickedAfterAzzeraRestoresCaptions() {
  clickOption(5);
  clickAzzera();
  QVERIFY(window->Text(1).text().isEmpty());
  // The option is still selected, so this click changes no selection; the captions come back only
  // because its handler runs on every click.
  clickOption(5);
  QCOMPARE(window->Text(1).text(), u"Perimetro (p) =");
  QCOMPARE(window->Text(3).text(), u"Altezza (h) =");
}

// The shared rows must supply the columns fetched below: pair, firstValue, secondValue and
// working.
void TestHandlers::calcolaShowsWorking_data() { fixture::addExpectedWorkingRows(); }

void TestHandlers::calcolaShowsWorking() {
  QFETCH(solver::KnownPair, pair);
  QFETCH(QString, firstValue);
  QFETCH(QString, secondValue);
  QFETCH(QStringList, working);
  fillEveryBox(); // every cell is written, the empty ones too
  // KnownPair counts from 0 and the options from 1, so the order of the enumeration has to match
  // that of the options: value 2 selects Option3.
  calculate(int(pair) + 1, firstValue, secondValue);
  // The fetched column hides the method of the same name, hence this->.
  QCOMPARE(this->working(), working);
  QCOMPARE(window->Text(2).text(), firstValue);
  QCOMPARE(window->Text(4).text(), secondValue);
  QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

// clang-format off
void TestHandlers::wrongValuesShowMessageThenWriteIt_data() {
  QTest::addColumn<QString>("first");
  QTest::addColumn<QString>("second");
  // Every row spoils just one of the two values, so one wrong value must be enough for the
  // message.
  QTest::newRow("zero") << "0" << "5";
  QTest::newRow("negative") << "5" << "-2";
  QTest::newRow("empty") << "" << "4";
  QTest::newRow("letters") << "tre" << "4";
  QTest::newRow("with a unit") << "3 cm" << "4";
}
// clang-format on

// The earlier working stays; the message box comes first, with Text22 unchanged while it is
// open; Text22 takes the message once it is closed.
void TestHandlers::wrongValuesShowMessageThenWriteIt() {
  QFETCH(QString, first);
  QFETCH(QString, second);
  // A valid calculation first, so that there is working that the message could wrongly erase.
  calculate(1, QStringLiteral("3"), QStringLiteral("4"));
  const QStringList earlier = working();
  type(&window->Text(2), first);
  type(&window->Text(4), second);
  QStringList whileOpen;
  // The callback runs while the message box is open, inside the click below, and so sees the boxes
  // before the message is written to Text22.
  const auto seen = fixture::answerNextMessage([&] { whileOpen = working(); });
  clickCalcola();
  QVERIFY(seen->shown);
  QCOMPARE(seen->text, MessageWrongValues);
  QCOMPARE(seen->title, u"Area e Perimetro nei Vescardini");
  QVERIFY(!seen->hadIcon);
  QCOMPARE(seen->buttons, 1);
  QCOMPARE(whileOpen, earlier);
  QStringList expected = earlier;
  expected.last() = MessageWrongValues;
  QCOMPARE(working(), expected);
}

// clang-format off
void TestHandlers::messageBoxIsClassic_data() {
  QTest::addColumn<int>("key"); // 0: OK clicked
  QTest::newRow("OK clicked") << 0;
  QTest::newRow("Enter") << int(Qt::Key_Return);
  QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
  QTest::newRow("Esc") << int(Qt::Key_Escape);
  QTest::newRow("Space") << int(Qt::Key_Space);
}
// clang-format on

// No icon on the box or on its button, no minimise or maximise button, room for the whole title
// in a window manager's bold face beside its buttons; OK, Enter, Esc and Space all close it.
void TestHandlers::messageBoxIsClassic() {
  QFETCH(int, key);
  // Key 0 becomes an empty optional, for which the box is answered by a click on OK instead of a
  // key.
  const auto seen =
      fixture::answerNextMessage({}, key ? std::optional<Qt::Key>(Qt::Key(key)) : std::optional<Qt::Key>());
  // Nothing has been typed in this new window, so both values are empty and the wrong-values
  // message comes.
  clickCalcola();
  QVERIFY(seen->shown);
  QVERIFY(!seen->hadIcon);
  QVERIFY(!seen->okHadIcon);
  QCOMPARE(seen->buttons, 1);
  QVERIFY(!(seen->flags & Qt::WindowMinimizeButtonHint));
  QVERIFY(!(seen->flags & Qt::WindowMaximizeButtonHint));
  QVERIFY(seen->flags & Qt::WindowCloseButtonHint);
  QFont bold = seen->font;
  bold.setBold(true);
  const int titleBar = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
  // Three title bar heights are kept for the window manager's buttons: with a bar of 20 pixels,
  // the box must be at least 60 pixels wider than its title in bold.
  QVERIFY2(seen->width >= QFontMetrics(bold).horizontalAdvance(seen->title) + 3 * titleBar,
           qPrintable(QString::number(seen->width)));
  QCOMPARE(QApplication::activeModalWidget(), nullptr);
  QCOMPARE(window->Text(22).text(), MessageWrongValues);
}

// clang-format off
void TestHandlers::programWritesShowTheStart_data() {
  QTest::addColumn<int>("option");
  QTest::addColumn<QString>("first");
  QTest::addColumn<QString>("second");
  QTest::addColumn<QList<int>>("boxes");
  // 10 / 3 = 3,333... has no end, so the height and what is worked out from it make texts wider
  // than their boxes.
  QTest::newRow("height of area 10 and base 3") << 2 << "10" << "3" << QList<int>{13, 18, 22};
  QTest::newRow("wrong values") << 1 << "0" << "3" << QList<int>{22};
  // "3," and MaxLength - 2 zeros make exactly MaxLength characters, still worth 3.
  QTest::newRow("typed value at the length limit")
      << 1 << QStringLiteral("3,") + QString(runtime::TextBox::MaxLength - 2, u'0') << "4" << QList<int>{7, 18};
}
// clang-format on

// A box the program writes shows its text from the first character, with the caret at the start,
// on screen and not only in its properties.
void TestHandlers::programWritesShowTheStart() {
  QFETCH(int, option);
  QFETCH(QString, first);
  QFETCH(QString, second);
  QFETCH(QList<int>, boxes);
  // Only the first value is looked at, so a row that expects the message must have its wrong value
  // there.
  const bool wrongValues = runtime::TextToNumber(first) <= 0;
  const auto seen = wrongValues ? fixture::answerNextMessage() : nullptr;
  calculate(option, first, second);
  // Where no message is expected seen is null, and the left side keeps it from being read.
  QVERIFY(!wrongValues || seen->shown);
  // Lets pending repaints happen, as showsItsStart() judges what is on screen.
  QApplication::processEvents();
  for (int number : boxes) {
    runtime::TextBox &box = window->Text(number);
    // A text that fits is visible from its start wherever the caret is, so the checks below would
    // prove nothing.
    QVERIFY2(box.fontMetrics().horizontalAdvance(box.text()) > box.width(), "the text fits: nothing to show");
    QCOMPARE(box.cursorPosition(), 0);
    QVERIFY2(fixture::showsItsStart(box), qPrintable(QStringLiteral("Text%1 is not shown from its start").arg(number)));
  }
}

void TestHandlers::captionsMatchingNoPairChangeNothing() {
  calculate(1, QStringLiteral("3"), QStringLiteral("4"));
  // The values 3 and 4 are still valid, so the caption alone stops the calculation: it must match
  // to the last character.
  type(&window->Text(1), QStringLiteral("Base (b) = ")); // a blank too many
  calcolaChangesNothing();
}

void TestHandlers::secondClickWritesWorkingAgain() {
  calculate(2, QStringLiteral("10"), QStringLiteral("4"));
  const QStringList first = working();
  // Text13 and Text10 belong to the working, not to the input, so what is typed there must be
  // overwritten and must not affect the new result.
  type(&window->Text(13), QStringLiteral("cambiato"));
  type(&window->Text(10), QStringLiteral("x"));
  clickCalcola();
  QCOMPARE(working(), first);
}

// clang-format off
void TestHandlers::overflowIsReportedAndWindowKept_data() {
  QTest::addColumn<int>("option");
  QTest::addColumn<QString>("firstValue");
  QTest::addColumn<QString>("secondValue");
  // 1e200 * 1e200 is 1e400, past the largest double of about 1.8e308. In the rows below, the first
  // product or quotient is by 1 and still fits.
  QTest::newRow("area of two huge sides") << 1 << "1e200" << "1e200";
  // The largest double is shown rounded past itself, a text no box reads back: no "nan" follows.
  QTest::newRow("height past the largest double") << 2 << "1.7976931348623157e308" << "1";
  QTest::newRow("base past the largest double") << 3 << "1.7976931348623157e308" << "1";
  QTest::newRow("area of the largest double") << 1 << "1.7976931348623157e308" << "1";
}
// clang-format on

void TestHandlers::overflowIsReportedAndWindowKept() {
  QFETCH(int, option);
  QFETCH(QString, firstValue);
  QFETCH(QString, secondValue);
  calculate(option, QStringLiteral("3"), QStringLiteral("4"));
  type(&window->Text(2), firstValue);
  type(&window->Text(4), secondValue);
  const QStringList before = boxes();
  QStringList whileOpen;
  const auto seen = fixture::answerNextMessage([&] { whileOpen = boxes(); });
  clickCalcola();
  QVERIFY(seen->shown);
  QCOMPARE(seen->text, u"Errore di run-time '6':\n\nOverflow");
  QCOMPARE(seen->title, u"Area e Perimetro nei Vescardini");
  QCOMPARE(whileOpen, before);
  // Unlike the wrong-values message, this one is not written into Text22 after the box closes:
  // every box stays as it was.
  QCOMPARE(boxes(), before);
  // The program goes on answering.
  clickOption(3);
  QCOMPARE(window->Text(1).text(), u"Area (A) =");
  type(&window->Text(2), QStringLiteral("12"));
  type(&window->Text(4), QStringLiteral("5"));
  clickCalcola();
  QCOMPARE(window->Text(13).text(), u"2,4");
}

void TestHandlers::failedTextLetDuringAzzeraStopsThere() {
  fillEveryBox();
  const QStringList before = boxes();
  // Armed after the boxes are filled, so the count starts with AZZERA's own writes. It clears in
  // number order, so the fifth write is Text5: Text1 to Text4 end up empty and the rest keep their
  // texts.
  runtime::testing::failNthTextLet(5);
  const auto seen = fixture::answerNextMessage();
  clickAzzera();
  QVERIFY(seen->shown);
  QVERIFY2(seen->text.startsWith(u"Errore di run-time '-2147467259 (80004005)':"), qPrintable(seen->text));
  QVERIFY2(seen->text.contains(u"Text di Text5"), qPrintable(seen->text));
  QStringList expected = before;
  for (int number = 1; number <= 4; ++number)
    expected[box(number)].clear();
  QCOMPARE(boxes(), expected);
  clickAzzera(); // the failure was once: the next clear works
  QCOMPARE(boxes(), QStringList(ui::Form1::BoxCount, QString()));
}

void TestHandlers::failedTextLetDuringCalcolaStopsThere() {
  fillEveryBox();
  clickOption(1);
  type(&window->Text(2), QStringLiteral("3"));
  type(&window->Text(4), QStringLiteral("4"));
  const QStringList before = boxes();
  // Armed after the option's click, so its caption writes are not counted. CALCOLA writes from
  // Text5 on, which makes the third write Text7; Text5 and Text6 keep their new texts, as nothing
  // is rolled back.
  runtime::testing::failNthTextLet(3); // Text7
  const auto seen = fixture::answerNextMessage();
  clickCalcola();
  QVERIFY(seen->shown);
  QVERIFY2(seen->text.contains(u"Text di Text7"), qPrintable(seen->text));
  QStringList expected = before;
  expected[box(5)] = QStringLiteral("AREA = ");
  expected[box(6)] = QStringLiteral("b * h  = ");
  QCOMPARE(boxes(), expected);
}

// Another X client destroys the open message box: the click goes on as after OK, writing the
// message into Text22, and the window answers again.
void TestHandlers::destroyedMessageBoxCountsAsClosed() {
#ifdef AP_TEST_X_CLIENT
  if (QGuiApplication::platformName() != u"xcb")
    QSKIP("the X11 platform only");
  fixture::XClient other;
  bool destroyed = false;
  bool stillOpen = false;
  QTimer poll;
  // The click below waits inside the message box's own event loop, so only a timer can act while
  // the box is open.
  poll.callOnTimeout([&] {
    QWidget *box = QApplication::activeModalWidget();
    // The window must be on screen before the other client can destroy it, and the flag stops
    // further attempts once one has succeeded.
    if (!destroyed && box && box->windowHandle() && box->windowHandle()->isExposed()) {
      destroyed = other.destroyWindow(box->winId());
      // A box still open long after its window is gone would leave the click waiting for good.
      QTimer::singleShot(10000, box, [&stillOpen, box] {
        stillOpen = true;
        static_cast<QDialog *>(box)->reject();
      });
    }
  });
  poll.start(5);
  clickCalcola(); // both values empty: the wrong-values box
  poll.stop();
  QVERIFY(destroyed);
  QVERIFY(!stillOpen);
  QCOMPARE(boxes().at(box(22)), MessageWrongValues);
  QVERIFY(!QApplication::activeModalWidget());
  type(&window->Text(2), QStringLiteral("3"));
  QCOMPARE(window->Text(2).text(), u"3");
  clickAzzera();
  QCOMPARE(boxes(), QStringList(ui::Form1::BoxCount, QString()));
#else
  QSKIP("no other X client can destroy a window here");
#endif
}

AP_GUI_TEST_MAIN(TestHandlers)
#include "tst_handlers.moc"
