// SPDX-License-Identifier: GPL-3.0-or-later
#include "click_dispatch.h"

#include "message_box.h"
#include "runtime_error.h"

#include <QAbstractButton>

#include <new>

namespace runtime {

void connectClick(QAbstractButton *button, std::function<void()> handler) {
  QObject::connect(button, &QAbstractButton::clicked, button, [handler = std::move(handler)] {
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
