// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

class QApplication;

// What the runtime does differently on a platform, declared once here and defined in one file per
// platform (the build picks one): platform_x11.cpp where windows are X11's, platform_windows.cpp
// on Windows. (The browser page uses the core alone, without this runtime.)
namespace runtime::platform {

// Called once, before the application object exists.
void prepareProcess();

// Called once the application object exists, before any window.
void adaptApplication(QApplication &application);

// Where the toolkit's translations may be besides the folder Qt keeps them in.
QStringList translationFolders();

} // namespace runtime::platform
