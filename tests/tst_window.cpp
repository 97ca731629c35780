// SPDX-License-Identifier: GPL-3.0-or-later
#include "app_config.h"
#include "fonts.h"
#include "gui_fixture.h"
#ifdef AP_TEST_X_CLIENT
#include "x_client.h"
#endif

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>

using fixture::click;

namespace {
const QColor Peach(255, 224, 192);
const QColor LightBlue(192, 192, 255);
const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);
const QColor White(255, 255, 255);

QString name(QWidget *widget) { return widget ? widget->objectName() : QStringLiteral("(none)"); }

// The columns of an image that hold anything darker than its background.
std::pair<int, int> inkColumns(const QImage &image, QRect inside) {
  int first = -1;
  int last = -1;
  for (int x = inside.left(); x <= inside.right(); ++x)
    for (int y = inside.top(); y <= inside.bottom(); ++y)
      if (qGray(image.pixel(x, y)) < 128) {
        if (first < 0)
          first = x;
        last = x;
        break;
      }
  return {first, last};
}
} // namespace

class TestWindow : public QObject {
  Q_OBJECT
private slots:
  void init() { window = fixture::startWindow(); }
  void cleanup() { window.reset(); }

  void followsNoDesktopSettings();
  void windowFrame();
  void controlGeometry_data();
  void controlGeometry();
  void fonts_data();
  void fonts();
  void aliasFaceCountsWhenItsWidthFits();
  void captionsFitTheirBoxes();
  void figurePixels();
  void backgroundPixels();
  void resultBoxesAreRedAndBold();
  void classicThreeDimensionalFrames();
  void focusStartsOnAzzera();
  void focusMarkShownFromStartup();
  void tabCycleFollowsTabIndexes();
  void shiftTabGoesBack();
  void tabEntersOptionGroupAtSelection();
  void spaceActivatesFocusedButton();
  void enterAndEscDoNothing_data();
  void enterAndEscDoNothing();
  void enterPressesFocusedButton_data();
  void enterPressesFocusedButton();
  void arrowsMoveThroughOptions_data();
  void arrowsMoveThroughOptions();
  void labelsNeverTakeFocus();
  void optionsAreExclusive();
  void wholeOptionBoxIsClickable_data();
  void wholeOptionBoxIsClickable();
  void clickOnSelectedOptionRaisesClick();
  void everyBoxAcceptsTyping();
  void typedBoxShowsItsStartWhenLeft_data();
  void typedBoxShowsItsStartWhenLeft();
  void contextMenuKeepsTheCaret();
  void pasteKeepsFirstLine_data();
  void pasteKeepsFirstLine();
  void rightToLeftTextStaysLeft();
  void bigPasteIsCutAtTheLimit();
  void repeatedPastesKeepMemoryFlat();
  void typingKeepsItsUndo();
  void pairAtTheLimitIsLeftOutWhole_data();
  void pairAtTheLimitIsLeftOutWhole();
  void silentClipboardOwnerPastesNothing_data();
  void silentClipboardOwnerPastesNothing();
  void contextMenuInItalian();
  void closingEndsProgram();
  void pictureForComparison();

private:
  std::unique_ptr<ui::Form1> window;
};

// The window looks the same on every desktop: Qt follows none of its settings, and so loads no
// desktop theme (GTK's on a GNOME-like desktop, where tst_window_gnome runs this too).
void TestWindow::followsNoDesktopSettings() {
  QVERIFY(!QGuiApplication::desktopSettingsAware());
  QFile maps(QStringLiteral("/proc/self/maps")); // the libraries loaded, where the system lists them
  if (maps.open(QIODevice::ReadOnly))
    QVERIFY2(!maps.readAll().contains("gtk3"), "a desktop theme was loaded");
}

void TestWindow::windowFrame() {
  QCOMPARE(window->windowTitle(), u"Area e Perimetro nei Vescardini");
  QCOMPARE(QCoreApplication::applicationVersion(), app::projectDescription().version);
  QCOMPARE(QGuiApplication::applicationDisplayName(), u"Area e Perimetro nei Vescardini");
  // The name a screen reader gives the application, and the id the desktop knows it by.
  QCOMPARE(QAccessible::queryAccessibleInterface(qApp)->text(QAccessible::Name), u"Area e Perimetro");
  QCOMPARE(QGuiApplication::desktopFileName(), QString::fromUtf16(settings::DesktopId));
  QCOMPARE(window->window(), window.get()); // it fits the screen: no scroll area around it
  QCOMPARE(window->size(), QSize(789, 539));
  QCOMPARE(window->minimumSize(), QSize(789, 539));
  QCOMPARE(window->maximumSize(), QSize(789, 539));
  QCOMPARE(window->findChildren<runtime::TextBox *>().size(), ui::Form1::BoxCount);
  QCOMPARE(window->findChildren<runtime::OptionButton *>().size(), ui::Form1::OptionCount);
  QCOMPARE(window->findChildren<runtime::Label *>().size(), 11);
  for (auto *box : window->findChildren<runtime::TextBox *>())
    QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName()));
  for (auto *option : window->findChildren<runtime::OptionButton *>()) {
    QVERIFY(!option->isChecked());
    QVERIFY(option->text().isEmpty());
  }
  QCOMPARE(window->Command1().text(), u"AZZERA");
  QCOMPARE(window->Command2().text(), u"CALCOLA");
}

// clang-format off
void TestWindow::controlGeometry_data() {
  QTest::addColumn<QRect>("pixels");
  QTest::newRow("Option5") << QRect(568, 272, 33, 33);
  QTest::newRow("Option4") << QRect(568, 224, 33, 33);
  QTest::newRow("Option3") << QRect(568, 176, 33, 33);
  QTest::newRow("Option2") << QRect(568, 128, 33, 33);
  QTest::newRow("Option1") << QRect(568, 80, 33, 33);
  QTest::newRow("Text3") << QRect(360, 328, 121, 25);
  QTest::newRow("Text1") << QRect(176, 328, 129, 25);
  QTest::newRow("Text14") << QRect(32, 432, 137, 27);
  QTest::newRow("Text5") << QRect(32, 392, 137, 25);
  QTest::newRow("Text22") << QRect(672, 432, 81, 25);
  QTest::newRow("Text21") << QRect(552, 432, 33, 25);
  QTest::newRow("Text20") << QRect(512, 432, 33, 25);
  QTest::newRow("Text19") << QRect(472, 432, 33, 25);
  QTest::newRow("Text18") << QRect(432, 432, 33, 25);
  QTest::newRow("Text17") << QRect(392, 432, 33, 25);
  QTest::newRow("Text16") << QRect(352, 432, 33, 25);
  QTest::newRow("Text15") << QRect(176, 432, 161, 25);
  QTest::newRow("Text13") << QRect(672, 392, 81, 25);
  QTest::newRow("Text12") << QRect(552, 392, 33, 25);
  QTest::newRow("Text11") << QRect(512, 392, 33, 25);
  QTest::newRow("Text10") << QRect(472, 392, 33, 25);
  QTest::newRow("Text9") << QRect(432, 392, 33, 25);
  QTest::newRow("Text8") << QRect(392, 392, 33, 25);
  QTest::newRow("Text7") << QRect(352, 392, 33, 25);
  QTest::newRow("Text6") << QRect(176, 392, 161, 25);
  QTest::newRow("Command2") << QRect(656, 320, 105, 33);
  QTest::newRow("Text4") << QRect(488, 328, 33, 25);
  QTest::newRow("Text2") << QRect(312, 328, 33, 25);
  QTest::newRow("Command1") << QRect(648, 80, 105, 41);
  QTest::newRow("Label8") << QRect(32, 328, 129, 25);
  QTest::newRow("Label13") << QRect(32, 512, 89, 17);
  QTest::newRow("Label7") << QRect(640, 152, 121, 89);
  QTest::newRow("Label6(4)") << QRect(224, 272, 329, 25);
  QTest::newRow("Label5(3)") << QRect(224, 224, 329, 25);
  QTest::newRow("Label4(2)") << QRect(224, 176, 329, 25);
  QTest::newRow("Label3(1)") << QRect(224, 128, 329, 25);
  QTest::newRow("Label2(0)") << QRect(224, 80, 329, 25);
  QTest::newRow("Line2") << QRect(32, 216, 121, 1);
  QTest::newRow("Label3(0)") << QRect(80, 192, 25, 25);
  QTest::newRow("Label2(1)") << QRect(136, 168, 9, 25);
  QTest::newRow("Line1") << QRect(152, 144, 1, 73);
  QTest::newRow("Shape1") << QRect(32, 144, 121, 73);
  QTest::newRow("Label1") << QRect(224, 24, 449, 33);
}
// clang-format on

void TestWindow::controlGeometry() {
  QFETCH(QRect, pixels);
  QWidget *control = window->control(QString::fromLatin1(QTest::currentDataTag()));
  QVERIFY(control);
  QCOMPARE(control->geometry(), pixels);
}

// clang-format off
void TestWindow::fonts_data() {
  QTest::addColumn<int>("pixelSize"); // at 96 DPI: 13.5 pt is 18 px, 12 pt 16, 18 pt 24, 8.25 pt 11
  QTest::addColumn<bool>("bold");
  for (const char *box : {"Text1", "Text2", "Text3", "Text4", "Text6", "Text7", "Text8", "Text9", "Text10", "Text11",
                          "Text12", "Text15", "Text16", "Text17", "Text18", "Text19", "Text20", "Text21", "Label7"})
    QTest::newRow(box) << 16 << false;
  for (const char *box : {"Text13", "Text22"})
    QTest::newRow(box) << 16 << true;
  for (const char *control : {"Text5", "Text14", "Command2", "Label8", "Label2(0)", "Label3(1)", "Label4(2)",
                              "Label5(3)", "Label6(4)", "Option1"})
    QTest::newRow(control) << 18 << false;
  for (const char *control : {"Command1", "Label1"})
    QTest::newRow(control) << 24 << false;
  for (const char *control : {"Label13", "Label3(0)", "Label2(1)"})
    QTest::newRow(control) << 11 << false;
}
// clang-format on

void TestWindow::fonts() {
  QFETCH(int, pixelSize);
  QFETCH(bool, bold);
  const QFont font = window->control(QString::fromLatin1(QTest::currentDataTag()))->font();
  QCOMPARE(font.pixelSize(), pixelSize);
  QCOMPARE(font.bold(), bold);
  QCOMPARE(font.italic(), false);
  QCOMPARE(font.underline(), false);
  QCOMPARE(QFontInfo(font).family(), runtime::interfaceFontFamily());
}

// A face found only under another name counts when it is as wide as the faces the layout was
// drawn for, and not when it is wider.
void TestWindow::aliasFaceCountsWhenItsWidthFits() {
  const QStringList present = QFontDatabase::families();
  QVERIFY(present.contains(u"Liberation Sans"));
  QVERIFY(runtime::widthFitsInterface(QStringLiteral("Liberation Sans")));
  if (present.contains(u"DejaVu Sans")) // the wider face that stands in when Liberation is missing
    QVERIFY(!runtime::widthFitsInterface(QStringLiteral("DejaVu Sans")));
  QVERIFY(runtime::widthFitsInterface(QFontInfo(QFont(QStringLiteral("Arial"))).family()));
}

// Every caption fits its box: the questions, the title, the buttons and
// "Inserisci i dati" on one line; the instruction wraps at word boundaries inside its box.
void TestWindow::captionsFitTheirBoxes() {
  for (const char *name : {"Label1", "Label2(0)", "Label3(1)", "Label4(2)", "Label5(3)", "Label6(4)", "Label8",
                           "Label13", "Label3(0)", "Label2(1)"}) {
    const QLabel *label = &window->resolve<QLabel>(QString::fromLatin1(name));
    const QFontMetrics metrics(label->font());
    QVERIFY2(metrics.horizontalAdvance(label->text()) <= label->width(), name);
    QVERIFY2(metrics.height() <= label->height(), name);
  }
  for (const QPushButton *button : {&window->Command1(), &window->Command2()}) {
    const QFontMetrics metrics(button->font());
    QVERIFY2(metrics.horizontalAdvance(button->text()) + 8 <= button->width(), qPrintable(button->objectName()));
    QVERIFY2(metrics.height() + 4 <= button->height(), qPrintable(button->objectName()));
  }
  const QLabel *instruction = &window->resolve<QLabel>(u"Label7");
  const QFontMetrics metrics(instruction->font());
  for (const QString &word : instruction->text().split(u' '))
    QVERIFY(metrics.horizontalAdvance(word) <= instruction->width());
  const QRect wrapped =
      metrics.boundingRect(QRect(0, 0, instruction->width(), 10000), Qt::TextWordWrap, instruction->text());
  QVERIFY(wrapped.height() > metrics.height()); // more than one line
  QVERIFY(wrapped.height() <= instruction->height());
}

// The figure: the outline's top and left sides in window-text colour, its bottom row red and its
// right column blue, the lines lying exactly on the outline's last row and column.
void TestWindow::figurePixels() {
  const QImage image = window->grab().toImage();
  const QColor text = window->palette().color(QPalette::Text);
  auto at = [&](int x, int y) { return image.pixelColor(x, y); };
  for (int x = 32; x <= 151; ++x)
    QCOMPARE(at(x, 144), text);
  for (int y = 144; y <= 215; ++y)
    QCOMPARE(at(32, y), text);
  for (int x = 32; x <= 152; ++x) // the base, over the outline and over the lowest row of "b"
    QCOMPARE(at(x, 216), Red);
  for (int y = 145; y <= 215; ++y)
    QCOMPARE(at(152, y), Blue);
  QCOMPARE(at(152, 144), Blue);
  // Nothing drawn beyond the outline, and the inside is transparent to the white window.
  QCOMPARE(at(153, 180), White);
  QCOMPARE(at(100, 217), White);
  QCOMPARE(at(31, 180), White);
  QCOMPARE(at(50, 160), White);
  QCOMPARE(at(151, 200), White);
}

void TestWindow::backgroundPixels() {
  const QImage image = window->grab().toImage();
  QCOMPARE(image.pixelColor(5, 5), White);
  QCOMPARE(image.pixelColor(780, 530), White);
  QCOMPARE(image.pixelColor(150, 404), Peach);     // Text5
  QCOMPARE(image.pixelColor(150, 446), Peach);     // Text14
  QCOMPARE(image.pixelColor(740, 404), Peach);     // Text13
  QCOMPARE(image.pixelColor(740, 444), Peach);     // Text22
  QCOMPARE(image.pixelColor(157, 350), LightBlue); // Label8
  QCOMPARE(image.pixelColor(598, 275), White);     // beside an option's indicator
  QCOMPARE(image.pixelColor(700, 420), White);     // between the working rows
}

void TestWindow::resultBoxesAreRedAndBold() {
  for (int number : {13, 22}) {
    runtime::TextBox &box = window->Text(number);
    box.setText(QStringLiteral("8888"));
    QCOMPARE(box.palette().color(QPalette::Text), Red);
    QVERIFY(box.font().bold());
    const QImage image = box.grab().toImage();
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        red += c.red() > 200 && c.green() < 90 && c.blue() < 90;
      }
    QVERIFY2(red > 30, qPrintable(QString::number(red)));
  }
}

// The classic look: text boxes sunken (dark above and left, light below and right), buttons
// raised (the other way round), whatever the desktop draws.
void TestWindow::classicThreeDimensionalFrames() {
  const auto edges = [](QWidget *control) {
    const QImage image = control->grab().toImage();
    const int x = image.width() / 2;
    const int y = image.height() / 2;
    return std::array{qGray(image.pixel(x, 0)), qGray(image.pixel(0, y)), qGray(image.pixel(x, image.height() - 1)),
                      qGray(image.pixel(image.width() - 1, y))}; // top, left, bottom, right
  };
  for (int number : {2, 6, 13}) {
    const auto [top, left, bottom, right] = edges(&window->Text(number));
    QVERIFY2(top < 160 && left < 160 && bottom > 180 && right > 180, qPrintable(QString::number(number)));
  }
  for (QWidget *button : {&window->Command1(), &window->Command2()}) {
    const auto [top, left, bottom, right] = edges(button);
    QVERIFY2(top > 180 && left > 180 && bottom < 100 && right < 100, qPrintable(button->objectName()));
  }
}

void TestWindow::focusStartsOnAzzera() { QCOMPARE(name(QApplication::focusWidget()), u"Command1"); }

// The focused button shows a dotted rectangle from the start, without a key pressed first; a
// button without the focus shows none.
void TestWindow::focusMarkShownFromStartup() {
  const auto dotsInRows = [](QWidget *button) {
    const QImage image = button->grab().toImage();
    int most = 0;
    for (int y = 2; y < 8; ++y) {
      int changes = 0;
      for (int x = 8; x < image.width() - 8; ++x)
        changes += (qGray(image.pixel(x, y)) < 128) != (qGray(image.pixel(x - 1, y)) < 128);
      most = std::max(most, changes);
    }
    return most;
  };
  QVERIFY2(dotsInRows(&window->Command1()) > 40, "no dotted focus mark on AZZERA");
  QCOMPARE(dotsInRows(&window->Command2()), 0);
}

namespace {
const QStringList TabCycle = {"Command1", "Text2",  "Text4",  "Command2", "Text6",   "Text7",  "Text8",
                              "Text9",    "Text10", "Text11", "Text12",   "Text13",  "Text15", "Text16",
                              "Text17",   "Text18", "Text19", "Text20",   "Text21",  "Text22", "Text5",
                              "Text14",   "Text1",  "Text3",  "Option1",  "Command1"};
}

void TestWindow::tabCycleFollowsTabIndexes() {
  QStringList visited = {name(QApplication::focusWidget())};
  for (int i = 1; i < TabCycle.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited << name(QApplication::focusWidget());
  }
  QCOMPARE(visited, TabCycle);
}

void TestWindow::shiftTabGoesBack() {
  QStringList visited = {name(QApplication::focusWidget())};
  for (int i = 1; i < TabCycle.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    visited << name(QApplication::focusWidget());
  }
  // Back into the option group, which none is selected in, at its last button.
  QStringList reversed(TabCycle.rbegin(), TabCycle.rend());
  reversed.replace(reversed.indexOf(u"Option1"), QStringLiteral("Option5"));
  QCOMPARE(visited, reversed);
}

// The option buttons are one stop in the tab order, entered at the selected one.
void TestWindow::tabEntersOptionGroupAtSelection() {
  click(&window->Option(3));
  window->Text(3).setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QCOMPARE(name(QApplication::focusWidget()), u"Option3");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QCOMPARE(name(QApplication::focusWidget()), u"Command1");
}

void TestWindow::spaceActivatesFocusedButton() {
  QSignalSpy azzera(&window->Command1(), &QPushButton::clicked);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  QCOMPARE(azzera.count(), 1);
}

// clang-format off
void TestWindow::enterAndEscDoNothing_data() {
  QTest::addColumn<int>("key");
  QTest::newRow("Enter") << int(Qt::Key_Return);
  QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
  QTest::newRow("Esc") << int(Qt::Key_Escape);
}
// clang-format on

void TestWindow::enterAndEscDoNothing() {
  QFETCH(int, key);
  QSignalSpy azzera(&window->Command1(), &QPushButton::clicked);
  QSignalSpy calcola(&window->Command2(), &QPushButton::clicked);
  fixture::type(&window->Text(2), QStringLiteral("3"));
  QTest::keyClick(&window->Text(2), Qt::Key(key));
  QTest::keyClick(window.get(), Qt::Key(key));
  QCOMPARE(azzera.count(), 0);
  QCOMPARE(calcola.count(), 0);
  QVERIFY(window->isVisible());
  QCOMPARE(window->Text(2).text(), u"3");
  QCOMPARE(name(QApplication::focusWidget()), u"Text2");
}

// clang-format off
void TestWindow::enterPressesFocusedButton_data() {
  QTest::addColumn<bool>("calcola");
  QTest::addColumn<int>("key");
  QTest::newRow("AZZERA, Enter") << false << int(Qt::Key_Return);
  QTest::newRow("AZZERA, keypad Enter") << false << int(Qt::Key_Enter);
  QTest::newRow("CALCOLA, Enter") << true << int(Qt::Key_Return);
  QTest::newRow("CALCOLA, keypad Enter") << true << int(Qt::Key_Enter);
}
// clang-format on

void TestWindow::enterPressesFocusedButton() {
  QFETCH(bool, calcola);
  QFETCH(int, key);
  QPushButton *pressed = calcola ? &window->Command2() : &window->Command1();
  QPushButton *other = calcola ? &window->Command1() : &window->Command2();
  while (QApplication::focusWidget() != pressed) // by keyboard, as a person gets there
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QSignalSpy clicks(pressed, &QPushButton::clicked);
  QSignalSpy otherClicks(other, &QPushButton::clicked);
  // CALCOLA on empty boxes answers with a message.
  const auto seen = calcola ? fixture::answerNextMessage() : nullptr;
  QTest::keyClick(pressed, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
  QCOMPARE(clicks.count(), 1);
  QCOMPARE(otherClicks.count(), 0);
  if (calcola)
    QVERIFY(seen->shown);
  QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

// clang-format off
void TestWindow::arrowsMoveThroughOptions_data() {
  QTest::addColumn<int>("from"); // 0: none selected, entered by Tab
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("to");
  QTest::newRow("none selected, Down") << 0 << int(Qt::Key_Down) << 2;
  QTest::newRow("none selected, Up wraps") << 0 << int(Qt::Key_Up) << 5;
  QTest::newRow("Option2, Down") << 2 << int(Qt::Key_Down) << 3;
  QTest::newRow("Option2, Right") << 2 << int(Qt::Key_Right) << 3;
  QTest::newRow("Option2, Up") << 2 << int(Qt::Key_Up) << 1;
  QTest::newRow("Option2, Left") << 2 << int(Qt::Key_Left) << 1;
  QTest::newRow("Option5, Down wraps") << 5 << int(Qt::Key_Down) << 1;
  QTest::newRow("Option1, Left wraps") << 1 << int(Qt::Key_Left) << 5;
}
// clang-format on

// An arrow moves to the neighbouring option, selects it and raises its click, which writes its
// captions.
void TestWindow::arrowsMoveThroughOptions() {
  QFETCH(int, from);
  QFETCH(int, key);
  QFETCH(int, to);
  const auto option = [&](int number) { return &window->Option(number); };
  if (from == 0) {
    window->Text(3).setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(name(QApplication::focusWidget()), u"Option1");
  } else {
    click(option(from));
  }
  QSignalSpy clicks(option(to), &QRadioButton::clicked);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
  QCOMPARE(name(QApplication::focusWidget()), QStringLiteral("Option%1").arg(to));
  QVERIFY(option(to)->isChecked());
  QCOMPARE(clicks.count(), 1);
  for (int number = 1; number <= ui::Form1::OptionCount; ++number)
    QCOMPARE(option(number)->isChecked(), number == to);
  const auto captions = solver::RectangleSolver::Captions(solver::AllKnownPairs[std::size_t(to - 1)]);
  QCOMPARE(window->Text(1).text(), captions.first);
  QCOMPARE(window->Text(3).text(), captions.second);
}

void TestWindow::labelsNeverTakeFocus() {
  for (auto *label : window->findChildren<QLabel *>()) {
    QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    click(label);
    QCOMPARE(name(QApplication::focusWidget()), u"Command1");
  }
  click(window.get(), QPoint(90, 180)); // the figure
  QCOMPARE(name(QApplication::focusWidget()), u"Command1");
}

void TestWindow::optionsAreExclusive() {
  auto checked = [&] {
    QStringList names;
    for (int i = 1; i <= ui::Form1::OptionCount; ++i)
      if (window->Option(i).isChecked())
        names << QStringLiteral("Option%1").arg(i);
    return names;
  };
  click(&window->Option(1));
  QCOMPARE(checked(), QStringList{"Option1"});
  click(&window->Option(4));
  QCOMPARE(checked(), QStringList{"Option4"});
  click(&window->Option(5));
  QCOMPARE(checked(), QStringList{"Option5"});
}

// clang-format off
void TestWindow::wholeOptionBoxIsClickable_data() {
  QTest::addColumn<QPoint>("at");
  QTest::newRow("top left") << QPoint(0, 0);
  QTest::newRow("top right") << QPoint(32, 0);
  QTest::newRow("bottom left") << QPoint(0, 32);
  QTest::newRow("bottom right") << QPoint(32, 32);
  QTest::newRow("right of the indicator") << QPoint(28, 16);
}
// clang-format on

void TestWindow::wholeOptionBoxIsClickable() {
  QFETCH(QPoint, at);
  auto *option = &window->Option(2);
  click(option, at);
  QVERIFY(option->isChecked());
}

void TestWindow::clickOnSelectedOptionRaisesClick() {
  auto *option = &window->Option(3);
  QSignalSpy clicks(option, &QRadioButton::clicked);
  click(option);
  click(option);
  QCOMPARE(clicks.count(), 2);
  QVERIFY(option->isChecked());
}

// Every box takes typing, and a text wider than the box stays on one line in it, the caret and
// the view following the typing to its end.
void TestWindow::everyBoxAcceptsTyping() {
  const QString longText = QStringLiteral("1234567890").repeated(20);
  for (int number = 1; number <= ui::Form1::BoxCount; ++number) {
    runtime::TextBox &box = window->Text(number);
    const QRect before = box.geometry();
    fixture::type(&box, longText);
    QCOMPARE(box.text(), longText);
    QCOMPARE(box.geometry(), before);
    QCOMPARE(box.cursorPosition(), longText.size());
  }
  // A box holds up to the classic one-line limit, and typing stops there.
  runtime::TextBox &box = window->Text(4);
  fixture::type(&box, QString(runtime::TextBox::MaxLength - 1, u'7'));
  QTest::keyClicks(&box, QStringLiteral("89"));
  QCOMPARE(box.text(), QString(runtime::TextBox::MaxLength - 1, u'7') + u'8');
}

// clang-format off
void TestWindow::typedBoxShowsItsStartWhenLeft_data() {
  QTest::addColumn<int>("number");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<bool>("backwards"); // Shift+Tab, else Tab
  QTest::newRow("12,5 in the first value, Tab") << 2 << "12,5" << false;
  QTest::newRow("12,5 in the second value, Shift+Tab") << 4 << "12,5" << true;
  QTest::newRow("a long result, Tab") << 13 << "3,33333333333333" << false;
  QTest::newRow("a long caption, Shift+Tab") << 1 << "Perimetro (p) = 12,5 cm" << true;
}
// clang-format on

// While a box has the focus the caret and the view follow the typing; when Tab or Shift+Tab takes
// the focus away, the box shows its text from the first character, as the program's writes do,
// with its text and its undo unchanged.
void TestWindow::typedBoxShowsItsStartWhenLeft() {
  QFETCH(int, number);
  QFETCH(QString, typed);
  QFETCH(bool, backwards);
  runtime::TextBox &box = window->Text(number);
  fixture::type(&box, typed);
  QVERIFY2(box.fontMetrics().horizontalAdvance(typed) > box.contentsRect().width() - 4, "the text fits");
  QCOMPARE(box.cursorPosition(), typed.size());
  const QImage whileTyping = box.grab().toImage();

  QTest::keyClick(&box, Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
  QVERIFY(!box.hasFocus());
  QVERIFY(QApplication::focusWidget() != nullptr);
  QCOMPARE(box.text(), typed);
  QCOMPARE(box.cursorPosition(), 0);
  QVERIFY(box.isUndoAvailable());
  QVERIFY(box.isModified());
  QVERIFY2(box.grab().toImage() != whileTyping, "the view did not move");
  QVERIFY(fixture::showsItsStart(box));
}

// A context menu takes the focus for a moment; the caret stays where the typing left it, for the
// menu's Incolla pastes there.
void TestWindow::contextMenuKeepsTheCaret() {
  runtime::TextBox &box = window->Text(2);
  fixture::type(&box, QStringLiteral("12,5"));
  QContextMenuEvent event(QContextMenuEvent::Keyboard, box.rect().center(), box.mapToGlobal(box.rect().center()));
  QApplication::sendEvent(&box, &event);
  QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
  QCOMPARE(box.cursorPosition(), 4);
  QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
  QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
  QTRY_VERIFY(box.hasFocus());
  QCOMPARE(box.cursorPosition(), 4);
}

// clang-format off
void TestWindow::pasteKeepsFirstLine_data() {
  QTest::addColumn<QString>("how");
  QTest::addColumn<QString>("pasted");
  QTest::addColumn<QString>("expected"); // into "12" with the caret between the digits
  QTest::newRow("Ctrl+V, CR LF") << "keys" << "3\r\n" << "132";
  QTest::newRow("Ctrl+V, lines") << "keys" << "a\nb\nc" << "1a2";
  QTest::newRow("Ctrl+V, line separator") << "keys" << "a\u2028b" << "1a2";
  QTest::newRow("Ctrl+V, starts with a break") << "keys" << "\r\nz" << "12";
  QTest::newRow("context menu Paste") << "menu" << "4\r\n5" << "142";
  QTest::newRow("middle click") << "selection" << "6\n7" << "162";
  QTest::newRow("input method") << "input method" << "8\n9" << "182";
  const QString longLine(runtime::TextBox::UndoLimit + 10, u'4');
  QTest::newRow("Ctrl+V, long lines") << "keys" << longLine + "\n5" << "1" + longLine + "2";
  QTest::newRow("context menu Paste, long") << "menu" << longLine + "\r\n5" << "1" + longLine + "2";
  QTest::newRow("middle click, long") << "selection" << longLine + "\n7" << "1" + longLine + "2";
  QTest::newRow("input method, long") << "input method" << longLine + "\n9" << "1" + longLine + "2";
  // A tab ends the line (a cell of a copied table), other control characters are dropped.
  const QString nul(QChar(0));
  QTest::newRow("Ctrl+V, NUL") << "keys" << "3" + nul + " 4" << "13 42";
  QTest::newRow("Ctrl+V, tab") << "keys" << "3\t4" << "132";
  QTest::newRow("Ctrl+V, escape and delete") << "keys" << "\x1b" "3\x7f" "4" << "1342";
  QTest::newRow("context menu Paste, NUL") << "menu" << nul + "5" + nul << "152";
  QTest::newRow("middle click, C1 control") << "selection" << "6\u009b7" << "1672";
  QTest::newRow("input method, NUL") << "input method" << "8" + nul + "9" << "1892";
  QTest::newRow("Ctrl+V, long, NUL") << "keys" << longLine + nul + "5" << "1" + longLine + "52";
  QTest::newRow("input method, long, tab") << "input method" << longLine + "\t9" << "1" + longLine + "2";
}
// clang-format on

// A one-line box keeps the first line of a text with line breaks, however it arrives, and no
// control character; what stood after the caret stays.
void TestWindow::pasteKeepsFirstLine() {
  QFETCH(QString, how);
  QFETCH(QString, pasted);
  QFETCH(QString, expected);
  runtime::TextBox &box = window->Text(7);
  fixture::type(&box, QStringLiteral("12"));
  QTest::keyClick(&box, Qt::Key_Left);
  if (how == u"keys") {
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
  } else if (how == u"menu") {
    QGuiApplication::clipboard()->setText(pasted);
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, box.rect().center(), box.mapToGlobal(box.rect().center()));
    QApplication::sendEvent(&box, &rightClick);
    std::unique_ptr<QMenu> menu(box.findChild<QMenu *>());
    QVERIFY(menu);
    const auto actions = menu->actions();
    const auto paste = std::find_if(actions.begin(), actions.end(),
                                    [](QAction *action) { return action->text().contains(u"Incolla"); });
    QVERIFY(paste != actions.end());
    (*paste)->trigger();
  } else if (how == u"selection") {
    if (!QGuiApplication::clipboard()->supportsSelection())
      QSKIP("no selection clipboard on this platform");
    QGuiApplication::clipboard()->setText(pasted, QClipboard::Selection);
    QTest::mouseClick(&box, Qt::MiddleButton, Qt::NoModifier,
                      box.inputMethodQuery(Qt::ImCursorRectangle).toRect().center());
  } else {
    fixture::enterText(&box, pasted);
  }
  QCOMPARE(box.text(), expected);
  // Typing goes on where the first line ended.
  QTest::keyClicks(&box, QStringLiteral("0"));
  QCOMPARE(box.text().size(), expected.size() + 1);
}

// Right-to-left text is laid out right to left, but the box keeps it at its left edge.
void TestWindow::rightToLeftTextStaysLeft() {
  runtime::TextBox &box = window->Text(1);
  fixture::type(&box, QStringLiteral("\u05E9\u05DC\u05D5\u05DD")); // Hebrew "shalom"
  window->Text(2).setFocus();                                      // no caret in the picture
  const QImage image = box.grab().toImage();
  const auto [first, last] = inkColumns(image, image.rect().adjusted(3, 3, -3, -3));
  QVERIFY2(first >= 0 && first < 8, qPrintable(QString::number(first)));
  QVERIFY2(last < box.width() / 2, qPrintable(QString::number(last)));
}

// A paste of a megabyte is cut at the limit (what it costs in memory and processor time is
// bench_resources' figure).
void TestWindow::bigPasteIsCutAtTheLimit() {
  runtime::TextBox &box = window->Text(2);
  click(&box);
  QGuiApplication::clipboard()->setText(QString(1 << 20, u'9'));
  QApplication::processEvents();
  QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(box.text().size(), runtime::TextBox::MaxLength);
  QTest::keyClick(&box, Qt::Key_Home);
  QTest::keyClicks(&box, QStringLiteral("1"));
  QCOMPARE(box.text().front(), u'9'); // full: nothing more goes in
}

// The same full box pasted again and again: the undo history does not keep the pasted texts (the
// memory it would take is bench_resources' figure).
void TestWindow::repeatedPastesKeepMemoryFlat() {
  runtime::TextBox &box = window->Text(2);
  click(&box);
  QGuiApplication::clipboard()->setText(QString(runtime::TextBox::MaxLength, u'7'));
  QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
  QApplication::processEvents();
  for (int n = 0; n < 200; ++n) {
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
  }
  QCOMPARE(box.text(), QString(runtime::TextBox::MaxLength, u'7'));
  QVERIFY(!box.isUndoAvailable()); // a paste past the history's limit cannot be undone
}

// Typing is undone step by step, also after a long paste that cleared the history; the caret
// stays where the paste left it.
void TestWindow::typingKeepsItsUndo() {
  runtime::TextBox &box = window->Text(4);
  fixture::type(&box, QStringLiteral("12,5"));
  QTest::keySequence(&box, QKeySequence::Undo);
  QCOMPARE(box.text(), QString());
  QTest::keySequence(&box, QKeySequence::Redo);
  QCOMPARE(box.text(), u"12,5");
  QTest::keyClick(&box, Qt::Key_Home);
  QGuiApplication::clipboard()->setText(QString(runtime::TextBox::UndoLimit + 1, u'8'));
  QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(box.cursorPosition(), runtime::TextBox::UndoLimit + 1);
  QVERIFY(box.isModified());
  QTest::keyClicks(&box, QStringLiteral("0"));
  QTest::keySequence(&box, QKeySequence::Undo);
  QCOMPARE(box.text(), QString(runtime::TextBox::UndoLimit + 1, u'8') + QStringLiteral("12,5"));
  QVERIFY(!box.isUndoAvailable());
}

// U+1D7D9, a digit outside the basic plane, is two UTF-16 units; a box holds MaxLength units.
// clang-format off
void TestWindow::pairAtTheLimitIsLeftOutWhole_data() {
  const QString pair = QStringLiteral("\U0001D7D9");
  const QString threes = QString(runtime::TextBox::MaxLength - 1, u'3');
  QTest::addColumn<QString>("how");
  QTest::addColumn<QString>("before");
  QTest::addColumn<QString>("entered");
  QTest::addColumn<QString>("expected");
  QTest::newRow("paste straddling the limit") << "paste" << QString() << threes + pair << threes;
  QTest::newRow("paste in front of a text") << "paste at start" << QStringLiteral("45") << threes.mid(2) + pair << threes.mid(2) + QStringLiteral("45");
  QTest::newRow("paste that fits") << "paste" << QString() << threes.mid(1) + pair << threes.mid(1) + pair;
  QTest::newRow("typed into a full box") << "type" << threes << pair << threes;
  QTest::newRow("typed where it fits") << "type" << threes.mid(1) << pair << threes.mid(1) + pair;
}
// clang-format on

void TestWindow::pairAtTheLimitIsLeftOutWhole() {
  QFETCH(QString, how);
  QFETCH(QString, before);
  QFETCH(QString, entered);
  QFETCH(QString, expected);
  runtime::TextBox &box = window->Text(2);
  fixture::type(&box, before);
  if (how == u"paste at start")
    QTest::keyClick(&box, Qt::Key_Home);
  if (how.startsWith(u"paste")) {
    QGuiApplication::clipboard()->setText(entered);
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
  } else {
    fixture::enterText(&box, entered); // as an input method commits it
  }
  QCOMPARE(box.text(), expected);
  QVERIFY(!box.text().back().isHighSurrogate());
  box.selectAll();
  box.copy();
  QCOMPARE(QGuiApplication::clipboard()->text(), expected);
}

void TestWindow::silentClipboardOwnerPastesNothing_data() {
  QTest::addColumn<QString>("how");
  QTest::newRow("Ctrl+V") << "keys";
  QTest::newRow("middle click") << "selection";
}

// Another program holds the clipboard and answers none of its requests: a paste brings nothing,
// the box keeps its text and the window answers. Qt 6.4's X11 clipboard waits 5 s for each request
// that is not answered, and asks once for each kind of text a paste tries: the box asks once, so
// the paste waits less than twice that.
void TestWindow::silentClipboardOwnerPastesNothing() {
#ifdef AP_TEST_X_CLIENT
  QFETCH(QString, how);
  if (QGuiApplication::platformName() != u"xcb")
    QSKIP("the X11 platform only");
  runtime::TextBox &box = window->Text(2);
  fixture::type(&box, QStringLiteral("12"));
  fixture::XClient owner;
  owner.takeSelectionSilently(how == u"keys" ? "CLIPBOARD" : "PRIMARY");
  QElapsedTimer waited;
  waited.start();
  if (how == u"keys")
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
  else
    QTest::mouseClick(&box, Qt::MiddleButton);
  constexpr qint64 ToolkitWaitMs = 5000;
  QVERIFY2(waited.elapsed() < 2 * ToolkitWaitMs,
           qPrintable(QStringLiteral("%1 with a silent clipboard owner waited %2 ms").arg(how).arg(waited.elapsed())));
  QCOMPARE(box.text(), u"12");
  QTest::keyClick(&box, Qt::Key_End);
  QTest::keyClicks(&box, QStringLiteral("3"));
  QCOMPARE(box.text(), u"123");
#else
  QSKIP("no other X client here");
#endif
}

// The toolkit's own texts are Italian whatever the system's language.
void TestWindow::contextMenuInItalian() {
  runtime::TextBox &box = window->Text(2);
  fixture::type(&box, QStringLiteral("3"));
  std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
  QStringList texts;
  for (QAction *action : menu->actions())
    if (!action->isSeparator())
      texts << action->text().remove(u'&').section(u'\t', 0, 0);
  QCOMPARE(texts, (QStringList{"Annulla", "Rifai", "Taglia", "Copia", "Incolla", "Elimina", "Seleziona tutto"}));
}

// Closing the window ends the event loop, and with it the program, whatever the boxes hold.
void TestWindow::closingEndsProgram() {
  fixture::type(&window->Text(2), QStringLiteral("3"));
  bool endedByClose = true;
  QTimer::singleShot(0, window.get(), [&] { window->close(); });
  QTimer::singleShot(5000, qApp, [&] {
    endedByClose = false;
    qApp->quit();
  });
  QCOMPARE(qApp->exec(), 0);
  QVERIFY(endedByClose);
}

// The window as it opens, written where AP_WINDOW_PICTURE says: CTest runs this program on a bare
// X server and on a GNOME-like desktop, where Qt loads the GTK theme, and compares the pictures.
void TestWindow::pictureForComparison() {
  const QString path = qEnvironmentVariable("AP_WINDOW_PICTURE");
  if (path.isEmpty())
    QSKIP("AP_WINDOW_PICTURE not set");
  QVERIFY(window->grab().save(path, "PNG"));
}

AP_GUI_TEST_MAIN(TestWindow)
#include "tst_window.moc"
