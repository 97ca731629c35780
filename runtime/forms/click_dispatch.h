// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QAbstractButton;

namespace runtime {

// Connects the click of a button to a handler. The handler runs to its end or to a run-time
// error, which is reported as an unhandled error; nothing escapes into the event loop. The
// connection belongs to the button, so that assistive technology sees no control relation from
// the button to the window. No handler runs while a message box is open over the window.
void connectClick(QAbstractButton *button, std::function<void()> handler);

} // namespace runtime
