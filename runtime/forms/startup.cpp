// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup.h"

#include "accessibility.h"
#include "fonts.h"
#include "message_box.h"
#include "platform.h"
#include "zoomed_style.h"

#include <QDir>
#include <QIcon>
#include <QLibraryInfo>
#include <QStyle>
#include <QStyleFactory>
#include <QTranslator>

namespace runtime {

namespace {

// Where the toolkit's translations are: where Qt keeps them, then where the platform keeps its own
// (inside the program in a browser, beside it on Windows).
QStringList toolkitTranslationFolders() {
  return QStringList{QLibraryInfo::path(QLibraryInfo::TranslationsPath)} + platform::translationFolders();
}

// An icon of every picture in a folder, each the icon at its own size.
QIcon iconFrom(const QString &folder) {
  QIcon icon;
  if (folder.isEmpty())
    return icon;
  const QDir pictures(folder);
  for (const QString &file : pictures.entryList(QDir::Files))
    icon.addFile(pictures.filePath(file));
  return icon;
}

} // namespace

// The toolkit's own texts (a text box's context menu, the message box's button) in the program's
// language; where no translation is found, they stay English, and that is said.
void installToolkitTranslation(QCoreApplication &application, const QLocale &locale) {
  auto *translator = new QTranslator(&application);
  const QStringList folders = toolkitTranslationFolders();
  for (const QString &folder : folders)
    if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
      QCoreApplication::installTranslator(translator);
      return;
    }
  delete translator;
  qWarning("No Qt translation for %s (qtbase_%s.qm) in %s: the toolkit's own texts stay in English",
           qPrintable(locale.name()), qPrintable(locale.name()), qPrintable(folders.join(QStringLiteral(", "))));
}

int &Application::prepareProcess(int &argc) {
  QGuiApplication::setDesktopSettingsAware(false); // only before the application object
  platform::prepareProcess();
  return argc;
}

Application::Application(int &argc, char **argv, ProjectDescription project)
    : QApplication(prepareProcess(argc), argv), project_(std::move(project)) {
  setApplicationName(project_.applicationName);
  setApplicationVersion(project_.version);
  setDesktopFileName(project_.desktopId); // the Wayland app_id
  setWindowIcon(iconFrom(project_.windowIconFolder));
  QLocale::setDefault(project_.locale); // also what assistive technology is told
  installToolkitTranslation(*this, project_.locale);
  installAccessibility();
  platform::adaptApplication(*this);
  // One look everywhere: the classic style and its own colours, whatever the desktop's theme.
  if (QStyle *style = QStyleFactory::create(QStringLiteral("Windows"))) {
    setStyle(new ZoomedStyle(style)); // the same at 100 %, and whole at every zoom
    setPalette(style->standardPalette());
  } else {
    qWarning("No \"Windows\" style in this Qt: the window is drawn in the %s style", qPrintable(this->style()->name()));
  }
  addEmbeddedFaces();
  // The message boxes keep the toolkit's own font; the controls start from the window's, so that
  // none of them is first laid out in a face it never shows.
  setMessageFont(font());
  setFont(interfaceFont(project_.font.points, project_.font.weight));
}

void Application::showAsStartup(Form &form) {
  if (project_.title.isEmpty()) {
    // Qt adds the display name to the title of every window that does not end with it, so it is
    // set only where every title is the caption.
    setApplicationDisplayName(form.windowTitle());
    setMessageTitle(form.windowTitle());
  } else {
    setMessageTitle(project_.title);
  }
  // Qt 6.4 on X11 names every window's class after the application name, read once, when the first
  // window is made; the accessibility bridge reports the same name as the application's. So the
  // name is the desktop id while the window is made, for the desktop to match it with its desktop
  // file, and the name a person reads after.
  QWidget &window = form.fitToScreen();
  setApplicationName(project_.desktopId);
  window.winId();
  setApplicationName(project_.applicationName);
  form.showAsStartup();
}

} // namespace runtime
