// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Another X client beside the program under test, on the same display: its own connection to the
// X server, doing what another program on the desktop may do.
#include <QtGlobal>

#include <xcb/xcb.h>

#include <cstdlib>
#include <string_view>

namespace fixture {

class XClient {
public:
  XClient() : connection_(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(connection_))
      qFatal("no X display to connect to");
  }
  ~XClient() { xcb_disconnect(connection_); }
  XClient(const XClient &) = delete;
  XClient &operator=(const XClient &) = delete;

  // Destroys a window, as `xdotool windowclose` does; true once the server has done it.
  bool destroyWindow(WId window) {
    const xcb_void_cookie_t done = xcb_destroy_window_checked(connection_, xcb_window_t(window));
    xcb_generic_error_t *error = xcb_request_check(connection_, done);
    std::free(error);
    return !error;
  }

  // Takes the selection named (CLIPBOARD, PRIMARY) with a window of its own, and from then on
  // answers none of the requests for it: a clipboard owner that has stopped answering.
  void takeSelectionSilently(std::string_view selection) {
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    const xcb_window_t owner = xcb_generate_id(connection_);
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, owner, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, 0, nullptr);
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, uint16_t(selection.size()), selection.data()), nullptr);
    xcb_set_selection_owner(connection_, owner, atom->atom, XCB_CURRENT_TIME);
    std::free(atom);
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr)); // a round trip
  }

private:
  xcb_connection_t *connection_;
};

} // namespace fixture
