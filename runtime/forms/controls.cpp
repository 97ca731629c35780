// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls.h"

#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QTextLayout>
#include <QValidator>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace runtime {

Label::Label(QWidget *parent) : QLabel(parent) {
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setWordWrap(true);
  setAutoFillBackground(true);
  setFocusPolicy(Qt::NoFocus);
  setTextFormat(Qt::PlainText);
}

// The text wrapped at word boundaries, each line as high as the font in whole pixels (its ascent
// and its descent each rounded up), the first at the top. QLabel spaces the lines by ascent and
// descent plus the leading that the font reports, which Qt 6.8 reads as 0 where Qt 6.4 read
// 0.53 px (Liberation Sans 12 pt): the wrapped lines came 1 px closer each.
void Label::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  const QRect area = contentsRect();
  const QFontMetricsF metrics(font(), this);
  const qreal lineHeight = std::ceil(metrics.ascent()) + std::ceil(metrics.descent());
  QTextLayout layout(text(), font(), this);
  QTextOption option(alignment());
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  for (qreal top = 0;; top += lineHeight) {
    QTextLine line = layout.createLine();
    if (!line.isValid())
      break;
    line.setLineWidth(area.width());
    line.setPosition(QPointF(0, top));
  }
  layout.endLayout();
  painter.setClipRect(area);
  painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
  layout.draw(&painter, area.topLeft());
}

namespace {

bool isLineBreak(QChar c) {
  switch (c.unicode()) {
  case u'\n':
  case u'\v':
  case u'\f':
  case u'\r':
  case 0x0085: // next line
  case 0x2028: // line separator
  case 0x2029: // paragraph separator
    return true;
  default:
    return false;
  }
}

// Keeps a box on one line, and its characters whole. A box's text never holds a line break, so
// one can only have come with the text just inserted, which ends at the cursor: what follows the
// first break up to the cursor is cut, what came after the insertion stays. An insertion cut at
// the length limit may end in the first half of a surrogate pair: that half is left out.
class BoxTextValidator : public QValidator {
public:
  using QValidator::QValidator;

  State validate(QString &input, int &pos) const override {
    const auto firstBreak = std::find_if(input.cbegin(), input.cend(), isLineBreak);
    if (firstBreak != input.cend()) {
      const int cut = int(firstBreak - input.cbegin());
      const int insertionEnd = std::max(pos, cut);
      QString rest = input.mid(insertionEnd);
      rest.removeIf(isLineBreak);
      input = input.left(cut) + rest;
      pos = cut;
    }
    const bool halfBeforeCursor =
        pos > 0 && input.at(pos - 1).isHighSurrogate() && (pos == input.size() || !input.at(pos).isLowSurrogate());
    if (halfBeforeCursor)
      input.remove(--pos, 1);
    return Acceptable;
  }
};

// Whether the owner of the clipboard answers with what it holds. The toolkit asks the owner again
// for each kind of text that a paste tries until one answer came, and waits 5 s each time for an
// owner that does not answer; one asking either keeps the answer for the paste or costs one wait.
bool clipboardAnswers(QClipboard::Mode mode) {
  const QMimeData *data = QGuiApplication::clipboard()->mimeData(mode);
  return data && !data->formats().isEmpty();
}

} // namespace

TextBox::TextBox(QWidget *parent) : QLineEdit(parent) {
  setFrame(true);
  setMaxLength(MaxLength);
  setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
  setValidator(new BoxTextValidator(this));
  connect(this, &QLineEdit::selectionChanged, this, [this] { selected_ = selectionLength(); });
  connect(this, &QLineEdit::textEdited, this, &TextBox::countEdit);
  connect(this, &QLineEdit::textChanged, this, [this](const QString &text) { knownSize_ = text.size(); });
}

void TextBox::showText(const QString &text) {
  setText(text); // clears the undo history
  undoCharacters_ = 0;
  home(false);
}

// The toolkit's paste for a text that it fetches again, quickly now; a long text, or one that did not
// come, goes in here.
template <class ToolkitPaste> void TextBox::pasteFrom(QClipboard::Mode mode, ToolkitPaste toolkitPaste) {
  const QString pasted = clipboardAnswers(mode) ? QGuiApplication::clipboard()->text(mode) : QString();
  if (pasted.size() > UndoLimit)
    insertLong(pasted);
  else if (!pasted.isEmpty())
    toolkitPaste();
  else if (mode == QClipboard::Clipboard && hasSelectedText())
    del(); // as the paste of an empty clipboard does
}

// In place of the selection, or at the cursor, what the box holds of the text, by a write: the
// toolkit keeps the allocation of the longest history a box ever had, one step per character.
void TextBox::insertLong(const QString &inserted) {
  const int start = hasSelectedText() ? selectionStart() : cursorPosition();
  QString edited = text().remove(start, selectionLength());
  const qsizetype kept = std::min(inserted.size(), MaxLength - edited.size());
  edited.insert(start, QStringView(inserted).left(kept));
  int end = start + int(kept);
  validator()->validate(edited, end);
  setText(edited);
  setCursorPosition(end);
  setModified(true);
  undoCharacters_ = 0;
}

void TextBox::keyPressEvent(QKeyEvent *event) {
  if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
    pasteFrom(QClipboard::Clipboard, [this] { paste(); });
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void TextBox::mouseReleaseEvent(QMouseEvent *event) {
  if (event->button() == Qt::MiddleButton && !isReadOnly() && QGuiApplication::clipboard()->supportsSelection()) {
    pasteFrom(QClipboard::Selection, [this, event] { QLineEdit::mouseReleaseEvent(event); });
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

// The standard menu, shown as QLineEdit shows it, with its Paste through pasteFrom.
void TextBox::contextMenuEvent(QContextMenuEvent *event) {
  QMenu *menu = createStandardContextMenu();
  const QString pasteText = QLineEdit::tr("&Paste");
  for (QAction *action : menu->actions())
    if (action->text().startsWith(pasteText)) {
      action->disconnect(this);
      connect(action, &QAction::triggered, this, [this] { pasteFrom(QClipboard::Clipboard, [this] { paste(); }); });
    }
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

void TextBox::inputMethodEvent(QInputMethodEvent *event) {
  const bool longCommit =
      event->commitString().size() > UndoLimit && event->preeditString().isEmpty() && event->replacementLength() == 0;
  if (longCommit && !isReadOnly()) {
    insertLong(event->commitString());
    event->accept();
    return;
  }
  QLineEdit::inputMethodEvent(event);
}

void TextBox::focusOutEvent(QFocusEvent *event) {
  QLineEdit::focusOutEvent(event);
  if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
    home(false);
}

// An edit replaces the selection, if any, with what it inserts, or removes characters: the history
// takes one step for each character removed or inserted. The textChanged and selectionChanged
// signals of an edit come after its textEdited, so the size and the selection are still those
// from before it.
void TextBox::countEdit(const QString &edited) {
  undoCharacters_ += selected_ + std::abs(edited.size() - (knownSize_ - selected_));
  if (undoCharacters_ <= UndoLimit)
    return;
  // Setting the text is QLineEdit's one way to clear the history; the caret, the selection and
  // the modified flag are put back as the edit left them.
  const int cursor = cursorPosition();
  const int selectionStart = this->selectionStart();
  const int selectionLength = int(selectedText().size());
  setText(edited);
  if (selectionStart >= 0)
    setSelection(cursor == selectionStart ? selectionStart + selectionLength : selectionStart,
                 cursor == selectionStart ? -selectionLength : selectionLength);
  else
    setCursorPosition(cursor);
  setModified(true);
  undoCharacters_ = 0;
}

OptionButton::OptionButton(QWidget *parent) : QRadioButton(parent) {
  setAutoExclusive(true);
  setAutoFillBackground(true);
}

bool OptionButton::hitButton(const QPoint &pos) const { return rect().contains(pos); }

// By hand, as QAbstractButton's own arrow keys move the focus to the button nearest on the screen
// in the key's direction and stop at the last one; the classic group goes by tab order and wraps.
void OptionButton::keyPressEvent(QKeyEvent *event) {
  bool forward = false;
  switch (event->key()) {
  case Qt::Key_Down:
  case Qt::Key_Right:
    forward = true;
    break;
  case Qt::Key_Up:
  case Qt::Key_Left:
    break;
  default:
    QRadioButton::keyPressEvent(event);
    return;
  }
  // The focus chain is a ring through every control of the window, so walking it finds the
  // neighbouring option and wraps at the ends of the group.
  QWidget *next = this;
  do
    next = forward ? next->nextInFocusChain() : next->previousInFocusChain();
  while (next != this && !(qobject_cast<OptionButton *>(next) && next->parentWidget() == parentWidget()));
  auto *option = static_cast<OptionButton *>(next);
  option->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  option->click();
}

CommandButton::CommandButton(QWidget *parent) : QPushButton(parent) {
  setAutoDefault(false);
  setDefault(false);
}

// Enter by hand, as QPushButton clicks on Enter only when it is auto-default, and an auto-default
// button is drawn inset, with room for the default button's frame, which is not the classic look.
void CommandButton::keyPressEvent(QKeyEvent *event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    if (!event->isAutoRepeat())
      click();
    return;
  }
  QPushButton::keyPressEvent(event);
}

Shape::Shape(QWidget *parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

void Shape::setBorderColour(Colour colour) {
  border_ = colour;
  update();
}

void Shape::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  const QColor colour = toQColor(border_, palette());
  const int right = width() - 1;
  const int bottom = height() - 1;
  painter.fillRect(0, 0, width(), 1, colour);
  painter.fillRect(0, bottom, width(), 1, colour);
  painter.fillRect(0, 0, 1, height(), colour);
  painter.fillRect(right, 0, 1, height(), colour);
}

Line::Line(QWidget *parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

void Line::setEnds(QPoint from, QPoint to) { setGeometry(QRect(from, to).normalized()); }

void Line::setLineColour(Colour colour) {
  colour_ = colour;
  update();
}

void Line::paintEvent(QPaintEvent *) { QPainter(this).fillRect(rect(), toQColor(colour_, palette())); }

} // namespace runtime
