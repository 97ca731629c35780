// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line.h"

#include "app_config.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace app {

std::optional<int> answerCommandLine(int argc, char **argv, const runtime::ProjectDescription &project) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i)
    arguments << QString::fromLocal8Bit(argv[i]);
  QCommandLineParser parser;
  // One dash is a whole word, as in the toolkit's own options: "-reverse" is not -r -e -v...
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")},
                                QStringLiteral("Mostra questo aiuto ed esce."));
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                   QStringLiteral("Mostra la versione ed esce."));
  parser.addOptions({help, version});
  parser.parse(arguments); // the toolkit's options are unknown here, and left to it
  if (!parser.isSet(help) && !parser.isSet(version))
    return std::nullopt;

  int count = argc;
  QCoreApplication core(count, argv); // the toolkit's translation needs one; no window system
  runtime::installToolkitTranslation(core, project.locale);
  QString answer;
  if (parser.isSet(help)) {
    parser.setApplicationDescription(
        QString::fromUtf16(settings::Description) +
        QStringLiteral(".\nSenza opzioni apre la finestra: scegli la domanda, scrivi i due valori noti e premi "
                       "CALCOLA."));
    answer = parser.helpText();
  } else {
    answer = QStringLiteral("%1, versione %2\n").arg(project.applicationName, project.version);
  }
  std::fputs(answer.toLocal8Bit().constData(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace app
