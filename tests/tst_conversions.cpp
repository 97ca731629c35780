// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversions.h"
#include "number_text.h"
#include "qt_text.h"

#include <QTest>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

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
  void writesFifteenDigitsAsTheCLibraryRounds();
  void readsBackAtBothEnds_data();
  void readsBackAtBothEnds();
  void trimsAsTheToolkit();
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
  QTest::newRow("third") << 1.0 / 3.0 << "0,333333333333333";
  QTest::newRow("two thirds, rounded up") << 2.0 / 3.0 << "0,666666666666667";
  QTest::newRow("ten thirds") << 10.0 / 3.0 << "3,33333333333333";
  QTest::newRow("0,1 + 0,2") << 0.1 + 0.2 << "0,3";
  QTest::newRow("0,7 * 0,1") << 0.7 * 0.1 << "0,07";
  QTest::newRow("2 * (0,7 + 0,1)") << 2.0 * (0.7 + 0.1) << "1,6";
  QTest::newRow("2,3 * 1,7") << 2.3 * 1.7 << "3,91";
  QTest::newRow("1,1 * 1,1") << 1.1 * 1.1 << "1,21";
  QTest::newRow("0,1 * 0,2") << 0.1 * 0.2 << "0,02";
  QTest::newRow("2 * (0,1 + 0,2)") << 2.0 * (0.1 + 0.2) << "0,6";
  QTest::newRow("0,0001 * 0,01") << 0.0001 * 0.01 << "1E-06";
  QTest::newRow("fifteen digits kept") << 123456789012345.0 << "123456789012345";
  QTest::newRow("sixteenth digit rounded") << 1.0000000000000024 << "1";
  QTest::newRow("smallest plain") << 1e-5 << "0,00001";
  QTest::newRow("plain, fifteen digits") << 1.23456789012345e-5 << "0,0000123456789012345";
  QTest::newRow("below plain") << 9.5e-6 << "9,5E-06";
  QTest::newRow("below plain, fifteen digits") << 9.99999999999994e-6 << "9,99999999999994E-06";
  QTest::newRow("just below plain, rounded up to it") << std::nextafter(1e-5, 0.0) << "0,00001";
  QTest::newRow("negative plain fraction") << -0.00012 << "-0,00012";
  QTest::newRow("plain with trailing zeros") << 1.2e14 << "120000000000000";
  QTest::newRow("largest plain") << 999999999999999.0 << "999999999999999";
  QTest::newRow("below 1E+15, rounded up to it") << 999999999999999.9 << "1E+15";
  QTest::newRow("1E+15") << 1e15 << "1E+15";
  QTest::newRow("1E+20") << 1e20 << "1E+20";
  QTest::newRow("exponent of three digits") << 1.5e300 << "1,5E+300";
  QTest::newRow("small") << -2.5e-7 << "-2,5E-07";
  QTest::newRow("largest double") << std::numeric_limits<double>::max() << "1,79769313486232E+308";
  QTest::newRow("smallest subnormal") << std::numeric_limits<double>::denorm_min() << "4,94065645841247E-324";
}
// clang-format on

void TestConversions::writesItalianForm() {
  QFETCH(double, value);
  QFETCH(QString, expected);
  QCOMPARE(NumberToText(value), expected);
}

namespace {

// The C library's rounding to 15 significant digits, printf's %.15G, in the Italian form: "," for
// ".", and a number whose rounded exponent is -5 written plain.
QString cLibraryText(double value) {
  if (value == 0)
    return QStringLiteral("0");
  std::array<char, 40> buffer;
  std::snprintf(buffer.data(), buffer.size(), "%.15G", value);
  std::string text = buffer.data();
  if (const std::size_t exponent = text.find("E-05"); exponent != std::string::npos) {
    const std::size_t sign = text[0] == '-' ? 1 : 0;
    std::string digits = text.substr(sign, exponent - sign);
    std::erase(digits, '.');
    text = text.substr(0, sign) + "0.0000" + digits;
  }
  std::replace(text.begin(), text.end(), '.', ',');
  return QString::fromStdString(text);
}

// The significant digits of a written number: those of its mantissa, leading zeros not counted.
int significantDigits(const QString &text) {
  const QString mantissa = text.section(u'E', 0, 0);
  int digits = 0;
  for (const QChar c : mantissa)
    if (c.isDigit() && (digits > 0 || c != u'0'))
      ++digits;
  return digits;
}

// Doubles of every kind: random bit patterns cover every exponent evenly; the rest are drawn from
// subnormals, huge and tiny values, quotients and products of numbers as a student types them,
// random decimals of up to 17 digits, and the neighbours of powers of ten, where the rounding may
// carry into a new decade and the written form change.
class DoubleSampler {
public:
  explicit DoubleSampler(quint64 seed) : random_(seed) {}

  double next(int i) {
    quint64 bits = random_();
    switch (i % 8) {
    case 1: // subnormal
      return std::bit_cast<double>(bits & 0x800FFFFFFFFFFFFFull);
    case 2: // huge: exponent near the top
      return std::bit_cast<double>((bits & 0x800FFFFFFFFFFFFFull) | (quint64(0x7E0 + (random_() % 0x1F)) << 52));
    case 3: // tiny normal
      return std::bit_cast<double>((bits & 0x800FFFFFFFFFFFFFull) | (quint64(1 + (random_() % 0x20)) << 52));
    case 4: // a quotient of two integers
      return double(std::int64_t(random_() % 2000001) - 1000000) / double(1 + random_() % 1000);
    case 5: // a product or a sum of two short decimals
      return i % 16 < 8 ? typedDecimal() * typedDecimal() : 2.0 * (typedDecimal() + typedDecimal());
    case 6: { // a random decimal of up to 17 digits
      const std::string text =
          std::to_string(random_() % 100000000000000000ull) + "e" + std::to_string(int(random_() % 60) - 40);
      return std::strtod(text.c_str(), nullptr);
    }
    case 7: { // a few steps from a power of ten, or from halfway below it at 15 digits
      const int exponent = int(random_() % 30) - 10;
      const std::string text = std::string(random_() % 2 ? "1e" : "9.999999999999995e") + std::to_string(exponent);
      double value = std::strtod(text.c_str(), nullptr);
      for (int step = int(random_() % 7) - 3; step != 0; step += step > 0 ? -1 : 1)
        value = std::nextafter(value, step > 0 ? HUGE_VAL : 0.0);
      return value;
    }
    default:
      return std::bit_cast<double>(bits);
    }
  }

private:
  // 0 to 999 with 0 to 3 decimals: 0,7, 2,3, 12,5 ...
  double typedDecimal() { return double(random_() % 1000) / std::pow(10.0, double(random_() % 4)); }

  std::mt19937_64 random_;
};

} // namespace

// Every finite double is written with at most 15 significant digits, exactly as the C library
// rounds them, and but for subnormals, whose digits are fewer, the text read back writes the same.
void TestConversions::writesFifteenDigitsAsTheCLibraryRounds() {
  const int Samples =
      qEnvironmentVariableIsSet("CONVERSIONS_SAMPLES") ? qEnvironmentVariableIntValue("CONVERSIONS_SAMPLES") : 2000000;
  DoubleSampler sampler(20261218);
  int checked = 0;
  int differences = 0;
  QString firstDifference;
  for (int i = 0; i < Samples; ++i) {
    const double value = sampler.next(i);
    if (!std::isfinite(value))
      continue;
    const QString text = NumberToText(value);
    const QString expected = cLibraryText(value);
    const bool stable = !std::isnormal(value) || NumberToText(TextToNumber(text)) == text;
    if (text != expected || !stable || significantDigits(text) > 15) {
      if (differences++ == 0)
        firstDifference = QStringLiteral("%1 (bits %2): written %3, the C library %4, read back and written %5")
                              .arg(double(value), 0, 'g', 17)
                              .arg(std::bit_cast<quint64>(value), 16, 16, QLatin1Char('0'))
                              .arg(text, expected, NumberToText(TextToNumber(text)));
    }
    ++checked;
  }
  qInfo("%d doubles written, %d differences", checked, differences);
  QVERIFY2(differences == 0, qPrintable(firstDifference));
  QVERIFY(checked > Samples * 9 / 10);
}

// clang-format off
void TestConversions::readsBackAtBothEnds_data() {
  QTest::addColumn<double>("value");
  QTest::addColumn<QString>("expected");
  QTest::addColumn<bool>("readsBack");
  const double largest = std::numeric_limits<double>::max();
  QTest::newRow("largest double") << largest << "1,79769313486232E+308" << false;
  QTest::newRow("negative largest") << -largest << "-1,79769313486232E+308" << false;
  QTest::newRow("fourth largest") << std::nextafter(std::nextafter(std::nextafter(largest, 0.0), 0.0), 0.0)
                                  << "1,79769313486232E+308" << false;
  QTest::newRow("fifth largest") << 1.7976931348623149e308 << "1,79769313486231E+308" << true;
  QTest::newRow("smallest normal") << std::numeric_limits<double>::min() << "2,2250738585072E-308" << true;
  QTest::newRow("largest subnormal") << std::nextafter(std::numeric_limits<double>::min(), 0.0)
                                     << "2,2250738585072E-308" << true;
  QTest::newRow("smallest subnormal") << std::numeric_limits<double>::denorm_min() << "4,94065645841247E-324"
                                      << true;
}
// clang-format on

// Every text written reads back but those of the few largest doubles, which round past the range
// and read as no number; a normal number's text read back is written the same.
void TestConversions::readsBackAtBothEnds() {
  QFETCH(double, value);
  QFETCH(QString, expected);
  QFETCH(bool, readsBack);
  const QString text = NumberToText(value);
  QCOMPARE(text, expected);
  const double back = TextToNumber(text);
  QCOMPARE(!std::isnan(back), readsBack);
  QCOMPARE(core::ReadsBack(core::coreView(text)), readsBack);
  if (readsBack) {
    QVERIFY(std::isfinite(back));
    QCOMPARE(NumberToText(back), text);
  }
}

// The blanks around a number are those the toolkit trims, every UTF-16 code unit tried.
void TestConversions::trimsAsTheToolkit() {
  for (char32_t unit = 0; unit <= 0xFFFF; ++unit) {
    const QString text = QStringLiteral("1") + QChar(char16_t(unit));
    const bool toolkit = QStringView(text).trimmed().size() == 1;
    if (core::Trimmed(core::coreView(text)).size() == 1 ? !toolkit : toolkit)
      QFAIL(qPrintable(QStringLiteral("U+%1 trimmed otherwise").arg(unsigned(unit), 4, 16, QLatin1Char('0'))));
  }
}

QTEST_APPLESS_MAIN(TestConversions)
#include "tst_conversions.moc"
