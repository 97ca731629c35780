// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QAbstractButton;
class QWidget;

namespace runtime {

// Connects the click of a button to a handler. The handler runs to its end or to a run-time
// error, which is reported as an unhandled error; nothing escapes into the event loop.
void connectClick(QAbstractButton *button, QWidget *owner, std::function<void()> handler);

} // namespace runtime
