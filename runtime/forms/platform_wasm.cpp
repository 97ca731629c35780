// SPDX-License-Identifier: GPL-3.0-or-later
// The browser: no system faces, no Qt translations but those the program carries, and a platform
// that lets a click activate a window a modal box blocks.
#include "platform.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

namespace runtime::platform {

void prepareProcess() {}

void adaptApplication(QApplication &application) {
  // Qt 6.4's browser platform activates a window that a modal message box blocks when it is
  // clicked, and the box then gets no keys: Enter no longer closes it. The box takes activation
  // back, as a desktop's window manager would keep it.
  QObject::connect(&application, &QGuiApplication::focusWindowChanged, &application, [](QWindow *window) {
    QWidget *modal = QApplication::activeModalWidget();
    if (window && modal && modal->windowHandle() != window && !modal->isAncestorOf(QWidget::find(window->winId())))
      modal->activateWindow();
  });
}

QStringList translationFolders() { return {QStringLiteral(":/translations")}; } // carried inside the program

} // namespace runtime::platform
