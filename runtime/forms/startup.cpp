// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup.h"

#include "accessibility.h"
#include "fonts.h"
#include "form.h"
#include "message_box.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QStyle>
#include <QStyleFactory>
#include <QTranslator>

#include <thread>

#ifdef AP_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#endif

namespace runtime {

namespace {

// Where the toolkit's translations are: where Qt keeps them, and on Windows also beside the
// program, where it ships its own copy. Elsewhere a folder beside the program is not searched, as
// an installed program there uses the system's Qt.
QStringList toolkitTranslationFolders() {
  QStringList folders{QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
#ifdef Q_OS_WIN
  folders.append(QCoreApplication::applicationDirPath() + QStringLiteral("/translations"));
#endif
  return folders;
}

// The toolkit's own texts (a text box's context menu, the message box's button) in the program's
// language.
void installToolkitTranslation(QApplication &application, const QLocale &locale) {
  auto *translator = new QTranslator(&application);
  for (const QString &folder : toolkitTranslationFolders())
    if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
      QCoreApplication::installTranslator(translator);
      return;
    }
  delete translator;
}

// Start-up's longest step is reading the system's font configuration and building the toolkit's
// font database from it, so both run on worker threads while the main thread makes the
// application, connects to the accessibility bus, which mostly waits, and sets up the rest, none
// of which needs fonts before the database is joined. The database needs the application object
// (QFontDatabase is thread-safe); fontconfig's own reading does not (fontconfig is thread-safe),
// and it starts before the application object where the session bus is at hand. Without one,
// connecting starts a bus (libdbus runs dbus-launch), a wait that hides the whole reading; a
// thread started sooner would only compete with the application object's construction.
//
// Connecting may fork: with no session bus set, libdbus starts one. The sanitizer's allocator is
// not fork-safe (a thread allocating during the fork leaves the child locked before its exec), so
// in a sanitizer build the connection comes first and alone.
#ifdef AP_SANITIZE
constexpr bool ForkSafeAllocator = false;
#else
constexpr bool ForkSafeAllocator = true;
#endif

#ifdef AP_HAVE_FONTCONFIG
std::jthread fontConfigurationReader;

// What libdbus connects to without starting a bus: the address it is given, or the user's bus
// socket in the runtime folder.
bool sessionBusAtHand() {
  if (std::getenv("DBUS_SESSION_BUS_ADDRESS"))
    return true;
  const char *runtimeFolder = std::getenv("XDG_RUNTIME_DIR");
  std::error_code unknown;
  return runtimeFolder && std::filesystem::is_socket(std::filesystem::path(runtimeFolder) / "bus", unknown);
}
#endif

void startReadingFontConfiguration() {
#ifdef AP_HAVE_FONTCONFIG
  if (ForkSafeAllocator && !fontConfigurationReader.joinable() && sessionBusAtHand())
    fontConfigurationReader = std::jthread([] { FcInit(); });
#endif
}

void loadFontDatabase() {
#ifdef AP_HAVE_FONTCONFIG
  if (fontConfigurationReader.joinable())
    fontConfigurationReader.join();
#endif
  QFontDatabase::families();
}

} // namespace

void prepareProcess() {
  QGuiApplication::setDesktopSettingsAware(false);
  startReadingFontConfiguration();
}

void prepareApplication(QApplication &application, const ProjectDescription &project) {
  if (!ForkSafeAllocator)
    connectAccessibility();
  std::jthread fontDatabaseLoader(loadFontDatabase);
  if (ForkSafeAllocator)
    connectAccessibility();
  QApplication::setApplicationName(project.applicationName);
  QApplication::setApplicationVersion(project.version);
  QLocale::setDefault(project.locale); // also what assistive technology is told
  installToolkitTranslation(application, project.locale);
  installAccessibility();
  // One look everywhere: the classic style and its own colours, whatever the desktop's theme.
  if (QStyle *style = QStyleFactory::create(QStringLiteral("Windows"))) {
    application.setStyle(style);
    QApplication::setPalette(style->standardPalette());
  }
  fontDatabaseLoader.join();
  // The message boxes keep the toolkit's own font; the controls start from the window's, so that
  // none of them is first laid out in a face it never shows.
  setMessageFont(QApplication::font());
  QApplication::setFont(interfaceFont(project.font.points, project.font.weight));
}

std::unique_ptr<Form> showStartupForm(const ProjectDescription &project) {
  std::unique_ptr<Form> form = project.createStartupForm();
  if (project.title.isEmpty()) {
    // Qt adds the display name to the title of every window that does not end with it, so it is
    // set only where every title is the caption.
    QApplication::setApplicationDisplayName(form->windowTitle());
    setMessageTitle(form->windowTitle());
  } else {
    setMessageTitle(project.title);
  }
  form->showAsStartup();
  return form;
}

int start(int &argc, char **argv, const ProjectDescription &project) {
  prepareProcess();
  QApplication application(argc, argv);
  prepareApplication(application, project);
  const std::unique_ptr<Form> form = showStartupForm(project);
  return application.exec();
}

} // namespace runtime
