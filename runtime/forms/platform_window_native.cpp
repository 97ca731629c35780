// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform_window.h"

namespace runtime::platform {

void adaptApplication(QApplication &) {} // the desktop platforms need nothing of their own

} // namespace runtime::platform
