// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_watch.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QDialog>

#ifdef AP_HAVE_XCB
#include <xcb/xproto.h>
#endif

namespace runtime {

#ifdef AP_HAVE_XCB
namespace {
// The X server tells a window's own client of its destruction (Qt's windows select structure
// notifications); Qt drops the notice, so it is read here before Qt sees it.
class DestroyNotifyFilter : public QAbstractNativeEventFilter {
public:
  explicit DestroyNotifyFilter(QDialog &dialog) : dialog_(&dialog) {}

  bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override {
    if (type != "xcb_generic_event_t" || !dialog_ || !dialog_->internalWinId())
      return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    constexpr std::uint8_t SentByClient = 0x80;
    if ((event->response_type & ~SentByClient) != XCB_DESTROY_NOTIFY)
      return false;
    const auto *destroyed = static_cast<const xcb_destroy_notify_event_t *>(message);
    if (destroyed->window == xcb_window_t(dialog_->internalWinId()))
      QMetaObject::invokeMethod(dialog_, &QDialog::reject, Qt::QueuedConnection);
    return false;
  }

private:
  QPointer<QDialog> dialog_;
};
} // namespace

DestroyedWindowWatch::DestroyedWindowWatch(QDialog &dialog) : filter_(new DestroyNotifyFilter(dialog)) {
  QCoreApplication::instance()->installNativeEventFilter(filter_.get());
}
#else
DestroyedWindowWatch::DestroyedWindowWatch(QDialog &) {}
#endif

DestroyedWindowWatch::~DestroyedWindowWatch() {
  if (filter_)
    QCoreApplication::instance()->removeNativeEventFilter(filter_.get());
}

} // namespace runtime
