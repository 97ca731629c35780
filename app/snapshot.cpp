// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the window to a PNG without a display: the window as it opens, or with a worked
// example (base 3, height 4, CALCOLA pressed) when asked, at a zoom in percent if one is given. --controls also prints
// where each control is in the window, as JSON ({"Option1": [x, y, width, height], ...}), for tests that drive another
// build of the window by its pixels.
#include "form1.h"
#include "project.h"
#include "startup.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPixmap>

#include <cstdio>

int main(int argc, char *argv[]) {
  bool example = false;
  bool listControls = false;
  int zoom = 100;
  bool understood = argc >= 2;
  for (int i = 2; i < argc && understood; ++i) {
    const QByteArray option(argv[i]);
    if (option == "--example")
      example = true;
    else if (option == "--controls")
      listControls = true;
    else if (option.startsWith("--zoom="))
      zoom = option.mid(7).toInt(&understood);
    else
      understood = false;
  }
  if (!understood) {
    std::fprintf(stderr, "usage: %s OUTPUT.png [--example] [--controls] [--zoom=PERCENT]\n", argv[0]);
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  runtime::Application application(argc, argv, app::projectDescription());
  const std::unique_ptr<ui::Form1> window = application.showStartupForm<ui::Form1>();
  window->setZoom(zoom);
  if (example) {
    window->Option(1).click(); // selects it and runs its handler
    window->Text(2).setText(QStringLiteral("3"));
    window->Text(4).setText(QStringLiteral("4"));
    window->Command2_Click();
  }
  QApplication::processEvents();
  if (!window->grab().save(QString::fromLocal8Bit(argv[1]))) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  if (listControls) {
    QJsonObject controls;
    for (const QWidget *control : window->findChildren<QWidget *>())
      if (!control->objectName().isEmpty()) {
        const QRect place(control->mapTo(window.get(), QPoint(0, 0)), control->size());
        controls.insert(control->objectName(), QJsonArray{place.x(), place.y(), place.width(), place.height()});
      }
    std::fputs(QJsonDocument(controls).toJson().constData(), stdout);
  }
  return 0;
}
