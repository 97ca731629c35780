// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessible_text.h"

#include "accessible_names.h"
#include "qt_text.h"

#include "controls.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <vector>

namespace runtime {

namespace {

// Where the items of a text start and end, 0 and the length included, in increasing order. A box
// holds one line, so a line and a paragraph are the whole text. Qt 6.4's own answer
// (QAccessibleTextInterface::textAtOffset) loops for ever on a word at the end of a text, where
// QTextBoundaryFinder::toNextBoundary keeps answering -1: the boundaries are found here once, in
// one pass that always ends.
std::vector<int> itemBounds(const QString &text, QAccessible::TextBoundaryType boundary) {
  const int length = int(text.size());
  std::vector<int> bounds{0};
  QTextBoundaryFinder::BoundaryType type = QTextBoundaryFinder::Grapheme;
  switch (boundary) {
  case QAccessible::CharBoundary:
    break;
  case QAccessible::WordBoundary:
    type = QTextBoundaryFinder::Word;
    break;
  case QAccessible::SentenceBoundary:
    type = QTextBoundaryFinder::Sentence;
    break;
  default: // lines, paragraphs, no boundary: the whole text
    if (length > 0)
      bounds.push_back(length);
    return bounds;
  }
  QTextBoundaryFinder finder(type, text);
  // A word ends where a word starts or ends; between two marks that are no words ("*(") none does.
  const auto counts = [&] {
    return type != QTextBoundaryFinder::Word ||
           (finder.boundaryReasons() & (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem));
  };
  for (int position = finder.toNextBoundary(); position > bounds.back() && position < length;
       position = finder.toNextBoundary())
    if (counts())
      bounds.push_back(position);
  if (length > 0)
    bounds.push_back(length);
  return bounds;
}

TextItem itemBetween(const QString &text, int start, int end) { return {text.mid(start, end - start), start, end}; }

// What the boxes and the labels share: a text's items (found by textItem) and one run of
// attributes over the whole text, in the control's language.
class ItalianText : public QAccessibleTextInterface {
public:
  QString text(int start, int end) const override {
    return start <= end ? content().mid(start, end - start) : QString();
  }
  int characterCount() const override { return int(content().size()); }
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int *start, int *end) const override {
    return item(offset, boundary, TextItemPlace::Before, start, end);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int *start, int *end) const override {
    return item(offset, boundary, TextItemPlace::After, start, end);
  }
  QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int *start, int *end) const override {
    return item(offset, boundary, TextItemPlace::At, start, end);
  }
  QString attributes(int offset, int *start, int *end) const override {
    const int length = characterCount();
    offset = offset == -1 ? length : offset == -2 ? cursorPosition() : offset;
    if (offset < 0 || offset > length) {
      *start = *end = -1;
      return {};
    }
    *start = 0;
    *end = length;
    return QStringLiteral("language:%1;").arg(control()->locale().bcp47Name());
  }

protected:
  virtual QString content() const = 0;
  virtual const QWidget *control() const = 0;

private:
  QString item(int offset, QAccessible::TextBoundaryType boundary, TextItemPlace place, int *start, int *end) const {
    const TextItem found = textItem(content(), offset, cursorPosition(), boundary, place);
    *start = found.start;
    *end = found.end;
    return found.text;
  }
};

// The select-all that a box makes as the focus enters it by Tab is not told as a selection: Qt
// tells it before the focus, so Orca said the text twice (as selected, then with the focus) and
// "unselected" as the focus left. A selection the user makes afterwards is told.
class EntrySelection : public QObject {
public:
  explicit EntrySelection(TextBox *box) : QObject(box) {
    box->installEventFilter(this);
    connect(box, &QLineEdit::selectionChanged, this, [this, box] {
      hidden_ = entering_ && box->hasSelectedText() && box->selectedText().size() == box->text().size();
      entering_ = false;
    });
  }
  bool hidden() const { return hidden_; }

  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() == QEvent::FocusIn)
      entering_ = true;
    else if (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress ||
             event->type() == QEvent::FocusOut)
      entering_ = false;
    return false;
  }

private:
  bool entering_ = false;
  bool hidden_ = false;
};

// A box as an editable text (what Qt gives a QLineEdit, with the items found by textItem and one
// run of attributes over the whole text), named with the operator it holds in words.
class TextBoxAccessible : public QAccessibleWidget, public ItalianText, public QAccessibleEditableTextInterface {
public:
  explicit TextBoxAccessible(TextBox *box)
      : QAccessibleWidget(box, QAccessible::EditableText), entrySelection_(new EntrySelection(box)) {}

  void *interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface)
      return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::EditableTextInterface)
      return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value)
      return box()->text();
    QString said = QAccessibleWidget::text(t);
    if (t == QAccessible::Name)
      if (const QString words = operatorWords(box()->text()); !words.isEmpty() && !said.endsWith(words))
        said += (said.isEmpty() ? QString() : QStringLiteral(", ")) + words;
    return said;
  }
  void setText(QAccessible::Text t, const QString &text) override {
    if (t == QAccessible::Value)
      box()->setText(text);
    else
      QAccessibleWidget::setText(t, text);
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !box()->isReadOnly();
    state.readOnly = box()->isReadOnly();
    state.selectableText = true;
    return state;
  }
  // A box's text feeds the names of the boxes of its row; that is no control a listener can use.
  QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
    auto all = QAccessibleWidget::relations(match);
    all.removeIf(
        [](const auto &relation) { return relation.second & (QAccessible::Controller | QAccessible::Controlled); });
    return all;
  }

  // QAccessibleTextInterface
  void selection(int index, int *start, int *end) const override {
    *start = *end = 0;
    if (index == 0 && selectionCount() == 1) {
      *start = box()->selectionStart();
      *end = box()->selectionEnd();
    }
  }
  int selectionCount() const override {
    return box()->hasSelectedText() && !(entrySelection_ && entrySelection_->hidden()) ? 1 : 0;
  }
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int index) override {
    if (index == 0)
      box()->deselect();
  }
  void setSelection(int index, int start, int end) override {
    if (index == 0)
      box()->setSelection(start, end - start);
  }
  int cursorPosition() const override { return box()->cursorPosition(); }
  void setCursorPosition(int position) override { box()->setCursorPosition(position); }
  // The caret's rectangle is the one place of the text that QLineEdit tells; a character stands
  // as far from it as the text between them is wide.
  QRect characterRect(int offset) const override {
    const QString text = box()->text();
    if (offset < 0 || offset >= text.size())
      return {};
    const QFontMetrics metrics(box()->font());
    const QRect caret = box()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int x = caret.x() + metrics.horizontalAdvance(text.left(offset)) -
                  metrics.horizontalAdvance(text.left(box()->cursorPosition()));
    const QRect rect(x, caret.y(), metrics.horizontalAdvance(text.mid(offset, 1)), caret.height());
    return rect.translated(box()->mapToGlobal(QPoint(0, 0)));
  }
  int offsetAtPoint(const QPoint &point) const override { return box()->cursorPositionAt(box()->mapFromGlobal(point)); }
  void scrollToSubstring(int start, int end) override {
    box()->setCursorPosition(end);
    box()->setCursorPosition(start);
  }
  // QAccessibleEditableTextInterface: a reader's edits, as if typed
  void deleteText(int start, int end) override { box()->setText(box()->text().remove(start, end - start)); }
  void insertText(int offset, const QString &text) override { box()->setText(box()->text().insert(offset, text)); }
  void replaceText(int start, int end, const QString &text) override {
    box()->setText(box()->text().replace(start, end - start, text));
  }

private:
  QString content() const override { return box()->text(); }
  const QWidget *control() const override { return widget(); }
  TextBox *box() const { return static_cast<TextBox *>(widget()); }
  QPointer<EntrySelection> entrySelection_;
};

// A label as a text that can be read but not changed or selected: its caption, in its language
// (Qt 6.4 gives a label no text at all, so a reader could not tell its language).
class LabelAccessible : public QAccessibleWidget, public ItalianText {
public:
  explicit LabelAccessible(QLabel *label) : QAccessibleWidget(label, QAccessible::StaticText) {}

  void *interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface)
      return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QString text(QAccessible::Text t) const override {
    QString said = QAccessibleWidget::text(t);
    if (t == QAccessible::Name && said.isEmpty())
      said = label()->text();
    return said;
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    return state;
  }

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

private:
  QString content() const override { return label()->text(); }
  const QWidget *control() const override { return widget(); }
  QLabel *label() const { return static_cast<QLabel *>(widget()); }
};

} // namespace

TextItem textItem(const QString &text, int offset, int cursor, QAccessible::TextBoundaryType boundary,
                  TextItemPlace place) {
  const int length = int(text.size());
  if (offset == -1)
    offset = length;
  else if (offset == -2)
    offset = cursor;
  if (offset < 0 || offset > length)
    return {};
  const TextItem none{QString(), offset, offset};
  if (length == 0)
    return none;
  const std::vector<int> bounds = itemBounds(text, boundary);
  // The item at the offset; at the end of the text the last one, but for a character.
  TextItem at{QString(), length, length};
  if (boundary != QAccessible::CharBoundary || offset < length) {
    const auto after = std::upper_bound(bounds.begin(), bounds.end(), std::min(offset, length - 1));
    at = itemBetween(text, *(after - 1), *after);
  }
  switch (place) {
  case TextItemPlace::At:
    return at;
  case TextItemPlace::Before: {
    if (at.start == 0)
      return none;
    const auto from = std::lower_bound(bounds.begin(), bounds.end(), at.start);
    return itemBetween(text, *(from - 1), at.start);
  }
  case TextItemPlace::After: {
    if (at.end >= length)
      return none;
    const auto to = std::upper_bound(bounds.begin(), bounds.end(), at.end);
    return itemBetween(text, at.end, *to);
  }
  }
  return none;
}

QAccessibleInterface *makeLabelAccessible(QLabel *label) { return new LabelAccessible(label); }

QString operatorWords(const QString &text) { return core::toQString(core::OperatorWords(core::coreView(text))); }

QAccessibleInterface *makeTextBoxAccessible(TextBox *box) {
  // The name ends with the operator's words, so it changes with the text.
  QObject::connect(box, &QLineEdit::textChanged, box, [box, words = operatorWords(box->text())]() mutable {
    if (QString now = operatorWords(box->text()); now != words) {
      words = std::move(now);
      QAccessibleEvent changed(box, QAccessible::NameChanged);
      QAccessible::updateAccessibility(&changed);
    }
  });
  return new TextBoxAccessible(box);
}

} // namespace runtime
