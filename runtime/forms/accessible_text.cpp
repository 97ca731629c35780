// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessible_text.h"

#include "accessible_names.h"
#include "qt_text.h"

#include "controls.h"
#include "message_box.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QTextBoundaryFinder>
#include <QTextLayout>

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
  // A range outside the text is none.
  QString text(int start, int end) const override {
    const QString all = content();
    return 0 <= start && start <= end && end <= all.size() ? all.mid(start, end - start) : QString();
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

// The select-all that a box makes as the focus enters it by Tab is not told as a selection: Qt 6.4
// tells it before the focus, so Orca said the text twice (as selected, then with the focus) and
// "unselected" as the focus left (tst_accessibility's selectionOfTheFocusNotTold). A selection
// the user makes afterwards is told.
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

// Where the characters of a box stand on the screen, from a layout of its text made once per text,
// so that a reader asking for every character's rectangle (AT-SPI's range extents ask for each in
// turn) waits no longer than for one: the edge of every offset is found once, and the place of
// the text in the box once per drawing of the box. Measuring the text before each character costs
// a full box (32,767 characters) minutes, and a one-line layout finds an edge by adding up the
// glyphs before it, which still costs it seconds: the text is laid out in pieces of Piece
// characters (cut between characters), side by side as the box's one line has them. A text of up
// to Piece characters, any value a pupil types, is one piece, its edges those the box draws; a
// longer one may differ by a kerning between two pieces, and in a text of both writing directions
// its runs are ordered piece by piece.
class CharacterPlaces : public QObject {
public:
  explicit CharacterPlaces(TextBox *box) : QObject(box), box_(box), length_(int(box->text().size())) {
    box->installEventFilter(this);
    connect(box, &QLineEdit::textChanged, this, [this](const QString &text) {
      edges_.clear();
      length_ = int(text.size());
      originKnown_ = false;
    });
    connect(box, &QLineEdit::cursorPositionChanged, this, [this] { originKnown_ = false; });
  }

  // The rectangle of the character at the offset, on the screen; none outside the text.
  QRect characterRect(int offset) {
    if (offset < 0 || offset >= length_)
      return {};
    if (edges_.empty() || font_ != box_->font())
      layOut();
    if (!originKnown_) {
      // The caret's rectangle, centred on the caret, is the one place of the text the box tells.
      const QRect caret = box_->inputMethodQuery(Qt::ImCursorRectangle).toRect();
      origin_ = caret.x() + caret.width() / 2 - edges_[std::size_t(box_->cursorPosition())];
      top_ = caret.y();
      height_ = caret.height();
      originKnown_ = true;
    }
    const qreal left = std::min(edges_[std::size_t(offset)], edges_[std::size_t(offset) + 1]);
    const qreal right = std::max(edges_[std::size_t(offset)], edges_[std::size_t(offset) + 1]);
    const QRect rect(qRound(origin_ + left), top_, qRound(right - left), height_);
    return rect.translated(box_->mapToGlobal(QPoint(0, 0)));
  }

  // The text is drawn where the box scrolled it when it was last painted, resized or restyled.
  bool eventFilter(QObject *, QEvent *event) override {
    switch (event->type()) {
    case QEvent::Paint:
    case QEvent::Resize:
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
      originKnown_ = false;
      break;
    default:
      break;
    }
    return false;
  }

private:
  static constexpr int Piece = 64;

  void layOut() {
    const QString text = box_->text();
    font_ = box_->font();
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setTextDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    option.setWrapMode(QTextOption::NoWrap);
    struct Placed {
      int from;
      std::vector<qreal> edges; // from the piece's left, for each offset of the piece, its end included
      qreal width;
    };
    std::vector<Placed> pieces;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qreal total = 0;
    for (int from = 0; from < text.size();) {
      int to = std::min(int(text.size()), from + Piece);
      graphemes.setPosition(to);
      if (!graphemes.isAtBoundary())
        to = std::max(int(graphemes.toNextBoundary()), from + 1);
      QTextLayout layout(text.mid(from, to - from), font_);
      layout.setTextOption(option);
      layout.beginLayout();
      const QTextLine line = layout.createLine();
      layout.endLayout();
      Placed piece{from, std::vector<qreal>(std::size_t(to - from) + 1), line.horizontalAdvance()};
      for (int offset = 0; offset <= to - from; ++offset)
        piece.edges[std::size_t(offset)] = line.cursorToX(offset);
      total += piece.width;
      pieces.push_back(std::move(piece));
      from = to;
    }
    // Left to right, or right to left when the text reads so.
    const bool rightToLeft = option.textDirection() == Qt::RightToLeft;
    edges_.assign(std::size_t(text.size()) + 1, 0);
    qreal before = 0;
    for (const Placed &piece : pieces) {
      const qreal left = rightToLeft ? total - before - piece.width : before;
      for (std::size_t offset = 0; offset < piece.edges.size(); ++offset)
        edges_[std::size_t(piece.from) + offset] = left + piece.edges[offset];
      before += piece.width;
    }
    length_ = int(text.size());
  }

  TextBox *box_;
  QFont font_;
  std::vector<qreal> edges_; // the x of the edge before each offset, the end included
  int length_;
  bool originKnown_ = false;
  qreal origin_ = 0; // where the layout's x = 0 stands in the box
  int top_ = 0;
  int height_ = 0;
};

// A box as an editable text (what Qt gives a QLineEdit, with the items found by textItem and one
// run of attributes over the whole text), named with the operator it holds in words.
class TextBoxAccessible : public QAccessibleWidget, public ItalianText, public QAccessibleEditableTextInterface {
public:
  explicit TextBoxAccessible(TextBox *box)
      : QAccessibleWidget(box, QAccessible::EditableText), entrySelection_(new EntrySelection(box)),
        places_(new CharacterPlaces(box)) {}
  using ItalianText::text; // a range of the text, beside the accessible texts below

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
      edit(0, -1, text);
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
    if (index == 0 && takesInput())
      box()->deselect();
  }
  void setSelection(int index, int start, int end) override {
    if (index == 0 && takesInput() && inText(start) && inText(end))
      box()->setSelection(at(start), at(end) - at(start));
  }
  int cursorPosition() const override { return box()->cursorPosition(); }
  void setCursorPosition(int position) override {
    if (takesInput() && inText(position))
      box()->setCursorPosition(at(position));
  }
  QRect characterRect(int offset) const override { return places_ ? places_->characterRect(offset) : QRect(); }
  int offsetAtPoint(const QPoint &point) const override { return box()->cursorPositionAt(box()->mapFromGlobal(point)); }
  void scrollToSubstring(int start, int end) override {
    if (!takesInput() || !inText(start) || !inText(end))
      return;
    box()->setCursorPosition(at(end));
    box()->setCursorPosition(at(start));
  }

  // QAccessibleEditableTextInterface: a reader's edits, as the user's own (TextBox::replaceAsTyped)
  void deleteText(int start, int end) override { edit(start, end, QString()); }
  void insertText(int offset, const QString &text) override { edit(offset, offset, text); }
  void replaceText(int start, int end, const QString &text) override { edit(start, end, text); }

  // A reader's requests are the user's input: none while a message box is open over the window.
  void doAction(const QString &action) override {
    if (takesInput())
      QAccessibleWidget::doAction(action);
  }

private:
  QString content() const override { return box()->text(); }
  const QWidget *control() const override { return widget(); }
  TextBox *box() const { return static_cast<TextBox *>(widget()); }
  bool takesInput() const { return !isUnderModalBox(*box()); }
  // An offset of a request: -1 stands for the length, as in AT-SPI's ranges; other offsets outside
  // the text are refused.
  int at(int offset) const { return offset == -1 ? int(box()->text().size()) : offset; }
  bool inText(int offset) const { return offset == -1 || (offset >= 0 && offset <= box()->text().size()); }
  void edit(int start, int end, const QString &text) {
    if (takesInput())
      box()->replaceAsTyped(at(start), at(end), text);
  }
  QPointer<EntrySelection> entrySelection_;
  QPointer<CharacterPlaces> places_;
};

// A label as a text that can be read but not changed or selected: its caption, in its language
// (Qt 6.4 gives a label no text at all, so a reader could not tell its language).
class LabelAccessible : public QAccessibleWidget, public ReadOnlyText<ItalianText> {
public:
  explicit LabelAccessible(QLabel *label) : QAccessibleWidget(label, QAccessible::StaticText) {}
  using ItalianText::text; // a range of the text, beside the accessible texts below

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
