// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QLabel>
#include <QString>

// The text of a box as assistive technology reads it.
namespace runtime {

class TextBox;

// The item of a one-line text at an offset, before it or after it, as QAccessibleTextInterface
// asks for it: its text and where it starts and ends. An offset of -1 stands for the length and
// -2 for the cursor (given as cursor). At the end of a non-empty text, the character is the empty
// one there and the word, sentence and line are the last ones. An offset outside the text gives
// the empty text at -1, -1; an item that does not exist (before the first, after the last) gives
// the empty text at the offset asked.
struct TextItem {
  QString text;
  int start = -1;
  int end = -1;
};
enum class TextItemPlace { Before, At, After };
TextItem textItem(const QString &text, int offset, int cursor, QAccessible::TextBoundaryType boundary,
                  TextItemPlace place);

// A text that can be read but not selected, given a caret or pointed into (a label, the words of
// an announcement), over a text interface Base that gives its text.
template <class Base> class ReadOnlyText : public Base {
public:
  void selection(int, int *start, int *end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint &) const override { return -1; }
  void scrollToSubstring(int, int) override {}
};

// The accessible interface of a box: an editable text whose whole text is one run of attributes
// in Italian, whose items are found by textItem, and whose name ends with the operator it holds
// in words ("Riga 1, AREA, operazione, per").
QAccessibleInterface *makeTextBoxAccessible(TextBox *box);

// A label's accessible interface: its caption as a text that can be read, one run in Italian.
QAccessibleInterface *makeLabelAccessible(QLabel *label);

// The words for a box that holds only operators and brackets ("*(": "per parentesi aperta"); the
// empty text for anything else.
QString operatorWords(const QString &text);

} // namespace runtime
