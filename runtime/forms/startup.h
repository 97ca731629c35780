// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "form.h"

#include <QApplication>
#include <QLocale>
#include <QString>

#include <concepts>
#include <memory>

namespace runtime {

// What the entry point hands to the runtime: who the program is and how its start-up window
// looks. The program has no start-up procedure and one window.
struct ProjectDescription {
  QString applicationName;  // as a person reads it; also what assistive technology is told
  QString desktopId;        // the desktop file's name without ".desktop": app_id, X window class
  QString windowIconFolder; // the window icon's pictures, one per size; none: the platform's icon
  QString version;
  QString title;  // message boxes' default title; empty: the start-up window's caption
  QLocale locale; // the language of the interface, also of the toolkit's own texts
  FontSpec font;  // the start-up window's font, which its controls start from
};

// The toolkit's own texts (a text box's context menu, the message box's button, the command line's
// help) in the program's language, for as long as the application lives.
void installToolkitTranslation(QCoreApplication &application, const QLocale &locale);

// The application as the program runs it. Qt is told before the application object exists not to
// follow the desktop's settings (the program draws its own look, so no desktop theme loads: on
// GNOME, GTK); then the application takes the program's identity, language and classic look,
// and the window's font before any control is built.
class Application : public QApplication {
  Q_OBJECT
public:
  Application(int &argc, char **argv, ProjectDescription project);

  // The running application, or none where another kind was made.
  static Application *instance() { return qobject_cast<Application *>(QCoreApplication::instance()); }

  // Builds the start-up window, takes its caption as the default title where none is set, and
  // shows it with the focus on its first control in tab order.
  template <std::derived_from<Form> StartupForm> std::unique_ptr<StartupForm> showStartupForm() {
    auto form = std::make_unique<StartupForm>();
    showAsStartup(*form);
    return form;
  }

private:
  // What comes before the application object: no desktop settings, no session bus started.
  static int &prepareProcess(int &argc);
  void showAsStartup(Form &form);

  ProjectDescription project_;
};

// The start entry: makes the application, shows the start-up window and runs the event loop until
// the window is closed; returns the program's exit code. The application and the argument count it
// refers to live off the stack: in a browser the event loop leaves by unwinding the stack while
// the page, and so the application, lives on.
template <std::derived_from<Form> StartupForm> int start(int argc, char **argv, ProjectDescription project) {
  const auto count = std::make_unique<int>(argc);
  const auto application = std::make_unique<Application>(*count, argv, std::move(project));
  const std::unique_ptr<StartupForm> form = application->showStartupForm<StartupForm>();
  return QApplication::exec();
}

} // namespace runtime
