// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "form.h"

#include <QLocale>
#include <QString>

#include <functional>
#include <memory>

class QApplication;

namespace runtime {

// What the entry point hands to the runtime: who the program is and how to build its start-up
// window. The program has no start-up procedure and one window.
struct ProjectDescription {
  QString applicationName;
  QString version;
  QString title;  // message boxes' default title; empty: the start-up window's caption
  QLocale locale; // the language of the interface, also of the toolkit's own texts
  FontSpec font;  // the start-up window's font, which its controls start from
  std::function<std::unique_ptr<Form>()> createStartupForm;
};

// Before the application object: the program draws its own look, so Qt is told not to follow the
// desktop's settings, and so loads no desktop theme (on GNOME, GTK). Where fonts come from
// fontconfig and a session bus is at hand, it also starts reading the font configuration on a
// worker thread.
void prepareProcess();

// Sets the application's identity, language and look for the program described.
void prepareApplication(QApplication &application, const ProjectDescription &project);

// Builds the start-up window, takes its caption as the default title where none is set, and
// shows it with the focus on its first control in tab order.
std::unique_ptr<Form> showStartupForm(const ProjectDescription &project);

// The start entry: prepares the process, makes the application, shows the start-up window and runs the event loop
// until the window is closed; returns the program's exit code.
int start(int &argc, char **argv, const ProjectDescription &project);

} // namespace runtime
