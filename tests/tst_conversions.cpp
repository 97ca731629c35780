// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversions.h"

#include <QTest>

#include <bit>
#include <cmath>
#include <limits>
#include <random>

using runtime::NumberToText;
using runtime::TextToNumber;

class TestConversions : public QObject {
  Q_OBJECT
private slots:
  void acceptsNumbers_data();
  void acceptsNumbers();
  void rejectsNonNumbers_data();
  void rejectsNonNumbers();
  void writesItalianForm_data();
  void writesItalianForm();
  void roundTripsEveryFiniteDouble();
  void comparesExactly();
};

// clang-format off
void TestConversions::acceptsNumbers_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<double>("expected");
  QTest::newRow("integer") << "3" << 3.0;
  QTest::newRow("blanks around") << " \t3 \n" << 3.0;
  QTest::newRow("no-break space around") << QStringLiteral("\u00A04\u00A0") << 4.0;
  QTest::newRow("comma") << "2,5" << 2.5;
  QTest::newRow("dot") << "2.5" << 2.5;
  QTest::newRow("fraction only") << ",5" << 0.5;
  QTest::newRow("separator last") << "5," << 5.0;
  QTest::newRow("plus") << "+3" << 3.0;
  QTest::newRow("minus") << "-3,25" << -3.25;
  QTest::newRow("leading zeros") << "0003" << 3.0;
  QTest::newRow("zero") << "0" << 0.0;
  QTest::newRow("exponent") << "1e3" << 1000.0;
  QTest::newRow("capital exponent, minus") << "1E-3" << 0.001;
  QTest::newRow("exponent with plus") << "1,5e+2" << 150.0;
  QTest::newRow("exponent form written") << "2,5E-07" << 2.5e-7;
  QTest::newRow("largest double") << "1,7976931348623157E+308" << std::numeric_limits<double>::max();
  QTest::newRow("subnormal") << "1e-320" << 1e-320;
  QTest::newRow("smallest subnormal") << "4,9406564584124654E-324" << std::numeric_limits<double>::denorm_min();
  QTest::newRow("many digits") << "3.14159265358979323846264338327950288" << 3.14159265358979323846;
}
// clang-format on

void TestConversions::acceptsNumbers() {
  QFETCH(QString, text);
  QFETCH(double, expected);
  QCOMPARE(std::bit_cast<quint64>(TextToNumber(text)), std::bit_cast<quint64>(expected));
}

// clang-format off
void TestConversions::rejectsNonNumbers_data() {
  QTest::addColumn<QString>("text");
  for (const char *text : {"", "   ", "abc", "3 cm", "1.000,5", "1,000.5", "1 000", "inf", "-inf", "nan", "Infinity",
                           "0x10", "1e", "1e+", "e5", ",", ".", "+", "-", "--3", "+-3", "3..", "3,,", "2,5,", "1e5.5",
                           "1e309", "-1e309", "1e-400", "12a", "٣", "3\u0301"})
    QTest::newRow(text) << QString::fromUtf8(text);
}
// clang-format on

void TestConversions::rejectsNonNumbers() {
  QFETCH(QString, text);
  const double value = TextToNumber(text);
  QVERIFY2(std::isnan(value), qPrintable(QString::number(value)));
  QVERIFY(!(value > 0.0));
}

// clang-format off
void TestConversions::writesItalianForm_data() {
  QTest::addColumn<double>("value");
  QTest::addColumn<QString>("expected");
  QTest::newRow("zero") << 0.0 << "0";
  QTest::newRow("negative zero") << -0.0 << "0";
  QTest::newRow("integer") << 12.0 << "12";
  QTest::newRow("negative") << -6.0 << "-6";
  QTest::newRow("half") << 2.5 << "2,5";
  QTest::newRow("tenth") << 0.1 << "0,1";
  QTest::newRow("third") << 1.0 / 3.0 << "0,3333333333333333";
  QTest::newRow("seventeen digits") << 0.1 + 0.2 << "0,30000000000000004";
  QTest::newRow("smallest plain") << 1e-5 << "0,00001";
  QTest::newRow("below plain") << 9.5e-6 << "9,5E-06";
  QTest::newRow("just below plain") << std::nextafter(1e-5, 0.0) << "9,999999999999999E-06";
  QTest::newRow("negative plain fraction") << -0.00012 << "-0,00012";
  QTest::newRow("plain with trailing zeros") << 1.2e14 << "120000000000000";
  QTest::newRow("largest plain") << 999999999999999.9 << "999999999999999,9";
  QTest::newRow("1E+15") << 1e15 << "1E+15";
  QTest::newRow("1E+20") << 1e20 << "1E+20";
  QTest::newRow("exponent of three digits") << 1.5e300 << "1,5E+300";
  QTest::newRow("small") << -2.5e-7 << "-2,5E-07";
  QTest::newRow("largest double") << std::numeric_limits<double>::max() << "1,7976931348623157E+308";
  QTest::newRow("smallest subnormal") << std::numeric_limits<double>::denorm_min() << "5E-324";
}
// clang-format on

void TestConversions::writesItalianForm() {
  QFETCH(double, value);
  QFETCH(QString, expected);
  QCOMPARE(NumberToText(value), expected);
}

// For every finite double the text reads back to the same bits, but for the sign of zero. Random bit patterns cover
// every exponent evenly; the second half is drawn from subnormals, huge and tiny values and integers.
void TestConversions::roundTripsEveryFiniteDouble() {
  std::mt19937_64 random(20261218);
  constexpr int Samples = 300000;
  int checked = 0;
  for (int i = 0; i < Samples; ++i) {
    quint64 bits = random();
    switch (i % 6) {
    case 1: // subnormal
      bits &= 0x800FFFFFFFFFFFFFull;
      break;
    case 2: // huge: exponent near the top
      bits = (bits & 0x800FFFFFFFFFFFFFull) | (quint64(0x7E0 + (random() % 0x1F)) << 52);
      break;
    case 3: // tiny normal
      bits = (bits & 0x800FFFFFFFFFFFFFull) | (quint64(1 + (random() % 0x20)) << 52);
      break;
    case 4: // an integer or a short decimal, as a student types
      bits = std::bit_cast<quint64>(double(std::int64_t(random() % 2000001) - 1000000) / double(1 + random() % 1000));
      break;
    default:
      break;
    }
    const double value = std::bit_cast<double>(bits);
    if (!std::isfinite(value))
      continue;
    const QString text = NumberToText(value);
    const quint64 back = std::bit_cast<quint64>(TextToNumber(text));
    if (back != (value == 0 ? 0 : bits))
      QFAIL(qPrintable(QStringLiteral("%1 (bits %2) read back as bits %3")
                           .arg(text)
                           .arg(bits, 16, 16, QLatin1Char('0'))
                           .arg(back, 16, 16, QLatin1Char('0'))));
    QVERIFY2(!text.contains(u'.'), qPrintable(text));
    ++checked;
  }
  QVERIFY(checked > Samples * 9 / 10);
}

void TestConversions::comparesExactly() {
  QVERIFY(runtime::TextsEqual(u"Base (b) =", u"Base (b) ="));
  QVERIFY(!runtime::TextsEqual(u"Base (b) =", u"base (b) ="));
  QVERIFY(!runtime::TextsEqual(u"Base (b) =", u"Base (b) = "));
  QVERIFY(!runtime::TextsEqual(u"Base (b) =", u""));
}

QTEST_APPLESS_MAIN(TestConversions)
#include "tst_conversions.moc"
