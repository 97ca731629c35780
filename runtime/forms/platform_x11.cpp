// SPDX-License-Identifier: GPL-3.0-or-later
// Where windows are X11's: no session bus started where there is none, and a message box whose
// window another program destroys closed.
#include "platform.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QDialog>
#include <QFileInfo>
#include <QString>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>

namespace runtime::platform {

namespace {
// The text of a property of the X display's root window, or nothing.
QByteArray rootWindowProperty(const char *name) {
  QByteArray value;
  xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
  if (!xcb_connection_has_error(connection)) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_intern_atom_reply_t *atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, true, uint16_t(qstrlen(name)), name), nullptr);
    if (atom && atom->atom != XCB_ATOM_NONE) {
      constexpr uint32_t Longs = 1024; // 4 KiB: more than any bus address
      xcb_get_property_reply_t *property = xcb_get_property_reply(
          connection, xcb_get_property(connection, false, root, atom->atom, XCB_ATOM_STRING, 0, Longs), nullptr);
      if (property)
        value = QByteArray(static_cast<const char *>(xcb_get_property_value(property)),
                           xcb_get_property_value_length(property));
      std::free(property);
    }
    std::free(atom);
  }
  xcb_disconnect(connection);
  return value;
}

// Any client may destroy any window, and the X server tells the window's own client (Qt's windows
// select structure notifications); Qt 6.4's X11 platform drops the notice, and a modal box's
// caller waited for good. The notice is read here before Qt sees it, and the shown dialog whose
// window it was is closed as by its escape button (tst_handlers'
// destroyedMessageBoxCountsAsClosed).
class DestroyedDialogFilter : public QAbstractNativeEventFilter {
public:
  bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override {
    if (type != "xcb_generic_event_t")
      return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    constexpr std::uint8_t SentByClient = 0x80;
    if ((event->response_type & ~SentByClient) != XCB_DESTROY_NOTIFY)
      return false;
    const xcb_window_t window = static_cast<const xcb_destroy_notify_event_t *>(message)->window;
    for (QWidget *widget : QApplication::topLevelWidgets())
      if (auto *dialog = qobject_cast<QDialog *>(widget);
          dialog && dialog->isVisible() && dialog->internalWinId() && xcb_window_t(dialog->internalWinId()) == window)
        QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
    return false;
  }
};
} // namespace

// Where there is no session bus, keeps libdbus from starting one: asked for the session bus, it
// runs dbus-launch, whose dbus-daemon outlives the program, only for the toolkit to look for the
// accessibility bus there. The accessibility bus that a desktop publishes on the X display (for
// programs without a session bus, such as those run as root) is handed to the toolkit directly.
void prepareProcess() {
  // Where libdbus finds a session bus without starting one: its address, or the user's bus socket.
  const QString runtimeFolder = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS") ||
      (!runtimeFolder.isEmpty() && QFileInfo::exists(runtimeFolder + QStringLiteral("/bus"))))
    return;
  if (!qEnvironmentVariableIsSet("AT_SPI_BUS_ADDRESS"))
    if (const QByteArray address = rootWindowProperty("AT_SPI_BUS"); !address.isEmpty())
      qputenv("AT_SPI_BUS_ADDRESS", address);
  qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:"); // an address libdbus cannot connect to, and starts nothing for
}

void adaptApplication(QApplication &application) {
  static DestroyedDialogFilter filter; // for the application's whole life
  application.installNativeEventFilter(&filter);
}

QStringList translationFolders() { return {}; } // the system's Qt keeps them where it says

} // namespace runtime::platform
