// SPDX-License-Identifier: GPL-3.0-or-later
#include "project.h"

#include "app_config.h"
#include "layout.h"

namespace ui {

// Gathers the application's identity from the configuration constants, fixes the locale to Italian
// whatever the system uses, and takes the font from Form1Description so that application and
// window share one definition.
runtime::ProjectDescription projectDescription() {
  return {
      .applicationName = QString::fromUtf16(ApplicationName),
      .desktopId = QString::fromUtf16(DesktopId),
      .windowIconFolder = QStringLiteral(":/window-icon"),
      .version = QString::fromUtf16(ApplicationVersion),
      .title = QString::fromUtf16(MessageTitle),
      .locale = QLocale(QLocale::Italian, QLocale::Italy),
      .font = Form1Description.font,
  };
}

} // namespace ui
