#include "gui_fixture.h"
#include "runtime/fonts.h"

#include <QAccessible>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>

using fixture::click;

namespace {
const QColor Peach(255, 224, 192);
const QColor LightBlue(192, 192, 255);
const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);
const QColor White(255, 255, 255);

QString name(QWidget *widget) { return widget ? widget->objectName() : QStringLiteral("(none)"); }
} // namespace

class TestWindow : public QObject {
  Q_OBJECT
private slots:
  void init() { window = fixture::startWindow(); }
  void cleanup() { window.reset(); }

  void windowFrame();
  void controlGeometry_data();
  void controlGeometry();
  void fonts_data();
  void fonts();
  void captionsFitTheirBoxes();
  void figurePixels();
  void backgroundPixels();
  void resultBoxesAreRedAndBold();
  void focusStartsOnAzzera();
  void tabCycleFollowsTabIndexes();
  void shiftTabGoesBack();
  void tabEntersOptionGroupAtSelection();
  void spaceActivatesFocusedButton();
  void enterAndEscDoNothing_data();
  void enterAndEscDoNothing();
  void labelsNeverTakeFocus();
  void optionsAreExclusive();
  void wholeOptionBoxIsClickable_data();
  void wholeOptionBoxIsClickable();
  void clickOnSelectedOptionRaisesClick();
  void everyBoxAcceptsTyping();
  void accessibleNames();
  void closingEndsProgram();

private:
  std::unique_ptr<ui::Form1> window;
};

void TestWindow::windowFrame() {
  QCOMPARE(window->windowTitle(), u"Area e Perimetro nei Vescardini");
  QCOMPARE(QCoreApplication::applicationVersion(), u"1.00");
  QCOMPARE(QGuiApplication::applicationDisplayName(), u"Area e Perimetro nei Vescardini");
  QCOMPARE(window->size(), QSize(789, 539));
  QCOMPARE(window->minimumSize(), QSize(789, 539));
  QCOMPARE(window->maximumSize(), QSize(789, 539));
  QCOMPARE(window->findChildren<runtime::TextBox *>().size(), 22);
  QCOMPARE(window->findChildren<runtime::OptionButton *>().size(), 5);
  QCOMPARE(window->findChildren<runtime::Label *>().size(), 11);
  for (auto *box : window->findChildren<runtime::TextBox *>())
    QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName()));
  for (auto *option : window->findChildren<runtime::OptionButton *>())
    QVERIFY(!option->isChecked());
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

// Every caption fits its box as in the original: the questions, the title, the buttons and
// "Inserisci i dati" on one line; the instruction wraps at word boundaries inside its box.
void TestWindow::captionsFitTheirBoxes() {
  for (const char *name : {"Label1", "Label2(0)", "Label3(1)", "Label4(2)", "Label5(3)", "Label6(4)", "Label8",
                           "Label13", "Label3(0)", "Label2(1)"}) {
    auto *label = qobject_cast<QLabel *>(window->control(QString::fromLatin1(name)));
    const QFontMetrics metrics(label->font());
    QVERIFY2(metrics.horizontalAdvance(label->text()) <= label->width(), name);
    QVERIFY2(metrics.height() <= label->height(), name);
  }
  for (const char *name : {"Command1", "Command2"}) {
    auto *button = qobject_cast<QPushButton *>(window->control(QString::fromLatin1(name)));
    const QFontMetrics metrics(button->font());
    QVERIFY2(metrics.horizontalAdvance(button->text()) + 8 <= button->width(), name);
    QVERIFY2(metrics.height() + 4 <= button->height(), name);
  }
  auto *instruction = qobject_cast<QLabel *>(window->control(u"Label7"));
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

void TestWindow::focusStartsOnAzzera() { QCOMPARE(name(QApplication::focusWidget()), u"Command1"); }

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
  click(window->control(u"Option3"));
  window->control(u"Text3")->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QCOMPARE(name(QApplication::focusWidget()), u"Option3");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QCOMPARE(name(QApplication::focusWidget()), u"Command1");
}

void TestWindow::spaceActivatesFocusedButton() {
  QSignalSpy azzera(qobject_cast<QPushButton *>(window->control(u"Command1")), &QPushButton::clicked);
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
  QSignalSpy azzera(qobject_cast<QPushButton *>(window->control(u"Command1")), &QPushButton::clicked);
  QSignalSpy calcola(qobject_cast<QPushButton *>(window->control(u"Command2")), &QPushButton::clicked);
  fixture::type(&window->Text(2), QStringLiteral("3"));
  QTest::keyClick(&window->Text(2), Qt::Key(key));
  QTest::keyClick(window.get(), Qt::Key(key));
  QCOMPARE(azzera.count(), 0);
  QCOMPARE(calcola.count(), 0);
  QVERIFY(window->isVisible());
  QCOMPARE(window->Text(2).text(), u"3");
  QCOMPARE(name(QApplication::focusWidget()), u"Text2");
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
    for (int i = 1; i <= 5; ++i)
      if (qobject_cast<QRadioButton *>(window->control(QStringLiteral("Option%1").arg(i)))->isChecked())
        names << QStringLiteral("Option%1").arg(i);
    return names;
  };
  click(window->control(u"Option1"));
  QCOMPARE(checked(), QStringList{"Option1"});
  click(window->control(u"Option4"));
  QCOMPARE(checked(), QStringList{"Option4"});
  click(window->control(u"Option5"));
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
  auto *option = qobject_cast<QRadioButton *>(window->control(u"Option2"));
  click(option, at);
  QVERIFY(option->isChecked());
}

void TestWindow::clickOnSelectedOptionRaisesClick() {
  auto *option = qobject_cast<QRadioButton *>(window->control(u"Option3"));
  QSignalSpy clicks(option, &QRadioButton::clicked);
  click(option);
  click(option);
  QCOMPARE(clicks.count(), 2);
  QVERIFY(option->isChecked());
}

// Every box takes typing, and a text wider than the box stays on one line in it.
void TestWindow::everyBoxAcceptsTyping() {
  const QString longText = QStringLiteral("1234567890").repeated(20);
  for (int number = 1; number <= 22; ++number) {
    runtime::TextBox &box = window->Text(number);
    const QRect before = box.geometry();
    fixture::type(&box, longText);
    QCOMPARE(box.text(), longText);
    QCOMPARE(box.geometry(), before);
  }
  // No length limit: a text far beyond Qt's default of 32767 characters is kept whole.
  const QString huge(100000, u'7');
  window->Text(2).insert(huge);
  QCOMPARE(window->Text(2).text().size(), longText.size() + huge.size());
}

// What a screen reader is told: every box, option and button has a name that says its role.
void TestWindow::accessibleNames() {
  const auto spoken = [&](QStringView control, QAccessible::Text what = QAccessible::Name) {
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(window->control(control));
    return accessible ? accessible->text(what) : QString();
  };
  QCOMPARE(spoken(u"Option1"), u"Conosci Base (b) e Altezza (h) ?");
  QCOMPARE(spoken(u"Option2"), u"Conosci Area (A) e Base (b) ?");
  QCOMPARE(spoken(u"Option5"), u"Conosci Perimetro (p) e Altezza (h) ?");
  QCOMPARE(spoken(u"Text2"), u"Prima grandezza nota: valore");
  QCOMPARE(spoken(u"Text3"), u"Seconda grandezza nota: nome");
  QCOMPARE(spoken(u"Text9"), u"Riga 1: casella 3");
  QCOMPARE(spoken(u"Text22"), u"Riga 2: risultato");
  QSet<QString> names;
  for (int number = 1; number <= 22; ++number)
    names << spoken(QStringLiteral("Text%1").arg(number));
  QCOMPARE(names.size(), 22); // each box its own name
  QVERIFY(!names.contains(QString()));
  QCOMPARE(spoken(u"Command1"), u"AZZERA");
  QCOMPARE(spoken(u"Command1", QAccessible::Description), u"Svuota tutte le caselle");
  QCOMPARE(spoken(u"Command2"), u"CALCOLA");
  // The visible texts stay as they are.
  QCOMPARE(qobject_cast<QPushButton *>(window->control(u"Command2"))->text(), u"CALCOLA");
  QVERIFY(qobject_cast<QRadioButton *>(window->control(u"Option1"))->text().isEmpty());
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

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
