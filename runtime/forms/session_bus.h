// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace runtime {

// Where there is no session bus, keeps libdbus from starting one: asked for the session bus, it
// runs dbus-launch, whose dbus-daemon outlives the program, only for the toolkit to look for the
// accessibility bus there. The accessibility bus that a desktop publishes on the X display (for
// programs without a session bus, such as those run as root) is handed to the toolkit directly.
// Does nothing where a session bus is at hand, or where windows are not X11's. To be called
// before the application object.
void startNoSessionBus();

} // namespace runtime
