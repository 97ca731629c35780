// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility.h"

#include "accessible_text.h"
#include "announcement.h"
#include "controls.h"
#include "form.h"
#include "message_box.h"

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
// the window where the first option stands, with the options as its children. It is labelled by
// the control that describes it, so that a reader says the instruction once, as the focus enters;
// no description repeats that text. Its role is a form, not a grouping: AT-SPI makes a grouping a
// panel, and Orca 48 says a radio button's panel's label again at every arrow unless the two
// buttons are in a member-of relation, which Qt cannot give.
class OptionGroupAccessible : public QAccessibleInterface {
public:
  explicit OptionGroupAccessible(Form *form) : form_(form) {}

  bool isValid() const override { return form_; }
  QObject *object() const override { return nullptr; }
  QWindow *window() const override { return form_ ? form_->windowHandle() : nullptr; }
  QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
    if (!(match & QAccessible::Label) || !form_ || !form_->optionGroupDescriptionLabel())
      return {};
    return {{QAccessible::queryAccessibleInterface(form_->optionGroupDescriptionLabel()), QAccessible::Label}};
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
    return {};
  }
  void setText(QAccessible::Text, const QString &) override {}
  QRect rect() const override {
    QRect area;
    for (OptionButton *option : options())
      area |= screenRect(option);
    return area;
  }
  QAccessible::Role role() const override { return QAccessible::Form; }
  QAccessible::State state() const override { return {}; }

private:
  QList<OptionButton *> options() const { return form_ ? optionsOf(form_) : QList<OptionButton *>(); }
  QPointer<Form> form_;
};

// A window of the runtime: its controls as children, but the option buttons through their group,
// and last its notice.
class FormAccessible : public QAccessibleWidget {
public:
  explicit FormAccessible(Form *form) : QAccessibleWidget(form, QAccessible::Window), announcer_(form) {
    if (!form->optionGroupName().isEmpty())
      groupId_ = QAccessible::registerAccessibleInterface(new OptionGroupAccessible(form));
  }
  ~FormAccessible() override {
    if (groupId_)
      QAccessible::deleteAccessibleInterface(groupId_);
  }

  QAccessibleInterface *group() const { return groupId_ ? QAccessible::accessibleInterface(groupId_) : nullptr; }
  Announcer &announcer() { return announcer_; }

  void doAction(const QString &action) override {
    if (!isUnderModalBox(*widget()))
      QAccessibleWidget::doAction(action);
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
    if (QAccessibleInterface *notice = announcer_.notice())
      all.append(notice);
    return all;
  }

  Announcer announcer_;
  QAccessible::Id groupId_ = 0;
};

// An option button: a radio button whose parent is its window's option group, pressed by its
// action as by a click.
// The option whose choice a window's clear emptied, while it still shows as selected.
constexpr char ClearedChoice[] = "runtimeClearedChoice";
QObject *clearedChoice(const QWidget *window) { return window->property(ClearedChoice).value<QObject *>(); }

void tellCheckedChanged(QWidget *option) {
  QAccessible::State changed;
  changed.checked = true;
  QAccessibleStateChangeEvent event(option, changed);
  QAccessible::updateAccessibility(&event);
}

class OptionAccessible : public QAccessibleWidget {
public:
  // A click chooses again: an option whose choice was cleared reads as selected once more (the
  // toolkit tells no change, as it stays selected).
  explicit OptionAccessible(OptionButton *option) : QAccessibleWidget(option, QAccessible::RadioButton) {
    QObject::connect(option, &QAbstractButton::clicked, option, [option] {
      QWidget *window = option->parentWidget();
      const QObject *cleared = clearedChoice(window);
      window->setProperty(ClearedChoice, QVariant());
      if (cleared == option)
        tellCheckedChanged(option);
    });
  }

  QAccessibleInterface *parent() const override {
    auto *window = dynamic_cast<FormAccessible *>(QAccessible::queryAccessibleInterface(widget()->parentWidget()));
    if (window && window->group())
      return window->group();
    return QAccessibleWidget::parent();
  }
  // Its place in the group as its description ("2 di 5"): Qt 6.4's AT-SPI bridge has no
  // member-of relation from which a reader would say it.
  QString text(QAccessible::Text t) const override {
    QString said = QAccessibleWidget::text(t);
    if (t == QAccessible::Description && said.isEmpty()) {
      const QList<OptionButton *> group = optionsOf(widget()->parentWidget());
      if (const qsizetype at = group.indexOf(static_cast<OptionButton *>(widget())); at >= 0 && group.size() > 1)
        said = QStringLiteral("%1 di %2").arg(at + 1).arg(group.size());
    }
    return said;
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = true;
    state.checked =
        static_cast<OptionButton *>(widget())->isChecked() && clearedChoice(widget()->parentWidget()) != widget();
    return state;
  }
  QStringList actionNames() const override { return QStringList{toggleAction()} + QAccessibleWidget::actionNames(); }
  void doAction(const QString &action) override {
    if (isUnderModalBox(*widget()))
      return;
    if (action == toggleAction() || action == pressAction())
      static_cast<OptionButton *>(widget())->click();
    else
      QAccessibleWidget::doAction(action);
  }
};

// A command button as Qt presents a push button (its caption as its name, pressed by its action,
// as by a click, shown pressed for a moment), but that, as every control here, it takes no
// action while a message box is open over its window: a click there would not reach it.
class CommandAccessible : public QAccessibleWidget {
public:
  explicit CommandAccessible(CommandButton *button) : QAccessibleWidget(button, QAccessible::Button) {}

  QString text(QAccessible::Text t) const override {
    QString said = QAccessibleWidget::text(t);
    if (t == QAccessible::Name && said.isEmpty())
      said = withoutMnemonic(button()->text());
    return said;
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.pressed = button()->isDown();
    return state;
  }
  QStringList actionNames() const override {
    return (button()->isEnabled() ? QStringList{pressAction()} : QStringList()) + QAccessibleWidget::actionNames();
  }
  void doAction(const QString &action) override {
    if (isUnderModalBox(*widget()) || !button()->isEnabled())
      return;
    if (action == pressAction())
      button()->animateClick();
    else
      QAccessibleWidget::doAction(action);
  }

private:
  CommandButton *button() const { return static_cast<CommandButton *>(widget()); }
  // "&Calcola" is read "Calcola", "&&" as "&".
  static QString withoutMnemonic(const QString &caption) {
    QString plain;
    for (qsizetype i = 0; i < caption.size(); ++i) {
      if (caption[i] == u'&' && i + 1 < caption.size())
        ++i; // the mark; of "&&" the second stays
      plain += caption[i];
    }
    return plain;
  }
};

QAccessibleInterface *accessibleFactory(const QString &className, QObject *object) {
  if (className == QLatin1String(Form::staticMetaObject.className()))
    return new FormAccessible(static_cast<Form *>(object));
  if (className == QLatin1String(Label::staticMetaObject.className()))
    return makeLabelAccessible(static_cast<Label *>(object));
  if (className == QLatin1String(TextBox::staticMetaObject.className()))
    return makeTextBoxAccessible(static_cast<TextBox *>(object));
  if (className == QLatin1String(OptionButton::staticMetaObject.className()))
    return new OptionAccessible(static_cast<OptionButton *>(object));
  if (className == QLatin1String(CommandButton::staticMetaObject.className()))
    return new CommandAccessible(static_cast<CommandButton *>(object));
  if (className == QLatin1String(Shape::staticMetaObject.className()) ||
      className == QLatin1String(Line::staticMetaObject.className()))
    return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Graphic);
  return nullptr;
}

} // namespace

void installAccessibility() { QAccessible::installFactory(accessibleFactory); } // once, however often called

void tellAssistiveTechnology(QWidget &window, QStringView words, AnnouncementRoute route) {
  if (auto *accessible = dynamic_cast<FormAccessible *>(QAccessible::queryAccessibleInterface(&window)))
    accessible->announcer().announce(words.toString(), route);
}

void tellChoiceCleared(QWidget &window) {
  for (OptionButton *option : optionsOf(&window))
    if (option->isChecked()) {
      window.setProperty(ClearedChoice, QVariant::fromValue<QObject *>(option));
      tellCheckedChanged(option);
    }
}

void tellAfterAlert(QWidget &window, QStringView words) {
  if (const AnnouncementRoute route = announcementRoute(); route == AnnouncementRoute::TextValueChange)
    tellAssistiveTechnology(window, words, route);
}

} // namespace runtime
