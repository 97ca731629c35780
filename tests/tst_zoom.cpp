// SPDX-License-Identifier: GPL-3.0-or-later
// The window zoomed with the keys and the wheel, from 100 % to 400 %: every control laid out and
// drawn at the new size, the window growing, then scrolling where it would leave the screen.
// CTest runs this program on a 1600x1200 screen, which holds the window at 200 % (1578x1078) and
// not at 250 %; on a bare X server and under a window manager.
#include "gui_fixture.h"

#include <QAccessible>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

namespace {
// A zoom key pressed where the focus is, once the window (which may have become a scroll area
// since the last key) is active.
void pressZoomKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
  QTRY_VERIFY(QApplication::focusWidget());
  QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// The columns and rows of an image that hold anything darker than mid-grey.
QRect ink(const QImage &image) {
  QRect found;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128)
        found |= QRect(x, y, 1, 1);
  return found;
}

// What a screen reader reads of every control, in the window's order.
QStringList readerView(const QWidget &form) {
  QStringList seen;
  for (const QWidget *control : form.findChildren<QWidget *>())
    if (QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(const_cast<QWidget *>(control)))
      seen << QStringLiteral("%1|%2|%3|%4")
                  .arg(control->objectName(), reader->text(QAccessible::Name), reader->text(QAccessible::Description))
                  .arg(int(reader->role()));
  return seen;
}
} // namespace

class TestZoom : public QObject {
  Q_OBJECT
private slots:
  void init() { window = fixture::startWindow(); }
  void cleanup() { window.reset(); }

  void keysGoThroughTheSteps_data();
  void keysGoThroughTheSteps();
  void at200TheWindowIsTwiceAsLarge();
  void at200TheFigureIsDrawnAtItsSize();
  void at200TheTextIsDrawnAtItsSize();
  void at200TheClassicLookIsDrawnAtItsSize();
  void captionsFitAtEveryStep();
  void at400TheWindowScrolls();
  void focusTextAndSelectionStay();
  void controlWheelZooms();
  void readerHearsTheSame();

private:
  QScrollArea *scroller() const { return qobject_cast<QScrollArea *>(window->window()); }
  void zoomTo(int percent) {
    pressZoomKey(Qt::Key_0);
    while (window->zoom() < percent)
      pressZoomKey(Qt::Key_Plus);
    QCOMPARE(window->zoom(), percent);
    QApplication::processEvents();
  }

  std::unique_ptr<ui::Form1> window;
};

void TestZoom::keysGoThroughTheSteps_data() {
  QTest::addColumn<Qt::Key>("in");
  QTest::addColumn<Qt::KeyboardModifiers>("inModifiers");
  QTest::addColumn<Qt::Key>("out");
  QTest::addColumn<Qt::KeyboardModifiers>("outModifiers");
  const Qt::KeyboardModifiers control = Qt::ControlModifier;
  const Qt::KeyboardModifiers keypad = Qt::ControlModifier | Qt::KeypadModifier;
  QTest::newRow("Ctrl+plus, Ctrl+minus") << Qt::Key_Plus << control << Qt::Key_Minus << control;
  QTest::newRow("Ctrl+Shift+= where plus takes Shift")
      << Qt::Key_Plus << (control | Qt::ShiftModifier) << Qt::Key_Minus << control;
  QTest::newRow("Ctrl+=") << Qt::Key_Equal << control << Qt::Key_Minus << control;
  QTest::newRow("the keypad's") << Qt::Key_Plus << keypad << Qt::Key_Minus << keypad;
}

// Up the steps to 400 and no further, down to 100 and no further; Ctrl+0 from anywhere to 100.
void TestZoom::keysGoThroughTheSteps() {
  QFETCH(Qt::Key, in);
  QFETCH(Qt::KeyboardModifiers, inModifiers);
  QFETCH(Qt::Key, out);
  QFETCH(Qt::KeyboardModifiers, outModifiers);
  QList<int> seen{window->zoom()};
  for (int press = 0; press < 7; ++press) {
    pressZoomKey(in, inModifiers);
    seen << window->zoom();
  }
  QCOMPARE(seen, (QList<int>{100, 125, 150, 200, 250, 300, 400, 400}));
  seen = {};
  for (int press = 0; press < 7; ++press) {
    pressZoomKey(out, outModifiers);
    seen << window->zoom();
  }
  QCOMPARE(seen, (QList<int>{300, 250, 200, 150, 125, 100, 100}));
  pressZoomKey(in, inModifiers);
  pressZoomKey(in, inModifiers);
  pressZoomKey(Qt::Key_0);
  QCOMPARE(window->zoom(), 100);
  QCOMPARE(window->size(), QSize(789, 539));
}

// The client area, every control's place and size, and every font, twice those at 100 %.
void TestZoom::at200TheWindowIsTwiceAsLarge() {
  QHash<QString, std::pair<QRect, int>> at100;
  for (QWidget *control : window->findChildren<QWidget *>())
    if (!control->objectName().isEmpty())
      at100.insert(control->objectName(), {control->geometry(), control->font().pixelSize()});
  zoomTo(200);
  QCOMPARE(window->window(), window.get()); // 1578x1078 fits the screen: no scroll area
  QCOMPARE(window->size(), QSize(1578, 1078));
  QTRY_COMPARE(window->windowHandle()->size(), QSize(1578, 1078));
  QVERIFY(window->screen()->availableGeometry().contains(window->frameGeometry()));
  for (auto control = at100.cbegin(); control != at100.cend(); ++control) {
    QWidget *zoomed = window->control(control.key());
    const auto [place, pixelSize] = control.value();
    // a line of one pixel becomes a stroke of two, so it too doubles
    QCOMPARE(zoomed->geometry(), QRect(place.topLeft() * 2, place.size() * 2));
    QCOMPARE(zoomed->font().pixelSize(), pixelSize * 2);
  }
  pressZoomKey(Qt::Key_0);
  QCOMPARE(window->size(), QSize(789, 539));
  QTRY_COMPARE(window->windowHandle()->size(), QSize(789, 539));
}

// The figure at 200 %: the outline two pixels wide, the base two rows of red and the height two
// columns of blue, on the outline's last rows and columns, as at 100 % with each pixel doubled.
void TestZoom::at200TheFigureIsDrawnAtItsSize() {
  zoomTo(200);
  const QImage image = window->grab().toImage();
  QCOMPARE(image.size(), QSize(1578, 1078));
  const QColor text = window->palette().color(QPalette::Text);
  const QColor red(255, 0, 0), blue(0, 0, 255), white(255, 255, 255);
  for (int x = 64; x <= 303; ++x)
    for (int y : {288, 289})
      QCOMPARE(image.pixelColor(x, y), text);
  for (int y = 288; y <= 431; ++y)
    for (int x : {64, 65})
      QCOMPARE(image.pixelColor(x, y), text);
  for (int x = 64; x <= 305; ++x)
    for (int y : {432, 433})
      QCOMPARE(image.pixelColor(x, y), red);
  for (int y = 290; y <= 431; ++y)
    for (int x : {304, 305})
      QCOMPARE(image.pixelColor(x, y), blue);
  for (const QPoint inside : {QPoint(306, 360), QPoint(200, 434), QPoint(63, 360), QPoint(66, 291), QPoint(303, 431)})
    QCOMPARE(image.pixelColor(inside), white);
}

// The text is set again at the new size, not an enlarged picture: the title's ink is about twice
// as wide and high, and differs from the 100 % drawing with each pixel doubled.
void TestZoom::at200TheTextIsDrawnAtItsSize() {
  QWidget *title = window->control(u"Label1");
  const QImage small = title->grab().toImage();
  zoomTo(200);
  const QImage large = title->grab().toImage();
  QCOMPARE(large.size(), small.size() * 2);
  const QRect smallInk = ink(small);
  const QRect largeInk = ink(large);
  QVERIFY2(std::abs(largeInk.width() - 2 * smallInk.width()) <= 6 &&
               std::abs(largeInk.height() - 2 * smallInk.height()) <= 4,
           qPrintable(QStringLiteral("%1x%2 at 100 %, %3x%4 at 200 %")
                          .arg(smallInk.width())
                          .arg(smallInk.height())
                          .arg(largeInk.width())
                          .arg(largeInk.height())));
  QVERIFY(large.convertToFormat(QImage::Format_RGB32) !=
          small.scaled(small.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation)
              .convertToFormat(QImage::Format_RGB32));
  QCOMPARE(title->font().pixelSize(), 48);
}

// The classic frames and the option's circle, drawn in whole pixels, are drawn twice as wide and
// large at 200 %: the dark rows of a box's sunken top edge and of a button's raised bottom edge,
// the circle's ink.
void TestZoom::at200TheClassicLookIsDrawnAtItsSize() {
  const auto edgeRows = [](QWidget *control, bool fromBottom) {
    const QImage image = control->grab().toImage();
    int rows = 0;
    const auto row = [&] { return fromBottom ? image.height() - 1 - rows : rows; };
    while (rows < image.height() && qGray(image.pixel(image.width() / 2, row())) < 160)
      ++rows;
    return rows;
  };
  QWidget *box = &window->Text(6);
  QWidget *button = &window->Command2();
  QWidget *option = &window->Option(1);
  const int boxEdge = edgeRows(box, false);
  const int buttonEdge = edgeRows(button, true);
  const QRect circle = ink(option->grab().toImage());
  QVERIFY(boxEdge >= 1 && buttonEdge >= 1 && circle.width() >= 8);
  zoomTo(200);
  QCOMPARE(edgeRows(box, false), 2 * boxEdge);
  QCOMPARE(edgeRows(button, true), 2 * buttonEdge);
  const QRect large = ink(option->grab().toImage());
  QVERIFY2(std::abs(large.width() - 2 * circle.width()) <= 1 && std::abs(large.height() - 2 * circle.height()) <= 1,
           qPrintable(QStringLiteral("%1 at 100 %, %2 at 200 %").arg(circle.width()).arg(large.width())));
}

// At every step the captions keep to their boxes, on one line, and the instruction wraps inside
// its own.
void TestZoom::captionsFitAtEveryStep() {
  for (int step : ui::Form1::ZoomSteps) {
    window->setZoom(step);
    for (const char *name : {"Label1", "Label2(0)", "Label3(1)", "Label4(2)", "Label5(3)", "Label6(4)", "Label8",
                             "Label13", "Label3(0)", "Label2(1)"}) {
      const QLabel *label = &window->resolve<QLabel>(QString::fromLatin1(name));
      const QFontMetrics metrics(label->font());
      QVERIFY2(metrics.horizontalAdvance(label->text()) <= label->width(),
               qPrintable(QStringLiteral("%1 at %2 %").arg(QLatin1String(name)).arg(step)));
    }
    const QLabel *instruction = &window->resolve<QLabel>(u"Label7");
    const QFontMetrics metrics(instruction->font());
    const QRect wrapped =
        metrics.boundingRect(QRect(0, 0, instruction->width(), 100000), Qt::TextWordWrap, instruction->text());
    QVERIFY2(wrapped.height() <= instruction->height(), qPrintable(QStringLiteral("Label7 at %1 %").arg(step)));
  }
}

// At 400 % (3156x2156) the window is a scroll area on the screen, with both scroll bars; Ctrl+0
// brings the form back to 789x539, shown whole in it without scroll bars.
void TestZoom::at400TheWindowScrolls() {
  zoomTo(400);
  QVERIFY(scroller());
  QCOMPARE(scroller()->widget(), window.get());
  QCOMPARE(window->size(), QSize(3156, 2156));
  QTRY_VERIFY(scroller()->isVisible());
  const QRect available = window->screen()->availableGeometry();
  const auto where = [&] {
    const QRect frame = scroller()->frameGeometry();
    return QStringLiteral("frame %1,%2 %3x%4 on %5,%6 %7x%8")
        .arg(frame.x())
        .arg(frame.y())
        .arg(frame.width())
        .arg(frame.height())
        .arg(available.x())
        .arg(available.y())
        .arg(available.width())
        .arg(available.height());
  };
  QTRY_VERIFY2(available.contains(scroller()->frameGeometry()), qPrintable(where()));
  QVERIFY(scroller()->verticalScrollBar()->isVisible());
  QVERIFY(scroller()->horizontalScrollBar()->isVisible());
  QCOMPARE(scroller()->verticalScrollBar()->maximum(), 2156 - scroller()->viewport()->height());
  QCOMPARE(scroller()->windowTitle(), window->windowTitle());
  pressZoomKey(Qt::Key_0);
  QCOMPARE(window->size(), QSize(789, 539));
  QTRY_COMPARE(scroller()->viewport()->size(), QSize(789, 539));
  QVERIFY(!scroller()->verticalScrollBar()->isVisible());
  QVERIFY(!scroller()->horizontalScrollBar()->isVisible());
}

// The focus, the text, the caret and the selection are those from before, whether the window
// only grows or goes into a scroll area; what has the focus is in view.
void TestZoom::focusTextAndSelectionStay() {
  window->Option(1).click();
  fixture::type(&window->Text(2), QStringLiteral("3"));
  fixture::type(&window->Text(4), QStringLiteral("12345"));
  QTest::keyClick(&window->Text(4), Qt::Key_Left);
  QTest::keyClick(&window->Text(4), Qt::Key_Left, Qt::ShiftModifier);
  QTest::keyClick(&window->Text(4), Qt::Key_Left, Qt::ShiftModifier);
  const QStringList texts = fixture::boxTexts(*window);
  for (const int step : {200, 400, 100}) {
    if (step == 100)
      pressZoomKey(Qt::Key_0);
    else
      while (window->zoom() < step)
        pressZoomKey(Qt::Key_Plus);
    QApplication::processEvents();
    const QString at = QStringLiteral("at %1 %").arg(step);
    QVERIFY2(QApplication::focusWidget() == &window->Text(4), qPrintable(at));
    QCOMPARE(window->Text(4).selectedText(), u"34");
    QCOMPARE(window->Text(4).cursorPosition(), 2);
    QCOMPARE(fixture::boxTexts(*window), texts);
    if (scroller()) {
      const QRect shown(window->Text(4).mapTo(scroller()->viewport(), QPoint(0, 0)), window->Text(4).size());
      QVERIFY2(scroller()->viewport()->rect().contains(shown), qPrintable(at));
    }
  }
  // Typing goes on where it was: the selection replaced.
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("9"));
  QCOMPARE(window->Text(4).text(), u"1295");
}

// Ctrl and the wheel, a step a notch, over any control; the wheel alone does not zoom.
void TestZoom::controlWheelZooms() {
  const auto turn = [this](int notches, Qt::KeyboardModifiers modifiers) {
    const QPoint at = window->rect().center();
    QWheelEvent wheel(at, window->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(window.get(), &wheel);
  };
  turn(1, Qt::ControlModifier);
  QCOMPARE(window->zoom(), 125);
  turn(2, Qt::ControlModifier);
  QCOMPARE(window->zoom(), 200);
  turn(-1, Qt::ControlModifier);
  QCOMPARE(window->zoom(), 150);
  turn(1, Qt::NoModifier);
  QCOMPARE(window->zoom(), 150);
  turn(-5, Qt::ControlModifier);
  QCOMPARE(window->zoom(), 100);
}

// Names, descriptions and roles of every control as at 100 %, at 200 % and in the scroll area.
void TestZoom::readerHearsTheSame() {
  const QStringList before = readerView(*window);
  QVERIFY(before.size() >= 43);
  for (const int step : {200, 400, 100}) {
    window->setZoom(step);
    QCOMPARE(readerView(*window), before);
  }
}

AP_GUI_TEST_MAIN(TestZoom)
#include "tst_zoom.moc"
