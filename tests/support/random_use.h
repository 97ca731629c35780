// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Random use of the real window, as a person might use it: clicks anywhere on its controls, on
// the option buttons, AZZERA and CALCOLA; typed texts of every kind (digits, both separators,
// signs, exponents, letters, non-Latin and combining characters, now and then a text longer than a
// box holds);
// Tab, Shift+Tab, Space, Enter, Esc and the arrows. Every message box is answered. After each
// action the boxes are checked against what that action must do; in particular after every
// CALCOLA the boxes must show what the independent reckoning of oracle.h (not the solver under
// test) gives for the four texts as they were just before the click.
#include "gui_fixture.h"
#include "oracle.h"
#include "rectangle_solver.h"

#include <QAbstractButton>

#include <array>
#include <random>

namespace fixture {

class RandomUse {
public:
  RandomUse(ui::Form1 &window, quint64 seed) : window_(window), random_(seed) {
    QAbstractButton *const buttons[] = {&window.Command1(), &window.Command2(), &window.Option(1), &window.Option(2),
                                        &window.Option(3),  &window.Option(4),  &window.Option(5)};
    for (int i = 0; i < 7; ++i)
      QObject::connect(buttons[i], &QAbstractButton::clicked, &window_, [this, i] { ++clicks_[i]; });
    for (QWidget *child : window_.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
      controls_.push_back(child);
  }

  // Performs one action and checks what it did; returns what went wrong, or an empty text.
  QString step() {
    const QStringList before = boxTexts(window_);
    clicks_.fill(0);
    const int messagesBefore = answerer_.answered;
    typedInto_ = 0;
    act();
    return check(before, answerer_.answered - messagesBefore);
  }

  const QString &lastAction() const { return action_; }
  int messagesAnswered() const { return answerer_.answered; }

private:
  enum Button { Azzera, Calcola, FirstOption };

  int pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random_); }

  QString randomText() {
    static const QStringList pieces = {
        "0",  "1",          "2",  "3",      "4",      "5",      "6",      "7",      "8",          "9",     "10",
        "25", ",",          ".",  "+",      "-",      "e",      "E",      "e-",     "E+",         " ",     "a",
        "x",  "Base (b) =", "cm", "\u03C0", "\u0436", "\u4E2D", "\u0301", "\u0663", "\U0001F600", "\u00A0"};
    QString text;
    for (int n = pick(8); n > 0; --n)
      text += pieces[pick(int(pieces.size()))];
    return text;
  }

  // A click at a random point of a random control, delivered to whatever lies under it there.
  void clickSomewhere(QWidget *control) {
    const QRect area = control->geometry();
    const QPoint at(area.left() + pick(area.width()), area.top() + pick(area.height()));
    QWidget *target = window_.childAt(at);
    if (!target)
      target = &window_;
    action_ = QStringLiteral("click at (%1, %2) on %3").arg(at.x()).arg(at.y()).arg(target->objectName());
    click(target, target->mapFrom(&window_, at));
  }

  void typeInto(int number) {
    runtime::TextBox &box = window_.Text(number);
    const bool replace = pick(2) == 0;
    const bool huge = pick(500) == 0;
    // Now and then a text beyond what a box holds, which is cut at the limit.
    QString text =
        huge ? QString(runtime::TextBox::MaxLength + 1000, u'9').replace(1, 1, QStringLiteral(",")) : randomText();
    action_ = QStringLiteral("type %1 characters into Text%2 (%3)")
                  .arg(text.size())
                  .arg(number)
                  .arg(replace ? u"replacing" : u"appending");
    expectedTyped_ = (replace ? text : box.text() + text).left(runtime::TextBox::MaxLength);
    if (replace) {
      type(&box, text);
    } else {
      click(&box);
      QTest::keyClick(&box, Qt::Key_End);
      enterText(&box, text);
    }
    typedInto_ = number;
  }

  void pressKey() {
    static const std::array keys = {Qt::Key_Tab,    Qt::Key_Backtab, Qt::Key_Space, Qt::Key_Return,
                                    Qt::Key_Escape, Qt::Key_Up,      Qt::Key_Down};
    const Qt::Key key = keys[std::size_t(pick(int(keys.size())))];
    QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : &window_;
    action_ = QStringLiteral("key %1 on %2").arg(QKeySequence(key).toString(), focus->objectName());
    // In a box, Space types a blank over the selection or at the cursor; the other keys type nothing.
    if (auto *box = qobject_cast<runtime::TextBox *>(focus); box && key == Qt::Key_Space) {
      QString text = box->text();
      if (box->hasSelectedText())
        text.replace(box->selectionStart(), box->selectedText().size(), u' ');
      else if (text.size() < runtime::TextBox::MaxLength)
        text.insert(box->cursorPosition(), u' ');
      expectedTyped_ = text;
      for (int number = 1; number <= ui::Form1::BoxCount; ++number)
        if (&window_.Text(number) == box)
          typedInto_ = number;
    }
    QTest::keyClick(focus, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
  }

  void act() {
    const int choice = pick(100);
    if (choice < 25)
      clickSomewhere(&window_.Command2());
    else if (choice < 40)
      clickSomewhere(&window_.Option(1 + pick(5)));
    else if (choice < 45)
      clickSomewhere(&window_.Command1());
    else if (choice < 65)
      typeInto(pick(2) ? 2 : 4);
    else if (choice < 75)
      typeInto(1 + pick(22));
    else if (choice < 88)
      clickSomewhere(controls_[std::size_t(pick(int(controls_.size())))]);
    else
      pressKey();
  }

  QString check(const QStringList &before, int messages) {
    const QStringList after = boxTexts(window_);
    int clicked = -1;
    for (int i = 0; i < 7; ++i)
      if (clicks_[std::size_t(i)]) {
        if (clicked >= 0 || clicks_[std::size_t(i)] > 1)
          return QStringLiteral("more than one click from one action");
        clicked = i;
      }
    QStringList expected = before;
    int expectedMessages = 0;
    if (clicked == Calcola) {
      const oracle::Expected result = oracle::calcola(before[box(1)], before[box(2)], before[box(3)], before[box(4)]);
      if (result.outcome == oracle::Outcome::Solved) {
        for (qsizetype i = 0; i < result.working.size(); ++i)
          expected[box(5) + i] = result.working[i];
      } else if (result.outcome == oracle::Outcome::Rejected) {
        expected[box(22)] = QStringLiteral("Impossibile: valori errati.");
        expectedMessages = 1;
      } else if (result.outcome == oracle::Outcome::Fault) {
        expectedMessages = 1;
      }
    } else if (clicked == Azzera) {
      expected = QStringList(ui::Form1::BoxCount, QString());
    } else if (clicked >= FirstOption) {
      const auto captions =
          solver::RectangleSolver::Captions(solver::AllKnownPairs[std::size_t(clicked - FirstOption)]);
      expected[box(1)] = captions.first.toString();
      expected[box(3)] = captions.second.toString();
    } else if (typedInto_) {
      expected[box(typedInto_)] = expectedTyped_;
    }
    if (messages != expectedMessages)
      return QStringLiteral("%1 message boxes, expected %2").arg(messages).arg(expectedMessages);
    for (int i = 0; i < ui::Form1::BoxCount; ++i)
      if (after[i] != expected[i])
        return QStringLiteral("Text%1 reads \"%2\", expected \"%3\"")
            .arg(i + 1)
            .arg(after[i].left(80), expected[i].left(80));
    return {};
  }

  ui::Form1 &window_;
  std::mt19937_64 random_;
  MessageAnswerer answerer_;
  std::vector<QWidget *> controls_;
  std::array<int, 7> clicks_{};
  int typedInto_ = 0;
  QString expectedTyped_;
  QString action_;
};

} // namespace fixture
