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
#include <QTimer>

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
int runTests(int argc, char *argv[], runtime::ProjectDescription project = ui::projectDescription()) {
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

// What a message box showed, and what the window showed while it was open.
struct SeenMessage {
  bool shown = false;
  QString title;
  QString text;
  bool hadIcon = false;
  bool okHadIcon = false;
  int buttons = 0;
  Qt::WindowFlags flags;
  int width = 0;
  QFont font;
};

// Arms an answer for the next modal message box: when it is open, whileOpen runs, then OK is
// clicked, or the key given is pressed on the box. The result is filled in by the time the action
// that opened it has returned.
inline std::shared_ptr<SeenMessage> answerNextMessage(std::function<void()> whileOpen = {},
                                                      std::optional<Qt::Key> key = {}) {
  auto seen = std::make_shared<SeenMessage>();
  auto poll = std::make_shared<std::function<void()>>();
  auto polls = std::make_shared<int>(0);
  *poll = [seen, poll, polls, whileOpen, key] {
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) {
      constexpr int GiveUpAfter = 2000; // 10 s: no box is coming
      if (++*polls < GiveUpAfter)
        QTimer::singleShot(5, *poll);
      else
        *poll = nullptr;
      return;
    }
    seen->shown = true;
    seen->title = box->windowTitle();
    seen->text = box->text();
    seen->hadIcon = box->icon() != QMessageBox::NoIcon;
    seen->okHadIcon = box->button(QMessageBox::Ok) && !box->button(QMessageBox::Ok)->icon().isNull();
    seen->buttons = int(box->buttons().size());
    seen->flags = box->windowFlags();
    seen->width = box->width();
    seen->font = box->font();
    if (whileOpen)
      whileOpen();
    if (key)
      QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, *key);
    else
      QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    *poll = nullptr; // breaks the cycle
  };
  QTimer::singleShot(0, *poll);
  return seen;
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
