// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls.h"

#include "box_text.h"
#include "qt_text.h"

#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPointingDevice>
#include <QScreen>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <QToolTip>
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

// Keeps a box on one line, without control characters, and its characters whole: the rule of
// core::KeepOneLine, which the page shares.
class BoxTextValidator : public QValidator {
public:
  using QValidator::QValidator;

  State validate(QString &input, int &pos) const override {
    std::u16string text = core::toText(input);
    std::size_t cursor = std::size_t(pos);
    if (core::KeepOneLine(text, cursor)) {
      input = core::toQString(text);
      pos = int(cursor);
    }
    return Acceptable;
  }
};

// Whether the owner of the clipboard answers with what it holds. Qt 6.4's X11 clipboard asks the
// owner again for each kind of text that a paste tries until one answer came, and waits 5 s each
// time for an owner that does not answer; one asking either keeps the answer for the paste or
// costs one wait (tst_window's silentClipboardOwnerPastesNothing).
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
  longPress_.setSingleShot(true);
  longPress_.setInterval(QGuiApplication::styleHints()->mousePressAndHoldInterval());
  connect(&longPress_, &QTimer::timeout, this, [this] { showWholeText(pressedAt_); });
}

TextBox::Caret TextBox::caret() const { return {cursorPosition(), selectionStart(), int(selectedText().size())}; }

void TextBox::setCaret(const Caret &caret) {
  const bool atStart = caret.cursor == caret.selectionStart;
  if (caret.selectionStart >= 0)
    setSelection(atStart ? caret.selectionStart + caret.selectionLength : caret.selectionStart,
                 atStart ? -caret.selectionLength : caret.selectionLength);
  else
    setCursorPosition(caret.cursor);
}

// As QLineEdit lays its text out: inside the frame's contents and the text margins, with a margin
// of 2 pixels each side, and a pixel for the caret after the last character.
bool TextBox::textFits() const {
  constexpr int LineEditMargin = 2;
  QStyleOptionFrame option;
  initStyleOption(&option);
  const QRect contents =
      style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
  const double width = QFontMetricsF(font()).horizontalAdvance(text());
  return int(std::ceil(width)) + 1 <= contents.width() - 2 * LineEditMargin;
}

// The text as it is, in the box's font and size, on one line; one wider than the screen ends in
// an ellipsis where the screen does.
void TextBox::showWholeText(QPoint at) {
  if (textFits()) {
    QToolTip::hideText();
    return;
  }
  constexpr int ScreenMargin = 16;
  const int room = screen()->availableGeometry().width() - 2 * ScreenMargin;
  const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, room);
  QToolTip::showText(at,
                     QStringLiteral("<p style=\"white-space:pre; font-size:%1px\">%2</p>")
                         .arg(font().pixelSize())
                         .arg(shown.toHtmlEscaped()),
                     this, rect());
}

bool TextBox::event(QEvent *event) {
  switch (event->type()) {
  case QEvent::ToolTip: // the pointer rests on the box
    showWholeText(static_cast<QHelpEvent *>(event)->globalPos());
    return true;
  case QEvent::MouseButtonPress: { // a touch comes as a mouse press from a touch screen
    const auto *press = static_cast<QMouseEvent *>(event);
    if (press->pointingDevice()->type() == QInputDevice::DeviceType::TouchScreen) {
      pressedAt_ = press->globalPosition().toPoint();
      longPress_.start();
    }
    break;
  }
  case QEvent::MouseMove:
    if ((static_cast<QMouseEvent *>(event)->globalPosition().toPoint() - pressedAt_).manhattanLength() >
        QGuiApplication::styleHints()->startDragDistance())
      longPress_.stop();
    break;
  case QEvent::MouseButtonRelease:
    longPress_.stop();
    break;
  default:
    break;
  }
  return QLineEdit::event(event);
}

void TextBox::showText(const QString &text) {
  setText(text); // clears the undo history
  undoCharacters_ = 0;
  home(false);
}

bool TextBox::replaceAsTyped(int start, int end, const QString &text) {
  const QString now = this->text();
  const auto cutsAPair = [&now](int at) {
    return at > 0 && at < now.size() && now.at(at - 1).isHighSurrogate() && now.at(at).isLowSurrogate();
  };
  if (isReadOnly() || !isEnabled() || start < 0 || start > end || end > now.size() || cutsAPair(start) ||
      cutsAPair(end))
    return false;
  if (start == end)
    setCursorPosition(start);
  else
    setSelection(start, end - start);
  if (!text.isEmpty())
    insertTyped(text);
  else if (start != end)
    del();
  return true;
}

// What a user types or pastes, in place of the selection or at the cursor.
void TextBox::insertTyped(const QString &inserted) {
  if (inserted.size() > UndoLimit)
    insertLong(inserted);
  else
    insert(inserted);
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

// In place of the selection, or at the cursor, what the box holds of the text, by a write: Qt 6.4's
// line edit keeps the allocation of the longest history a box ever had, one step per character
// (tst_window's repeatedPastesKeepMemoryFlat, paste_under_memory_limit).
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

// The standard menu, shown as QLineEdit shows it, with its Paste through pasteFrom. Qt 6.4 gives
// the menu's actions no object names, so Paste is found by its own translated text.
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
  const Caret before = caret();
  setText(edited);
  setCaret(before);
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

void Shape::setBorderWidth(int pixels) {
  borderWidth_ = pixels;
  update();
}

void Shape::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  const QColor colour = toQColor(border_, palette());
  const int right = width() - borderWidth_;
  const int bottom = height() - borderWidth_;
  painter.fillRect(0, 0, width(), borderWidth_, colour);
  painter.fillRect(0, bottom, width(), borderWidth_, colour);
  painter.fillRect(0, 0, borderWidth_, height(), colour);
  painter.fillRect(right, 0, borderWidth_, height(), colour);
}

Line::Line(QWidget *parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

void Line::setEnds(QPoint from, QPoint to, int stroke) {
  const QRect ends = QRect(from, to).normalized();
  setGeometry(ends.adjusted(0, 0, stroke - 1, stroke - 1));
}

void Line::setLineColour(Colour colour) {
  colour_ = colour;
  update();
}

void Line::paintEvent(QPaintEvent *) { QPainter(this).fillRect(rect(), toQColor(colour_, palette())); }

} // namespace runtime
