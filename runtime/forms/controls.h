// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "colours.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWidget>

// The control types of the forms runtime, each with its type's defaults built in.
namespace runtime {

// A caption that starts at the top-left corner of its box and wraps at word boundaries; an
// opaque background; never takes the focus.
class Label : public QLabel {
  Q_OBJECT
public:
  explicit Label(QWidget *parent);

protected:
  void paintEvent(QPaintEvent *event) override;
};

// A single-line, editable box with a sunken frame; a long text scrolls within the box. It holds
// at most MaxLength UTF-16 units and no control character: of a text that comes in (typed, pasted,
// dropped, committed, written) a line break or a tab ends the line (the first line, or the first
// cell of a copied table, is kept), any other control character (NUL, escape, delete...) is
// dropped, and a character cut in two at the limit is left out whole. Its text is always
// left-aligned, right-to-left text too.
//
// Its undo history holds the edits since the last write of the program while they change at most
// UndoLimit characters in all: ordinary typing can be undone. QLineEdit keeps one step per
// character changed and frees none until its text is set, so an edit that takes the history past
// the limit (a long paste, or a long text replaced) clears it, itself included.
//
// A box too narrow for its text shows the whole text in a tooltip when the pointer rests on it,
// or a finger holds it pressed; a box whose text fits shows none. The box itself, its tooltip
// property and what assistive technology reads of it stay as they are.
class TextBox : public QLineEdit {
  Q_OBJECT
public:
  static constexpr int MaxLength = 32767;
  static constexpr int UndoLimit = 4096;

  explicit TextBox(QWidget *parent);

  // A write of the program: the whole text replaced, shown from its first character with the
  // caret at the start.
  void showText(const QString &text);

  // A user's edit: the characters from start to end replaced by the text, as if they were
  // selected and the text typed or pasted (the rules above, the undo history's); the caret ends
  // after what went in. Refused, changing nothing, where the user could not make it: a read-only
  // or disabled box, a range outside the text or one that cuts a character in two.
  bool replaceAsTyped(int start, int end, const QString &text);

  // Where the caret is, and the selection, if any, with the caret at one of its ends.
  struct Caret {
    int cursor = 0;
    int selectionStart = -1; // none
    int selectionLength = 0;
  };
  Caret caret() const;
  void setCaret(const Caret &caret);

  // Whether the whole text fits the box, so that it shows without scrolling.
  bool textFits() const;

protected:
  bool event(QEvent *event) override;
  // Pastes (Ctrl+V, Shift+Insert, the middle button, the context menu) go in as QLineEdit's do,
  // but ask the clipboard's owner what it holds once, not once for each kind of text (Qt 6.4 on
  // X11: three 5 s waits on an owner that does not answer, one now); a text longer than
  // UndoLimit, pasted or committed by an input method, goes in as the program's writes do,
  // outside the history, whose allocation Qt 6.4's line edit never gives back.
  void keyPressEvent(QKeyEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void contextMenuEvent(QContextMenuEvent *event) override;
  void inputMethodEvent(QInputMethodEvent *event) override;
  // A box the focus leaves shows its text from the first character, as a program's write does,
  // so that a typed 12,5 does not read as 2,5; the text and its undo are kept. Not when a context
  // menu or another window takes the focus: editing goes on where the caret was.
  void focusOutEvent(QFocusEvent *event) override;

private:
  template <class ToolkitPaste> void pasteFrom(QClipboard::Mode mode, ToolkitPaste toolkitPaste);
  void insertTyped(const QString &inserted);
  void insertLong(const QString &inserted);
  void countEdit(const QString &edited);
  void showWholeText(QPoint at);

  qsizetype knownSize_ = 0;      // the length of the text before the edit being told
  qsizetype selected_ = 0;       // the length of the selection before it
  qsizetype undoCharacters_ = 0; // the characters that the history's steps change
  QTimer longPress_;             // runs while a finger holds the box pressed
  QPoint pressedAt_;
};

// An option button without a caption. The whole box is clickable, not only the indicator, and
// a click on the option that is already selected raises the click again. The option buttons of
// one window form one exclusive group: the arrow keys move to the previous (Up, Left) or next
// (Down, Right) option in tab order, wrapping at the ends, and select and click it.
class OptionButton : public QRadioButton {
  Q_OBJECT
public:
  explicit OptionButton(QWidget *parent);

protected:
  bool hitButton(const QPoint &pos) const override;
  void keyPressEvent(QKeyEvent *event) override;
};

// A standard push button that is neither the window's default nor its cancel button: Enter and
// Esc in another control do nothing. Space, Enter and keypad Enter press it when it has the focus.
class CommandButton : public QPushButton {
  Q_OBJECT
public:
  explicit CommandButton(QWidget *parent);

protected:
  void keyPressEvent(QKeyEvent *event) override;
};

// A rectangle outline one pixel wide (or as many as a zoom makes of one) on the box's outermost
// pixels, transparent inside and to the mouse.
class Shape : public QWidget {
  Q_OBJECT
public:
  explicit Shape(QWidget *parent);
  void setBorderColour(Colour colour);
  void setBorderWidth(int pixels);

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  Colour border_ = WindowText;
  int borderWidth_ = 1;
};

// A solid line one pixel wide (or a stroke of a zoom's width) from (x1, y1) to (x2, y2), both end
// points included, the stroke going right of and below them; transparent to the mouse. Only
// horizontal and vertical lines occur in a layout.
class Line : public QWidget {
  Q_OBJECT
public:
  explicit Line(QWidget *parent);
  void setEnds(QPoint from, QPoint to, int stroke = 1);
  void setLineColour(Colour colour);

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  Colour colour_ = WindowText;
};

} // namespace runtime
