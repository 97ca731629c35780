// SPDX-License-Identifier: GPL-3.0-or-later
#include "project.h"

#include "app_config.h"
#include "layout.h"

namespace app {

// Gathers the UTF-16 settings, a fixed Italian locale and the form's font into a new value that
// the caller owns and may move.
runtime::ProjectDescription projectDescription() {
  // Designated initializers must follow the order of the struct's fields.
  return {
      .applicationName = QString::fromUtf16(settings::ApplicationName),
      .desktopId = QString::fromUtf16(settings::DesktopId),
      .windowIconFolder = QStringLiteral(":/window-icon"),
      .version = QString::fromUtf16(settings::ApplicationVersion),
      .title = QString::fromUtf16(settings::MessageTitle),
      .locale = QLocale(QLocale::Italian, QLocale::Italy),
      .font = ui::Form1Description.font,
  };
}

} // namespace app
