/*
 * Brings the program up in a fixed order: the QApplication, its names and style, the start-up
 * form, then the event loop, whose exit code is returned.
 */
#include "startup.h"

#include "form.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

namespace runtime {

void prepareApplication(QApplication &application, const ProjectDescription &project) {
  QApplication::setApplicationName(project.applicationName);
  QApplication::setApplicationVersion(project.version);
  if (!project.title.isEmpty())
    QApplication::setApplicationDisplayName(project.title);
  // One look everywhere: the window is drawn to the pixel, whatever the desktop's theme.
  const QString fusion = QStringLiteral("Fusion");
  // If the factory cannot make the style it returns null, and the current one stays.
  if (QApplication::style()->name().compare(fusion, Qt::CaseInsensitive) != 0)
    if (QStyle *style = QStyleFactory::create(fusion))
      application.setStyle(style);
}

std::unique_ptr<Form> showStartupForm(const ProjectDescription &project) {
  std::unique_ptr<Form> form = project.createStartupForm();
  // With no project title the caption stands in, which can be read only once the form exists.
  if (project.title.isEmpty())
    QApplication::setApplicationDisplayName(form->windowTitle());
  form->showAsStartup();
  return form;
}

int start(int &argc, char **argv, const ProjectDescription &project) {
  QApplication application(argc, argv);
  prepareApplication(application, project);
  // Declared after application, so the form is destroyed first, while the QApplication it needs
  // still lives.
  const std::unique_ptr<Form> form = showStartupForm(project);
  return application.exec();
}

} // namespace runtime
