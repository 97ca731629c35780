// SPDX-License-Identifier: GPL-3.0-or-later
#include "announcement.h"

#include <QGuiApplication>

namespace runtime {

namespace {

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// A window's notice: an object of the accessibility tree only, which holds the last words told
// and shows itself to say them. Qt before 6.8 has no announcement event, and a description
// change carries no text that a reader would speak.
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
  // No place on screen and no focus: Tab never reaches it; before the first words it is hidden.
  QAccessible::State state() const override {
    QAccessible::State state;
    state.invisible = words_.isEmpty();
    return state;
  }

private:
  QPointer<QWidget> window_;
  QString words_;
};
#endif

} // namespace

AnnouncementRoute announcementRoute(QStringView platformName) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
  Q_UNUSED(platformName);
  return AnnouncementRoute::AnnouncementEvent;
#else
  return platformName == u"windows" ? AnnouncementRoute::TextValueChange : AnnouncementRoute::NoticeShown;
#endif
}

AnnouncementRoute announcementRoute() { return announcementRoute(QGuiApplication::platformName()); }

Announcer::Announcer(QWidget *window) : window_(window) {
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
  noticeId_ = QAccessible::registerAccessibleInterface(new NoticeAccessible(window));
#endif
}

Announcer::~Announcer() {
  if (noticeId_)
    QAccessible::deleteAccessibleInterface(noticeId_);
}

QAccessibleInterface *Announcer::notice() const {
  return noticeId_ ? QAccessible::accessibleInterface(noticeId_) : nullptr;
}

void Announcer::announce(const QString &words, AnnouncementRoute route) {
  if (!window_)
    return;
  switch (route) {
  case AnnouncementRoute::NoticeShown:
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    if (auto *shown = static_cast<NoticeAccessible *>(notice()))
      shown->tell(words);
#endif
    break;
  case AnnouncementRoute::TextValueChange: {
    QWidget *source = window_->focusWidget() ? window_->focusWidget() : window_.data();
    QAccessibleValueChangeEvent changed(source, words);
    QAccessible::updateAccessibility(&changed);
    break;
  }
  case AnnouncementRoute::AnnouncementEvent: {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent said(window_.data(), words);
    QAccessible::updateAccessibility(&said);
#endif
    break;
  }
  }
}

} // namespace runtime
