// SPDX-License-Identifier: GPL-3.0-or-later
#include "form.h"

#include "controls.h"
#include "fonts.h"
#include "units.h"

#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QWheelEvent>

#include <algorithm>
#include <vector>

namespace runtime {

namespace {

// Where a control type paints its background and its text, and the colours it has by default.
struct TypeColours {
  QPalette::ColorRole backgroundRole;
  Colour background;
  std::optional<QPalette::ColorRole> textRole = {};
  Colour text = WindowText;
};

// The record's colours, or the type's defaults, in one palette change.
void setColours(QWidget *widget, const ControlRecord &record, const TypeColours &type) {
  QPalette palette = widget->palette();
  palette.setColor(type.backgroundRole, toQColor(record.background.value_or(type.background), palette));
  if (type.textRole)
    palette.setColor(*type.textRole, toQColor(record.foreground.value_or(type.text), palette));
  widget->setPalette(palette);
}

// A scroll area that keeps its frame on the screen: once the window manager has framed it (the
// window moves into its frame), a title bar and borders that push it past the screen's available
// area are taken off its own size.
class FramedScrollArea : public QScrollArea {
protected:
  void moveEvent(QMoveEvent *event) override {
    QScrollArea::moveEvent(event);
    const QRect available = screen()->availableGeometry();
    const QRect frame = frameGeometry();
    if (framed_ || available.contains(frame))
      return;
    framed_ = true; // once: a window manager that will not place it so is left to place it
    const QSize margins = frame.size() - size();
    const QSize client = size().boundedTo(available.size() - margins);
    const int frameWidth = client.width() + margins.width();
    resize(client);
    move(std::clamp(frame.left(), available.left(), std::max(available.left(), available.right() + 1 - frameWidth)),
         available.top());
  }

private:
  bool framed_ = false;
};

} // namespace

QString controlName(const ControlRecord &record) {
  if (record.index == NoIndex)
    return record.name.toString();
  return QStringLiteral("%1(%2)").arg(record.name).arg(record.index);
}

Form::Form(const FormDescription &form, std::span<const ControlRecord> controls, QWidget *parent)
    : QWidget(parent), description_(form), records_(controls) {
  setWindowTitle(form.caption.toString());
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, toQColor(form.background, palette));
  setPalette(palette);

  std::vector<std::pair<int, QWidget *>> tabOrder;
  for (auto record = controls.rbegin(); record != controls.rend(); ++record) {
    QWidget *widget = create(*record);
    controls_.insert(controlName(*record), widget);
    if (widget->focusPolicy() & Qt::TabFocus)
      tabOrder.emplace_back(record->tabIndex, widget);
  }
  layOut();
  std::stable_sort(tabOrder.begin(), tabOrder.end(), [](auto &a, auto &b) { return a.first < b.first; });
  for (std::size_t i = 1; i < tabOrder.size(); ++i)
    QWidget::setTabOrder(tabOrder[i - 1].second, tabOrder[i].second);
  if (!tabOrder.empty())
    firstInTabOrder_ = tabOrder.front().second;

  // Option buttons name the question label they answer; the boxes of a row follow its title.
  for (const ControlRecord &record : controls) {
    QWidget &widget = resolve<QWidget>(controlName(record));
    if (!record.accessibleLabel.isEmpty())
      widget.setAccessibleName(resolve<QLabel>(record.accessibleLabel).text());
    if (!record.accessibleRow.isEmpty())
      nameAfterRow(widget, resolve<QLineEdit>(record.accessibleRow), record.accessibleName.toString());
  }
  optionGroupName_ = form.optionGroupName.toString();
  if (!form.optionGroupDescription.isEmpty())
    optionGroupDescription_ = &resolve<QLabel>(form.optionGroupDescription);

  // The zoom keys, wherever the focus is in the window: Ctrl with plus (also Ctrl+= where plus
  // takes Shift, and the keypad's), minus, and 0.
  const auto onKeys = [this](QList<QKeySequence> keys, void (Form::*zoom)()) {
    auto *shortcut = new QShortcut(this);
    shortcut->setKeys(keys);
    connect(shortcut, &QShortcut::activated, this, zoom);
  };
  QList<QKeySequence> zoomIn = QKeySequence::keyBindings(QKeySequence::ZoomIn);
  QList<QKeySequence> zoomOut = QKeySequence::keyBindings(QKeySequence::ZoomOut);
  for (const QKeySequence &more :
       {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Plus),
        QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Plus)})
    if (!zoomIn.contains(more))
      zoomIn.append(more);
  for (const QKeySequence &more :
       {QKeySequence(Qt::CTRL | Qt::Key_Minus), QKeySequence(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Minus)})
    if (!zoomOut.contains(more))
      zoomOut.append(more);
  onKeys(zoomIn, &Form::zoomIn);
  onKeys(zoomOut, &Form::zoomOut);
  onKeys({QKeySequence(Qt::CTRL | Qt::Key_0), QKeySequence(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_0)},
         &Form::resetZoom);
}

Form::~Form() {
  if (scroller_)
    scroller_->takeWidget(); // the form is its owner's, not the scroll area's
}

QWidget &Form::fitToScreen() {
  const QSize room = roomOnScreen();
  if (scroller_ || (width() <= room.width() && height() <= room.height()))
    return *window();
  makeScroller();
  sizeScroller();
  return *scroller_;
}

// The screen's available area, less the frame that the window manager has put round the window,
// once it is shown.
QSize Form::roomOnScreen() const {
  const QWidget *shown = window();
  const QSize frame = shown->isVisible() ? shown->frameGeometry().size() - shown->size() : QSize(0, 0);
  return screen()->availableGeometry().size() - frame;
}

// As large as the form and its scroll bars, or as the room on the screen; a scroll bar where the
// form is too large, which takes room across the other way.
void Form::sizeScroller() {
  const QSize room = roomOnScreen();
  QSize wanted = size();
  if (height() > room.height())
    wanted.rwidth() += scroller_->verticalScrollBar()->sizeHint().width();
  if (width() > room.width())
    wanted.rheight() += scroller_->horizontalScrollBar()->sizeHint().height();
  scroller_->setMaximumSize(wanted);
  scroller_->resize(wanted.boundedTo(room));
}

void Form::makeScroller() {
  scroller_ = std::make_unique<FramedScrollArea>();
  scroller_->setFrameShape(QFrame::NoFrame);
  scroller_->setFocusPolicy(Qt::NoFocus); // Tab goes round the form's controls only
  // Whatever takes the focus, from the start, by Tab, an arrow key or a click, is brought into view
  // whole (the scroll area by itself shows only a box's caret).
  connect(qApp, &QApplication::focusChanged, scroller_.get(), [this](QWidget *, QWidget *now) { bringIntoView(now); });
  scroller_->setWindowTitle(windowTitle());
  scroller_->setWidget(this);
}

void Form::bringIntoView(QWidget *control) {
  if (!scroller_ || !control || !isAncestorOf(control))
    return;
  const QRect shown(control->mapTo(this, QPoint(0, 0)), control->size());
  scroller_->ensureVisible(shown.center().x(), shown.center().y(), shown.width() / 2 + 1, shown.height() / 2 + 1);
}

// Every control placed and sized, and its font set, from its record at the zoom; the controls
// without a font of their own take the window's.
void Form::layOut() {
  const auto font = [this](const FontSpec &face) { return interfaceFont(face.points * zoom_ / 100.0, face.weight); };
  setFixedSize(pixels(description_.clientWidth, zoom_), pixels(description_.clientHeight, zoom_));
  setFont(font(description_.font));
  const int stroke = strokePixels(zoom_);
  for (const ControlRecord &record : records_) {
    QWidget &widget = resolve<QWidget>(controlName(record));
    if (record.type == ControlType::Line)
      static_cast<Line &>(widget).setEnds(pixelPoint(record.left, record.top, zoom_),
                                          pixelPoint(record.width, record.height, zoom_), stroke);
    else
      widget.setGeometry(pixelRect(record.left, record.top, record.width, record.height, zoom_));
    if (record.type == ControlType::Shape)
      static_cast<Shape &>(widget).setBorderWidth(stroke);
    if (record.font)
      widget.setFont(font(*record.font));
  }
}

void Form::setZoom(int percent) {
  percent = std::clamp(percent, ZoomSteps.front(), ZoomSteps.back());
  if (percent == zoom_)
    return;
  zoom_ = percent;
  QWidget *const before = window();
  const QRect placed = before->frameGeometry();
  QWidget *const focus = isAncestorOf(QApplication::focusWidget()) ? QApplication::focusWidget() : nullptr;
  auto *const box = qobject_cast<TextBox *>(focus);
  const std::optional<TextBox::Caret> caret = box ? std::optional(box->caret()) : std::nullopt;
  layOut();
  if (scroller_)
    sizeScroller();
  QWidget &shown = fitToScreen();
  if (&shown != before) {
    // The form went into a scroll area, which took the focus from it; the window stays where it
    // was, as far as the screen allows.
    shown.move(placed.topLeft());
    shown.show();
    shown.activateWindow();
    if (focus)
      focus->setFocus(Qt::OtherFocusReason);
    if (caret)
      box->setCaret(*caret);
  }
  // Grown, the window is moved back on the screen where it would leave it.
  const QRect available = screen()->availableGeometry();
  const QRect frame = shown.frameGeometry();
  shown.move(
      std::clamp(frame.left(), available.left(), std::max(available.left(), available.right() + 1 - frame.width())),
      std::clamp(frame.top(), available.top(), std::max(available.top(), available.bottom() + 1 - frame.height())));
  bringIntoView(focus);
}

void Form::zoomIn() {
  const auto next = std::upper_bound(ZoomSteps.begin(), ZoomSteps.end(), zoom_);
  if (next != ZoomSteps.end())
    setZoom(*next);
}

void Form::zoomOut() {
  const auto next = std::lower_bound(ZoomSteps.begin(), ZoomSteps.end(), zoom_);
  if (next != ZoomSteps.begin())
    setZoom(*std::prev(next));
}

// Ctrl and the wheel zoom, a step for each notch (or for as much as a notch on a touchpad); the
// wheel alone goes on to the scroll area, where there is one.
void Form::wheelEvent(QWheelEvent *event) {
  if (!(event->modifiers() & Qt::ControlModifier)) {
    event->ignore();
    return;
  }
  wheelTurn_ += event->angleDelta().y();
  for (; wheelTurn_ >= QWheelEvent::DefaultDeltasPerStep; wheelTurn_ -= QWheelEvent::DefaultDeltasPerStep)
    zoomIn();
  for (; wheelTurn_ <= -QWheelEvent::DefaultDeltasPerStep; wheelTurn_ += QWheelEvent::DefaultDeltasPerStep)
    zoomOut();
  event->accept();
}

QString Form::optionGroupDescription() const {
  return optionGroupDescription_ ? optionGroupDescription_->text() : QString();
}

void Form::stopAtUnresolved(QStringView name, const char *type) {
  qFatal("the layout names %s, which is no control of type %s", qPrintable(name.toString()), type);
}

void Form::nameAfterRow(QWidget &widget, QLineEdit &rowTitle, const QString &name) {
  const auto follow = [widget = &widget, title = &rowTitle, name] {
    QString shown = title->text().trimmed(); // "AREA = " is heard as "AREA"
    if (shown.endsWith(u'='))
      shown = shown.chopped(1).trimmed();
    const QString row = title->accessibleName();
    widget->setAccessibleName(shown.isEmpty() ? row + QStringLiteral(", ") + name
                                              : row + QStringLiteral(", ") + shown + QStringLiteral(", ") + name);
  };
  follow();
  connect(&rowTitle, &QLineEdit::textChanged, &widget, follow);
}

QWidget *Form::create(const ControlRecord &record) {
  QWidget *widget = nullptr;
  switch (record.type) {
  case ControlType::Label: {
    auto *label = new Label(this);
    label->setText(record.caption.toString());
    setColours(label, record, {label->backgroundRole(), ButtonFace, QPalette::WindowText, ButtonText});
    widget = label;
    break;
  }
  case ControlType::TextBox: {
    auto *box = new TextBox(this);
    setColours(box, record, {QPalette::Base, WindowBackground, QPalette::Text, WindowText});
    widget = box;
    break;
  }
  case ControlType::OptionButton: {
    auto *option = new OptionButton(this);
    setColours(option, record, {option->backgroundRole(), ButtonFace});
    widget = option;
    break;
  }
  case ControlType::CommandButton: {
    auto *button = new CommandButton(this);
    button->setText(record.caption.toString());
    widget = button;
    break;
  }
  case ControlType::Shape: {
    auto *shape = new Shape(this);
    shape->setBorderColour(record.foreground.value_or(WindowText));
    widget = shape;
    break;
  }
  case ControlType::Line: {
    auto *line = new Line(this);
    line->setLineColour(record.foreground.value_or(WindowText));
    widget = line;
    break;
  }
  }
  widget->setObjectName(controlName(record));
  if (!record.accessibleName.isEmpty())
    widget->setAccessibleName(record.accessibleName.toString());
  if (!record.accessibleDescription.isEmpty())
    widget->setAccessibleDescription(record.accessibleDescription.toString());
  return widget;
}

QWidget *Form::control(QStringView name) const { return controls_.value(name.toString()); }

void Form::showAsStartup() {
  fitToScreen().show();
  if (firstInTabOrder_)
    firstInTabOrder_->setFocus(Qt::OtherFocusReason);
}

} // namespace runtime
