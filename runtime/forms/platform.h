// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

class QApplication;

// What the runtime does differently on a platform, declared once here and defined in one file per
// platform (the build picks one): platform_x11.cpp where windows are X11's, platform_windows.cpp,
// platform_wasm.cpp for the browser.
namespace runtime::platform {

// Called once, before the application object exists.
void prepareProcess();

// Called once the application object exists, before any window.
void adaptApplication(QApplication &application);

// Where the toolkit's translations may be besides the folder Qt keeps them in.
QStringList translationFolders();

} // namespace runtime::platform
