// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts.h"

#include "units.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QStringList>

#include <cmath>

namespace runtime {

namespace {
// The widest question of the window is 16.39 em long in Arial (and in Liberation Sans, which
// shares its widths); a face within a few percent of that lays every caption out in its box.
constexpr QStringView WidthSample = u"Conosci Perimetro (p) e Altezza (h) ?";
constexpr double ArialSampleEms = 16.39;
constexpr double WidthTolerance = 0.03;
constexpr int MeasuringPixels = 100;
} // namespace

bool widthFitsInterface(const QString &family) {
  QFont font(family);
  font.setPixelSize(MeasuringPixels);
  const double ems = QFontMetricsF(font).horizontalAdvance(WidthSample.toString()) / MeasuringPixels;
  return std::abs(ems - ArialSampleEms) <= WidthTolerance * ArialSampleEms;
}

namespace {
QStringList &carriedFamilies() {
  static QStringList families;
  return families;
}
} // namespace

void addEmbeddedFaces() {
  for (const QFileInfo &face : QDir(QStringLiteral(":/faces")).entryInfoList(QDir::Files))
    carriedFamilies() += QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(face.filePath()));
}

QString interfaceFontFamily() {
  static const QString family = [] {
    const QStringList preferred = {QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                                   QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("Arial")};
    const QStringList present = QFontDatabase::families();
    for (const QString &candidate : preferred)
      for (const QString &face : present)
        if (face.compare(candidate, Qt::CaseInsensitive) == 0)
          return face;
    for (const QString &candidate : preferred) {
      const QString offered = QFontInfo(QFont(candidate)).family();
      if (widthFitsInterface(offered))
        return offered;
    }
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
  }();
  return family;
}

QFont interfaceFont(double points, int weight) {
  QFont font(interfaceFontFamily());
  font.setStyleHint(QFont::SansSerif);
  // A face the program carries is hinted as fontconfig hints the same face on the desktop
  // (slightly: vertically only), not left unhinted as where there is no fontconfig.
  if (carriedFamilies().contains(font.family()))
    font.setHintingPreference(QFont::PreferVerticalHinting);
  font.setPixelSize(fontPixelSize(points));
  font.setWeight(weight >= 700 ? QFont::Bold : QFont::Normal);
  return font;
}

} // namespace runtime
