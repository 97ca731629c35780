// SPDX-License-Identifier: GPL-3.0-or-later
#include "announcement.h"

#include "accessible_text.h"

#include <QGuiApplication>
#include <QRegularExpression>

namespace runtime {

namespace {

// Beyond these lengths espeak-ng's Italian voice no longer says a number as written.
constexpr qsizetype WholeDigitsSaid = 12;
constexpr qsizetype DecimalsSaid = 2;

QString digitByDigit(QStringView digits) {
  QString said;
  for (const QChar digit : digits) {
    if (!said.isEmpty())
      said += u' ';
    said += digit;
  }
  return said;
}

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// The text of a window's notice as written, for a braille display: a label without a name, so
// that Orca speaks the notice's words once and builds its braille flash from this text (it reads
// a notification's labels for braille, a label's name before its text).
class NoticeTextAccessible : public QAccessibleInterface, public ReadOnlyText<QAccessibleTextInterface> {
public:
  explicit NoticeTextAccessible(QAccessibleInterface *notice) : notice_(notice) {}

  void setWritten(const QString &written) { written_ = written; }

  bool isValid() const override { return notice_->isValid(); }
  QObject *object() const override { return nullptr; }
  QWindow *window() const override { return notice_->window(); }
  QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(QAccessible::Relation) const override {
    return {};
  }
  QAccessibleInterface *focusChild() const override { return nullptr; }
  QAccessibleInterface *childAt(int, int) const override { return nullptr; }
  QAccessibleInterface *parent() const override { return notice_; }
  QAccessibleInterface *child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface *) const override { return -1; }
  QString text(QAccessible::Text) const override { return {}; }
  void setText(QAccessible::Text, const QString &) override {}
  QRect rect() const override { return {}; }
  QAccessible::Role role() const override { return QAccessible::StaticText; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.invisible = written_.isEmpty();
    state.readOnly = true;
    return state;
  }
  void *interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface *>(this) : nullptr;
  }

  // The text, read only, without a caret or a selection.
  QString text(int startOffset, int endOffset) const override {
    return written_.mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return int(written_.size()); }
  QString attributes(int, int *startOffset, int *endOffset) const override {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
  }

private:
  QAccessibleInterface *notice_;
  QString written_;
};

// A window's notice: an object of the accessibility tree only, which holds the last words told
// and shows itself to say them. Qt before 6.8 has no announcement event, and a description
// change carries no text that a reader would speak. The words as spoken are its description (it
// has no name, so that a reader takes them from there); its one child holds them as written.
class NoticeAccessible : public QAccessibleInterface {
public:
  explicit NoticeAccessible(QWidget *window)
      : window_(window), textId_(QAccessible::registerAccessibleInterface(new NoticeTextAccessible(this))) {}
  ~NoticeAccessible() override { QAccessible::deleteAccessibleInterface(textId_); }
  NoticeAccessible(const NoticeAccessible &) = delete;
  NoticeAccessible &operator=(const NoticeAccessible &) = delete;

  void tell(const QString &written, const QString &spoken) {
    spoken_ = spoken;
    static_cast<NoticeTextAccessible *>(child(0))->setWritten(written);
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
  QAccessibleInterface *child(int index) const override {
    return index == 0 ? QAccessible::accessibleInterface(textId_) : nullptr;
  }
  int childCount() const override { return 1; }
  int indexOfChild(const QAccessibleInterface *child) const override {
    return child && child == QAccessible::accessibleInterface(textId_) ? 0 : -1;
  }
  QString text(QAccessible::Text t) const override { return t == QAccessible::Description ? spoken_ : QString(); }
  void setText(QAccessible::Text, const QString &) override {}
  QRect rect() const override { return {}; }
  QAccessible::Role role() const override { return QAccessible::Notification; }
  // No place on screen and no focus: Tab never reaches it; before the first words it is hidden.
  QAccessible::State state() const override {
    QAccessible::State state;
    state.invisible = spoken_.isEmpty();
    return state;
  }

private:
  QPointer<QWidget> window_;
  QAccessible::Id textId_;
  QString spoken_;
};
#endif

} // namespace

QString spokenForm(const QString &written) {
  static const QRegularExpression number(QStringLiteral(R"((\d+)(?:,(\d+))?(?:E([+-])(\d+))?)"));
  QString spoken;
  qsizetype done = 0;
  for (const QRegularExpressionMatch &found : number.globalMatch(written)) {
    spoken += written.sliced(done, found.capturedStart() - done);
    const QStringView whole = found.capturedView(1), decimals = found.capturedView(2);
    spoken += whole.size() > WholeDigitsSaid ? digitByDigit(whole) : whole.toString();
    if (!decimals.isEmpty())
      spoken += u',' + (decimals.size() > DecimalsSaid ? digitByDigit(decimals) : decimals.toString());
    if (found.hasCaptured(4))
      spoken += QStringLiteral(" per 10 alla %1%2")
                    .arg(found.capturedView(3) == u"-" ? QStringLiteral("meno ") : QString())
                    .arg(found.capturedView(4).toInt());
    done = found.capturedEnd();
  }
  return spoken + written.sliced(done);
}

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
  const QString spoken = spokenForm(words);
  switch (route) {
  case AnnouncementRoute::NoticeShown:
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    if (auto *shown = static_cast<NoticeAccessible *>(notice()))
      shown->tell(words, spoken);
#endif
    break;
  case AnnouncementRoute::TextValueChange: {
    QWidget *source = window_->focusWidget() ? window_->focusWidget() : window_.data();
    QAccessibleValueChangeEvent changed(source, spoken);
    QAccessible::updateAccessibility(&changed);
    break;
  }
  case AnnouncementRoute::AnnouncementEvent: {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent said(window_.data(), spoken);
    QAccessible::updateAccessibility(&said);
#endif
    break;
  }
  }
}

} // namespace runtime
