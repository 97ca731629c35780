// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The real window for GUI tests: the application made and Form1 shown as the program does it,
// and the ways a person uses it: clicks, typed keys, and an answer to the message box.
#include "controls.h"
#include "form1.h"
#include "project.h"
#include "startup.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace fixture {

// A freshly started window, shown and exposed, with the focus where the start-up puts it.
inline std::unique_ptr<ui::Form1> startWindow() {
  runtime::Application *application = runtime::Application::instance();
  if (!application)
    qFatal("the application is not the program's: start the tests with AP_GUI_TEST_MAIN");
  std::unique_ptr<ui::Form1> window = application->showStartupForm<ui::Form1>();
  window->activateWindow();
  if (!QTest::qWaitForWindowActive(window.get()))
    qFatal("the window did not become active");
  return window;
}

// Runs the tests of a GUI test program in the application made as the program makes it.
template <class Tests>
int runTests(int argc, char *argv[], runtime::ProjectDescription project = app::projectDescription()) {
  runtime::Application application(argc, argv, std::move(project));
  Tests tests;
  return QTest::qExec(&tests, argc, argv);
}

// Where the text of box TextN stands in boxTexts().
constexpr qsizetype box(int number) { return number - 1; }

// The texts of Text1 .. Text22, in that order.
inline QStringList boxTexts(const ui::Form1 &window) {
  QStringList texts;
  for (int number = 1; number <= ui::Form1::BoxCount; ++number)
    texts << window.Text(number).text();
  return texts;
}

// A left click at a point of the widget, by default its centre.
inline void click(QWidget *widget, std::optional<QPoint> at = {}) {
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at.value_or(widget->rect().center()));
}

// Enters a text where the box's cursor is: short plain ASCII as key presses, anything else as an
// input method commits it (key presses carry only Latin-1).
inline void enterText(QWidget *box, const QString &text) {
  const bool plainAscii = text.size() < 64 && std::all_of(text.begin(), text.end(), [](QChar c) {
                            return c.unicode() >= 0x20 && c.unicode() <= 0x7E;
                          });
  if (plainAscii) {
    QTest::keyClicks(box, text);
  } else {
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(box, &commit);
  }
}

// Replaces the text of a box as a user does: click into it, select all, delete, type.
inline void type(QWidget *box, const QString &text) {
  click(box);
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(box, Qt::Key_Delete);
  enterText(box, text);
}

// Answers every message box shown while it lives: once the box is open, whileOpen runs, then OK
// is clicked, or the key given is pressed on the box. What the last box showed is kept, and the
// boxes are counted.
class MessageAnswerer : public QObject {
public:
  explicit MessageAnswerer(std::function<void()> whileOpen = {}, std::optional<Qt::Key> key = {})
      : whileOpen_(std::move(whileOpen)), key_(key) {
    qApp->installEventFilter(this);
  }
  ~MessageAnswerer() override { qApp->removeEventFilter(this); }

  int answered = 0;
  bool shown = false;
  QString title;
  QString text;
  bool hadIcon = false;
  bool okHadIcon = false;
  int buttons = 0;
  Qt::WindowFlags flags;
  int width = 0;
  QFont font;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::Show)
      if (auto *box = qobject_cast<QMessageBox *>(watched))
        QMetaObject::invokeMethod(
            this, [this, box] { answer(box); }, Qt::QueuedConnection);
    return false;
  }

private:
  void answer(QMessageBox *box) {
    ++answered;
    shown = true;
    title = box->windowTitle();
    text = box->text();
    hadIcon = box->icon() != QMessageBox::NoIcon;
    okHadIcon = box->button(QMessageBox::Ok) && !box->button(QMessageBox::Ok)->icon().isNull();
    buttons = int(box->buttons().size());
    flags = box->windowFlags();
    width = box->width();
    font = box->font();
    if (whileOpen_)
      whileOpen_();
    if (key_)
      QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, *key_);
    else
      QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
  }

  std::function<void()> whileOpen_;
  std::optional<Qt::Key> key_;
};

// An answer for the message box that the next action opens, kept while the result lives.
inline std::unique_ptr<MessageAnswerer> answerNextMessage(std::function<void()> whileOpen = {},
                                                          std::optional<Qt::Key> key = {}) {
  return std::make_unique<MessageAnswerer>(std::move(whileOpen), key);
}

// The part of a box's rendering that shows the first two characters of its text: the box as it
// is drawn now is compared, up to the end of those two characters, with the box drawn holding
// them alone. Leaves the box holding the two characters.
inline bool showsItsStart(runtime::TextBox &box) {
  const QString start = box.text().left(2);
  const QImage shown = box.grab().toImage();
  box.setText(start); // fits the box, so it is drawn from its start
  const int end = box.inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
  const QImage reference = box.grab().toImage();
  return end > 4 && shown.copy(0, 0, end, shown.height()) == reference.copy(0, 0, end, reference.height());
}

} // namespace fixture

// The main of a GUI test program, in place of QTEST_MAIN.
#define AP_GUI_TEST_MAIN(Tests)                                                                                        \
  int main(int argc, char *argv[]) { return fixture::runTests<Tests>(argc, argv); }
