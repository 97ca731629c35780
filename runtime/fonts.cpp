/*
 * Finds an installed interface family once, then builds fonts from it at pixel sizes converted
 * from points.
 */
#include "fonts.h"

#include "units.h"

#include <QFontDatabase>
#include <QStringList>

namespace runtime {

QString interfaceFontFamily() {
  // The search runs only on the first call, which must come after the QGuiApplication exists;
  // fonts installed later are not noticed.
  static const QString family = [] {
    const QStringList preferred = {QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                                   QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("Arial")};
    for (const QString &candidate : preferred)
      if (QFontDatabase::hasFamily(candidate))
        return candidate;
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
  }();
  return family;
}

QFont interfaceFont(double points, int weight) {
  QFont font(interfaceFontFamily());
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(fontPixelSize(points));
  // Only two weights come out: 600 gives Normal, 900 gives Bold.
  font.setWeight(weight >= 700 ? QFont::Bold : QFont::Normal);
  return font;
}

} // namespace runtime
