// SPDX-License-Identifier: GPL-3.0-or-later
// Windows: the program carries its own Qt, and its translations beside it.
#include "platform.h"

#include <QCoreApplication>

namespace runtime::platform {

void prepareProcess() {}

void adaptApplication(QApplication &) {}

QStringList translationFolders() { return {QCoreApplication::applicationDirPath() + QStringLiteral("/translations")}; }

} // namespace runtime::platform
