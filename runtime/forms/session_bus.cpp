// SPDX-License-Identifier: GPL-3.0-or-later
#include "session_bus.h"

#include <QByteArray>
#include <QFileInfo>
#include <QString>

#ifdef AP_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace runtime {

#ifdef AP_HAVE_XCB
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
} // namespace
#endif

void startNoSessionBus() {
#ifdef AP_HAVE_XCB
  // Where libdbus finds a session bus without starting one: its address, or the user's bus socket.
  const QString runtimeFolder = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS") ||
      (!runtimeFolder.isEmpty() && QFileInfo::exists(runtimeFolder + QStringLiteral("/bus"))))
    return;
  if (!qEnvironmentVariableIsSet("AT_SPI_BUS_ADDRESS"))
    if (const QByteArray address = rootWindowProperty("AT_SPI_BUS"); !address.isEmpty())
      qputenv("AT_SPI_BUS_ADDRESS", address);
  qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:"); // an address libdbus cannot connect to, and starts nothing for
#endif
}

} // namespace runtime
