// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QApplication;

// What the window side of the runtime does differently on a platform, declared once here and
// defined in platform_window_native.cpp.
namespace runtime::platform {

// Called once the application object exists, before any window.
void adaptApplication(QApplication &application);

} // namespace runtime::platform
