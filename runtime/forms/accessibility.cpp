// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility.h"

#include "controls.h"
#include "form.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QPointer>

namespace runtime {

namespace {

// A window's direct child widgets, as the accessibility tree shows them: other windows (a
// message box) stand apart.
QWidgetList childControls(const QWidget *window) {
  QWidgetList controls;
  for (QObject *child : window->children())
    if (auto *widget = qobject_cast<QWidget *>(child); widget && !widget->isWindow())
      controls.append(widget);
  return controls;
}

// The option buttons of a window, in tab order.
QList<OptionButton *> optionsOf(const QWidget *window) {
  QList<OptionButton *> options;
  const QWidget *start = window;
  for (QWidget *next = start->nextInFocusChain(); next != start; next = next->nextInFocusChain())
    if (auto *option = qobject_cast<OptionButton *>(next); option && option->parentWidget() == window)
      options.append(option);
  return options;
}

// Where a control stands on the screen.
QRect screenRect(const QWidget *control) { return {control->mapToGlobal(QPoint(0, 0)), control->size()}; }

// The group of a window's option buttons: an object of the accessibility tree only, a child of
// the window where the first option stands, with the options as its children.
class OptionGroupAccessible : public QAccessibleInterface {
public:
  explicit OptionGroupAccessible(Form *form) : form_(form) {}

  bool isValid() const override { return form_; }
  QObject *object() const override { return nullptr; }
  QWindow *window() const override { return form_ ? form_->windowHandle() : nullptr; }
  QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(QAccessible::Relation) const override {
    return {};
  }
  QAccessibleInterface *focusChild() const override {
    for (OptionButton *option : options())
      if (option->hasFocus())
        return QAccessible::queryAccessibleInterface(option);
    return nullptr;
  }
  QAccessibleInterface *childAt(int x, int y) const override {
    for (OptionButton *option : options())
      if (screenRect(option).contains(x, y))
        return QAccessible::queryAccessibleInterface(option);
    return nullptr;
  }
  QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(form_.data()); }
  QAccessibleInterface *child(int index) const override {
    const QList<OptionButton *> all = options();
    return index >= 0 && index < all.size() ? QAccessible::queryAccessibleInterface(all[index]) : nullptr;
  }
  int childCount() const override { return int(options().size()); }
  int indexOfChild(const QAccessibleInterface *child) const override {
    return child ? int(options().indexOf(qobject_cast<OptionButton *>(child->object()))) : -1;
  }
  QString text(QAccessible::Text t) const override {
    if (!form_)
      return {};
    if (t == QAccessible::Name)
      return form_->optionGroupName();
    if (t == QAccessible::Description)
      return form_->optionGroupDescription();
    return {};
  }
  void setText(QAccessible::Text, const QString &) override {}
  QRect rect() const override {
    QRect area;
    for (OptionButton *option : options())
      area |= screenRect(option);
    return area;
  }
  QAccessible::Role role() const override { return QAccessible::Grouping; }
  QAccessible::State state() const override { return {}; }

private:
  QList<OptionButton *> options() const { return form_ ? optionsOf(form_) : QList<OptionButton *>(); }
  QPointer<Form> form_;
};

// A window's notice: an object of the accessibility tree only, which holds the last outcome told
// and shows itself to say it. A reader speaks a notification as it shows (Orca 43 does; with
// Qt 6.4 it cannot speak a description change, whose event carries no text).
class NoticeAccessible : public QAccessibleInterface {
public:
  explicit NoticeAccessible(QWidget *window) : window_(window) {}

  void tell(const QString &words) {
    words_ = words;
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
  }

  bool isValid() const override { return window_; }
  QObject *object() const override { return nullptr; }
  QWindow *window() const override { return window_ ? window_->windowHandle() : nullptr; }
  QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(QAccessible::Relation) const override {
    return {};
  }
  QAccessibleInterface *focusChild() const override { return nullptr; }
  QAccessibleInterface *childAt(int, int) const override { return nullptr; }
  QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(window_.data()); }
  QAccessibleInterface *child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface *) const override { return -1; }
  QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? words_ : QString(); }
  void setText(QAccessible::Text, const QString &) override {}
  QRect rect() const override { return {}; }
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.invisible = words_.isEmpty();
    return state;
  }

private:
  QPointer<QWidget> window_;
  QString words_;
};

// A window of the runtime: its controls as children, but the option buttons through their group,
// and last its notice.
class FormAccessible : public QAccessibleWidget {
public:
  explicit FormAccessible(Form *form)
      : QAccessibleWidget(form, QAccessible::Window),
        noticeId_(QAccessible::registerAccessibleInterface(new NoticeAccessible(form))) {
    if (!form->optionGroupName().isEmpty())
      groupId_ = QAccessible::registerAccessibleInterface(new OptionGroupAccessible(form));
  }
  ~FormAccessible() override {
    if (groupId_)
      QAccessible::deleteAccessibleInterface(groupId_);
    QAccessible::deleteAccessibleInterface(noticeId_);
  }

  QAccessibleInterface *group() const { return groupId_ ? QAccessible::accessibleInterface(groupId_) : nullptr; }
  NoticeAccessible *notice() const {
    return static_cast<NoticeAccessible *>(QAccessible::accessibleInterface(noticeId_));
  }

  int childCount() const override { return int(children().size()); }
  QAccessibleInterface *child(int index) const override {
    const QList<QAccessibleInterface *> all = children();
    return index >= 0 && index < all.size() ? all[index] : nullptr;
  }
  int indexOfChild(const QAccessibleInterface *child) const override {
    return int(children().indexOf(const_cast<QAccessibleInterface *>(child)));
  }

private:
  // The controls in the order of the widgets, the group standing where its first option does.
  QList<QAccessibleInterface *> children() const {
    QList<QAccessibleInterface *> all;
    bool groupPlaced = false;
    for (QWidget *control : childControls(widget())) {
      if (group() && qobject_cast<OptionButton *>(control)) {
        if (!groupPlaced)
          all.append(group());
        groupPlaced = true;
      } else if (QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control)) {
        all.append(accessible);
      }
    }
    all.append(notice());
    return all;
  }

  QAccessible::Id noticeId_;
  QAccessible::Id groupId_ = 0;
};

// An option button: a radio button whose parent is its window's option group, pressed by its
// action as by a click.
class OptionAccessible : public QAccessibleWidget {
public:
  explicit OptionAccessible(OptionButton *option) : QAccessibleWidget(option, QAccessible::RadioButton) {}

  QAccessibleInterface *parent() const override {
    auto *window = dynamic_cast<FormAccessible *>(QAccessible::queryAccessibleInterface(widget()->parentWidget()));
    if (window && window->group())
      return window->group();
    return QAccessibleWidget::parent();
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = true;
    state.checked = static_cast<OptionButton *>(widget())->isChecked();
    return state;
  }
  QStringList actionNames() const override { return QStringList{toggleAction()} + QAccessibleWidget::actionNames(); }
  void doAction(const QString &action) override {
    if (action == toggleAction() || action == pressAction())
      static_cast<OptionButton *>(widget())->click();
    else
      QAccessibleWidget::doAction(action);
  }
};

QAccessibleInterface *accessibleFactory(const QString &className, QObject *object) {
  if (className == QLatin1String(Form::staticMetaObject.className()))
    return new FormAccessible(static_cast<Form *>(object));
  if (className == QLatin1String(OptionButton::staticMetaObject.className()))
    return new OptionAccessible(static_cast<OptionButton *>(object));
  if (className == QLatin1String(Shape::staticMetaObject.className()) ||
      className == QLatin1String(Line::staticMetaObject.className()))
    return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Graphic);
  return nullptr;
}

} // namespace

void installAccessibility() { QAccessible::installFactory(accessibleFactory); } // once, however often called

void tellAssistiveTechnology(QStringView words) {
  static QPointer<QWidget> carrier;
  static QString carrierOwnDescription;
  QWidget *focus = QApplication::focusWidget();
  if (!focus)
    return;
  if (carrier != focus) {
    if (carrier)
      carrier->setAccessibleDescription(carrierOwnDescription);
    carrier = focus;
    carrierOwnDescription = focus->accessibleDescription();
  }
  focus->setAccessibleDescription(words.toString());
  if (auto *window = dynamic_cast<FormAccessible *>(QAccessible::queryAccessibleInterface(focus->window())))
    window->notice()->tell(words.toString());
}

} // namespace runtime
