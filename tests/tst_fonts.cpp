// SPDX-License-Identifier: GPL-3.0-or-later
// The choice of the window's face, over what systems say of their faces: the font list of a
// Windows 10/11 (as Qt's GDI font database registers it), a Debian desktop, and systems that
// know a wanted face only under another name.
#include "fonts.h"

#include <QTest>

using runtime::chooseInterfaceFamily;
using runtime::FontFace;

Q_DECLARE_METATYPE(QList<runtime::FontFace>)

namespace {
// The families of a Windows 10/11 installation (22H2 and 23H2 alike), with what Qt 6.4's GDI font
// database makes of them: TrueType and OpenType faces are smoothly scalable; the raster .fon
// faces (MS Sans Serif, MS Serif, Courier, Fixedsys, Small Fonts, System, Terminal) are not; the
// vector .fon faces (Modern, Roman, Script) are registered as scalable, but no candidate is one.
// Only the candidates' widths matter: Arial's fits by definition; Microsoft Sans Serif's is the
// question, so both answers are rows; the raster face is said to fit, to show that it is
// skipped for being raster alone.
QList<FontFace> windowsFaces(bool microsoftSansSerifFits) {
  const QList<QPair<const char *, bool>> families = {
      {"Arial", true},
      {"Arial Black", true},
      {"Bahnschrift", true},
      {"Calibri", true},
      {"Cambria", true},
      {"Cambria Math", true},
      {"Candara", true},
      {"Comic Sans MS", true},
      {"Consolas", true},
      {"Constantia", true},
      {"Corbel", true},
      {"Courier", false},
      {"Courier New", true},
      {"Ebrima", true},
      {"Fixedsys", false},
      {"Franklin Gothic Medium", true},
      {"Gabriola", true},
      {"Gadugi", true},
      {"Georgia", true},
      {"HoloLens MDL2 Assets", true},
      {"Impact", true},
      {"Ink Free", true},
      {"Javanese Text", true},
      {"Leelawadee UI", true},
      {"Lucida Console", true},
      {"Lucida Sans Unicode", true},
      {"Malgun Gothic", true},
      {"Marlett", true},
      {"Microsoft Himalaya", true},
      {"Microsoft JhengHei", true},
      {"Microsoft New Tai Lue", true},
      {"Microsoft PhagsPa", true},
      {"Microsoft Sans Serif", true},
      {"Microsoft Tai Le", true},
      {"Microsoft YaHei", true},
      {"Microsoft Yi Baiti", true},
      {"MingLiU-ExtB", true},
      {"Modern", true},
      {"Mongolian Baiti", true},
      {"MS Gothic", true},
      {"MS Sans Serif", false},
      {"MS Serif", false},
      {"MV Boli", true},
      {"Myanmar Text", true},
      {"Nirmala UI", true},
      {"Palatino Linotype", true},
      {"Roman", true},
      {"Script", true},
      {"Segoe MDL2 Assets", true},
      {"Segoe Print", true},
      {"Segoe Script", true},
      {"Segoe UI", true},
      {"Segoe UI Emoji", true},
      {"Segoe UI Historic", true},
      {"Segoe UI Symbol", true},
      {"SimSun", true},
      {"Sitka Text", true},
      {"Small Fonts", false},
      {"Sylfaen", true},
      {"Symbol", true},
      {"System", false},
      {"Tahoma", true},
      {"Terminal", false},
      {"Times New Roman", true},
      {"Trebuchet MS", true},
      {"Verdana", true},
      {"Webdings", true},
      {"Wingdings", true},
      {"Yu Gothic", true},
  };
  QList<FontFace> faces;
  for (const auto &[family, scalable] : families) {
    const QString name = QString::fromLatin1(family);
    const bool fits =
        name == u"Arial" || name == u"MS Sans Serif" || (name == u"Microsoft Sans Serif" && microsoftSansSerifFits);
    faces.append({name, scalable, fits});
  }
  return faces;
}

// What a system draws for each candidate name that it does not list, in the candidates' order.
QList<FontFace> nothingOffered() { return {}; }
} // namespace

class TestFonts : public QObject {
  Q_OBJECT
private slots:
  void choice_data();
  void choice();
  void candidatesInOrder();
};

void TestFonts::choice_data() {
  QTest::addColumn<QList<FontFace>>("listed");
  QTest::addColumn<QList<FontFace>>("offered");
  QTest::addColumn<QString>("expected");
  QTest::newRow("Windows 10/11") << windowsFaces(true) << nothingOffered() << "Microsoft Sans Serif";
  QTest::newRow("Windows 10/11, Microsoft Sans Serif too wide") << windowsFaces(false) << nothingOffered() << "Arial";
  QTest::newRow("a smoothly scalable MS Sans Serif")
      << QList<FontFace>{{"MS Sans Serif", true, true}, {"Microsoft Sans Serif", true, true}} << nothingOffered()
      << "MS Sans Serif";
  QTest::newRow("a scalable MS Sans Serif too wide")
      << QList<FontFace>{{"MS Sans Serif", true, false}, {"Arial", true, true}} << nothingOffered() << "Arial";
  QTest::newRow("Debian") << QList<FontFace>{{"DejaVu Sans", true, false}, {"Liberation Sans", true, true}}
                          << nothingOffered() << "Liberation Sans";
  QTest::newRow("the listed name's own case")
      << QList<FontFace>{{"LIBERATION SANS", true, true}} << nothingOffered() << "LIBERATION SANS";
  QTest::newRow("only an alias fits") << QList<FontFace>{{"DejaVu Sans", true, false}}
                                      << QList<FontFace>{{"DejaVu Sans", true, false},
                                                         {"DejaVu Sans", true, false},
                                                         {"DejaVu Sans", true, false},
                                                         {"DejaVu Sans", true, false},
                                                         {"Liberation Sans", true, true}}
                                      << "Liberation Sans";
  QTest::newRow("an alias that is a bitmap face")
      << QList<FontFace>{} << QList<FontFace>{{"MS Sans Serif", false, true}} << "";
  QTest::newRow("nothing fits") << QList<FontFace>{{"DejaVu Sans", true, false}}
                                << QList<FontFace>{{"DejaVu Sans", true, false}} << "";
}

void TestFonts::choice() {
  QFETCH(QList<FontFace>, listed);
  QFETCH(QList<FontFace>, offered);
  QFETCH(QString, expected);
  const QStringList candidates = runtime::interfaceFamilyCandidates();
  const auto offeredFor = [&](const QString &candidate) {
    const qsizetype index = candidates.indexOf(candidate);
    return index < offered.size() ? offered.at(index) : FontFace{};
  };
  QCOMPARE(chooseInterfaceFamily(listed, offeredFor), expected);
}

void TestFonts::candidatesInOrder() {
  QCOMPARE(runtime::interfaceFamilyCandidates(),
           QStringList({"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "Arimo", "Arial"}));
}

QTEST_APPLESS_MAIN(TestFonts)
#include "tst_fonts.moc"
