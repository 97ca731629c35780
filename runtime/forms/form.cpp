// SPDX-License-Identifier: GPL-3.0-or-later
#include "form.h"

#include "controls.h"
#include "fonts.h"
#include "units.h"

#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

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

Form::Form(const FormDescription &form, std::span<const ControlRecord> controls, QWidget *parent) : QWidget(parent) {
  setWindowTitle(form.caption.toString());
  setFixedSize(pixels(form.clientWidth), pixels(form.clientHeight));
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, toQColor(form.background, palette));
  setPalette(palette);
  setFont(interfaceFont(form.font.points, form.font.weight));

  std::vector<std::pair<int, QWidget *>> tabOrder;
  for (auto record = controls.rbegin(); record != controls.rend(); ++record) {
    QWidget *widget = create(*record);
    controls_.insert(controlName(*record), widget);
    if (widget->focusPolicy() & Qt::TabFocus)
      tabOrder.emplace_back(record->tabIndex, widget);
  }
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
}

Form::~Form() {
  if (scroller_)
    scroller_->takeWidget(); // the form is its owner's, not the scroll area's
}

QWidget &Form::fitToScreen() {
  const QSize available = screen()->availableGeometry().size();
  if (scroller_ || (width() <= available.width() && height() <= available.height()))
    return *window();
  scroller_ = std::make_unique<FramedScrollArea>();
  scroller_->setFrameShape(QFrame::NoFrame);
  scroller_->setFocusPolicy(Qt::NoFocus); // Tab goes round the form's controls only
  // Whatever takes the focus, from the start, by Tab, an arrow key or a click, is brought into view
  // whole (the scroll area by itself shows only a box's caret).
  connect(qApp, &QApplication::focusChanged, scroller_.get(), [this](QWidget *, QWidget *now) {
    if (!now || !isAncestorOf(now))
      return;
    const QRect shown(now->mapTo(this, QPoint(0, 0)), now->size());
    scroller_->ensureVisible(shown.center().x(), shown.center().y(), shown.width() / 2 + 1, shown.height() / 2 + 1);
  });
  scroller_->setWindowTitle(windowTitle());
  scroller_->setWidget(this);
  // A scroll bar where the form is too large, which takes room across the other way.
  QSize wanted = size();
  if (height() > available.height())
    wanted.rwidth() += scroller_->verticalScrollBar()->sizeHint().width();
  if (width() > available.width())
    wanted.rheight() += scroller_->horizontalScrollBar()->sizeHint().height();
  scroller_->setMaximumSize(wanted);
  scroller_->resize(wanted.boundedTo(available));
  return *scroller_;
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
    line->setEnds(pixelPoint(record.left, record.top), pixelPoint(record.width, record.height));
    widget = line;
    break;
  }
  }
  widget->setObjectName(controlName(record));
  if (record.type != ControlType::Line)
    widget->setGeometry(pixelRect(record.left, record.top, record.width, record.height));
  if (record.font) // the others take the window font from the window
    widget->setFont(interfaceFont(record.font->points, record.font->weight));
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
