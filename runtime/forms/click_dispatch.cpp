// SPDX-License-Identifier: GPL-3.0-or-later
#include "click_dispatch.h"

#include "message_box.h"
#include "runtime_error.h"

#include <QAbstractButton>

#include <new>

namespace runtime {

void connectClick(QAbstractButton *button, std::function<void()> handler) {
  QObject::connect(button, &QAbstractButton::clicked, button, [button, handler = std::move(handler)] {
    // A click that comes while a message box is open over the window (a reader's press that the
    // toolkit ends a moment later, a program's own click) runs nothing, as a mouse click there
    // would not: one box at a time, and the window as the box found it.
    if (isUnderModalBox(*button))
      return;
    try {
      handler();
    } catch (const RuntimeError &error) {
      reportUnhandledError(error);
    } catch (const std::bad_alloc &) {
      reportUnhandledError(RuntimeError(QStringLiteral("7"), QStringLiteral("Memoria esaurita")));
    }
  });
}

} // namespace runtime
