// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the X server has put on the screen, as its Damage extension reports it: the time a
// window's pixels first change, or the time a region of it has all been redrawn. A separate
// connection watches, so the figures are the server's, not what the program believes it drew.
#include "monotonic_clock.h"

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <poll.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace bench {

struct Area {
  int left, top, right, bottom; // right and bottom excluded
};

class ScreenDamage {
public:
  ScreenDamage() : connection_(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(connection_))
      return;
    const xcb_query_extension_reply_t *extension = xcb_get_extension_data(connection_, &xcb_damage_id);
    if (!extension || !extension->present)
      return;
    firstEvent_ = extension->first_event;
    free(xcb_damage_query_version_reply(connection_, xcb_damage_query_version(connection_, 1, 1), nullptr));
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    ok_ = true;
  }
  ~ScreenDamage() { xcb_disconnect(connection_); }
  ScreenDamage(const ScreenDamage &) = delete;
  ScreenDamage &operator=(const ScreenDamage &) = delete;

  bool ok() const { return ok_; }

  // From now on, every window created on the screen is watched.
  void watchNewWindows() {
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_);
  }
  void watch(xcb_window_t window) {
    watched_.push_back(window);
    const xcb_damage_damage_t damage = xcb_generate_id(connection_);
    xcb_damage_create(connection_, damage, window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    damages_.push_back(damage);
    xcb_flush(connection_);
  }
  // Stops watching the windows seen so far, and drops every event the server has sent until now.
  void forgetWindows() {
    for (xcb_damage_damage_t damage : damages_)
      xcb_damage_destroy(connection_, damage);
    damages_.clear();
    watched_.clear();
    free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr)); // a round trip
    while (xcb_generic_event_t *event = xcb_poll_for_event(connection_))
      free(event);
  }

  // Waits until the damage reported since the call covers the area (any damage at all when the
  // area is empty), running idle() between polls; returns when it did, or 0 after the timeout.
  long long waitFor(Area area, int timeoutMs, const std::function<void()> &idle = {}) {
    const long long deadline = monotonicNanoseconds() + timeoutMs * 1000000LL;
    std::vector<Area> seen;
    while (monotonicNanoseconds() < deadline) {
      while (xcb_generic_event_t *event = xcb_poll_for_event(connection_)) {
        const std::unique_ptr<xcb_generic_event_t, decltype(&free)> owned(event, &free);
        const int type = event->response_type & 0x7F;
        if (type == XCB_CREATE_NOTIFY) {
          watch(reinterpret_cast<xcb_create_notify_event_t *>(event)->window);
        } else if (type == firstEvent_ + XCB_DAMAGE_NOTIFY) {
          const auto *notify = reinterpret_cast<xcb_damage_notify_event_t *>(event);
          if (std::find(watched_.begin(), watched_.end(), notify->drawable) == watched_.end())
            continue;
          const Area damaged{notify->area.x, notify->area.y, notify->area.x + notify->area.width,
                             notify->area.y + notify->area.height};
          seen.push_back(damaged);
          if (area.right <= area.left || coveredBy(area, seen))
            return monotonicNanoseconds();
        }
      }
      if (idle)
        idle();
      else {
        pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
        poll(&fd, 1, 1);
      }
    }
    return 0;
  }

private:
  // Whether every pixel of the area lies in one of the damaged rectangles.
  static bool coveredBy(const Area &area, const std::vector<Area> &rectangles) {
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x) {
        bool inside = false;
        for (const Area &r : rectangles)
          if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) {
            inside = true;
            break;
          }
        if (!inside)
          return false;
      }
    return true;
  }

  xcb_connection_t *connection_;
  xcb_window_t root_ = 0;
  int firstEvent_ = 0;
  bool ok_ = false;
  std::vector<xcb_damage_damage_t> damages_;
  std::vector<xcb_window_t> watched_;
};

} // namespace bench
