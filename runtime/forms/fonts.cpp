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
  for (const QFileInfo &face : QDir(QStringLiteral(":/faces")).entryInfoList(QDir::Files)) {
    const int id = QFontDatabase::addApplicationFont(face.filePath());
    if (id < 0)
      qWarning("Cannot load the face %s the program carries: the window is drawn without it",
               qPrintable(face.filePath()));
    else
      carriedFamilies() += QFontDatabase::applicationFontFamilies(id);
  }
}

QStringList interfaceFamilyCandidates() {
  return {QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"),
          QStringLiteral("Arimo"), QStringLiteral("Arial")};
}

QString chooseInterfaceFamily(const QList<FontFace> &listed,
                              const std::function<FontFace(const QString &)> &offeredFor) {
  const auto usable = [](const FontFace &face) { return face.smoothlyScalable && face.widthFits; };
  const QStringList candidates = interfaceFamilyCandidates();
  for (const QString &candidate : candidates)
    for (const FontFace &face : listed)
      if (face.family.compare(candidate, Qt::CaseInsensitive) == 0 && usable(face))
        return face.family;
  for (const QString &candidate : candidates)
    if (const FontFace offered = offeredFor(candidate); usable(offered))
      return offered.family;
  return {};
}

namespace {
FontFace describedFace(const QString &family) {
  FontFace face{family, QFontDatabase::isSmoothlyScalable(family)};
  face.widthFits = face.smoothlyScalable && widthFitsInterface(family); // a bitmap face is not measured
  return face;
}
} // namespace

QString interfaceFontFamily() {
  static const QString family = [] {
    const QStringList candidates = interfaceFamilyCandidates();
    QList<FontFace> listed;
    for (const QString &face : QFontDatabase::families())
      if (candidates.contains(face, Qt::CaseInsensitive))
        listed.append(describedFace(face));
    const QString chosen = chooseInterfaceFamily(
        listed, [](const QString &candidate) { return describedFace(QFontInfo(QFont(candidate)).family()); });
    if (!chosen.isEmpty())
      return chosen;
    const QString fallback = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    qWarning("None of the window's faces (%s) is here as a scalable face of their width: the window is drawn "
             "in %s, and its captions may not fit their boxes",
             qPrintable(candidates.join(QStringLiteral(", "))), qPrintable(fallback));
    return fallback;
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
