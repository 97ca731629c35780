// SPDX-License-Identifier: GPL-3.0-or-later
#include "floating_point.h"
#include "runtime_error.h"

#include <QTest>

#include <cfenv>
#include <functional>
#include <limits>

using runtime::FloatFlags;

namespace {
// A plain operation for the generic checked computation.
using Operation = std::function<double(double, double)>;
} // namespace

// Checks how floating-point faults and failed status codes become runtime errors. computeChecked()
// returns a result with the flags its computation raised, raiseFloatingPointError() turns such
// flags into a numbered error, and checkStatus() raises one for a negative status. Both types are
// declared as metatypes so that the data columns can carry them, and the tests run without an
// application object.
Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(runtime::FloatFlags)

class TestRuntimeErrors : public QObject {
  Q_OBJECT
private slots:
  void computeCheckedReadsFlagsOfThatComputation_data();
  void computeCheckedReadsFlagsOfThatComputation();
  void earlierFlagsDoNotLeak();
  void floatingPointErrorIsNamed_data();
  void floatingPointErrorIsNamed();
  void failedStatusRaisesError_data();
  void failedStatusRaisesError();
  void nonNegativeStatusPasses();
};

// clang-format off
void TestRuntimeErrors::computeCheckedReadsFlagsOfThatComputation_data() {
  constexpr double Max = std::numeric_limits<double>::max();
  QTest::addColumn<Operation>("operation");
  QTest::addColumn<double>("a");
  QTest::addColumn<double>("b");
  QTest::addColumn<FloatFlags>("expected");
  QTest::newRow("ordinary product") << Operation(std::multiplies<>()) << 3.0 << 4.0 << FloatFlags{};
  QTest::newRow("product overflows") << Operation(std::multiplies<>()) << 1e200 << 1e200 << FloatFlags{.overflow = true};
  // The product, 1e-400, is too small for a double and becomes 0, which must not count as a fault.
  QTest::newRow("product underflows: no fault") << Operation(std::multiplies<>()) << 1e-200 << 1e-200 << FloatFlags{};
  // A nonzero number divided by zero raises divide-by-zero, while 0 / 0 in the next row has no
  // defined result and raises invalid instead.
  QTest::newRow("quotient by zero") << Operation(std::divides<>()) << 1.0 << 0.0 << FloatFlags{.divideByZero = true};
  QTest::newRow("zero by zero") << Operation(std::divides<>()) << 0.0 << 0.0 << FloatFlags{.invalid = true};
  QTest::newRow("quotient overflows") << Operation(std::divides<>()) << 1e300 << 1e-300 << FloatFlags{.overflow = true};
  QTest::newRow("sum overflows") << Operation(std::plus<>()) << Max << Max << FloatFlags{.overflow = true};
  // The operands are infinite from the start, so nothing overflows; only the subtraction is
  // invalid.
  QTest::newRow("infinity minus infinity") << Operation(std::minus<>()) << std::numeric_limits<double>::infinity()
                                           << std::numeric_limits<double>::infinity() << FloatFlags{.invalid = true};
  QTest::newRow("ordinary difference") << Operation(std::minus<>()) << 10.0 << 6.0 << FloatFlags{};
}
// clang-format on

void TestRuntimeErrors::computeCheckedReadsFlagsOfThatComputation() {
  QFETCH(Operation, operation);
  QFETCH(double, a);
  QFETCH(double, b);
  QFETCH(FloatFlags, expected);
  QCOMPARE(runtime::computeChecked(operation, a, b).raised, expected);
}

void TestRuntimeErrors::earlierFlagsDoNotLeak() {
  // Floating-point flags stay set until something clears them, so faults from earlier code would
  // otherwise be blamed on this harmless 10 - 6.
  std::feraiseexcept(FE_OVERFLOW | FE_DIVBYZERO | FE_INVALID);
  const runtime::CheckedValue value = runtime::computeChecked(std::minus<>(), 10.0, 6.0);
  QCOMPARE(value.value, 4.0);
  QCOMPARE(value.raised, FloatFlags{});
}

// clang-format off
void TestRuntimeErrors::floatingPointErrorIsNamed_data() {
  QTest::addColumn<FloatFlags>("raised");
  QTest::addColumn<QString>("number");
  QTest::addColumn<QString>("description");
  QTest::newRow("overflow") << FloatFlags{.overflow = true} << "6" << "Overflow";
  QTest::newRow("division by zero") << FloatFlags{.divideByZero = true} << "11" << "Divisione per zero";
  // Shares the number 6 with overflow, so only the description tells the two apart.
  QTest::newRow("invalid operation") << FloatFlags{.invalid = true} << "6" << "Operazione non valida";
}
// clang-format on

void TestRuntimeErrors::floatingPointErrorIsNamed() {
  QFETCH(FloatFlags, raised);
  QFETCH(QString, number);
  QFETCH(QString, description);
  try {
    runtime::raiseFloatingPointError(raised);
    // Reached only when nothing was thrown; without it such a call would pass, as the comparisons
    // are all in the handler.
    QFAIL("no error was raised");
  } catch (const runtime::RuntimeError &error) {
    QCOMPARE(error.number(), number);
    QCOMPARE(error.description(), description);
  }
}

// clang-format off
void TestRuntimeErrors::failedStatusRaisesError_data() {
  QTest::addColumn<int>("status");
  QTest::addColumn<QString>("number");
  // The low 16 bits, 0x017C, are 256 + 112 + 12 = 380, and that alone is the number reported.
  QTest::newRow("a control's own error") << int(0x800A017Cu) << "380";
  // The whole status is reported, as a signed decimal and in hexadecimal: 0x80004005 is
  // 2147500037, and less 2^32 it is -2147467259.
  QTest::newRow("any other failure") << int(0x80004005u) << "-2147467259 (80004005)";
}
// clang-format on

void TestRuntimeErrors::failedStatusRaisesError() {
  QFETCH(int, status);
  QFETCH(QString, number);
  try {
    runtime::checkStatus(status, u"Text5", u"Text");
    QFAIL("no error was raised");
  } catch (const runtime::RuntimeError &error) {
    QCOMPARE(error.number(), number);
    QVERIFY(error.description().contains(u"Text di Text5"));
  }
}

void TestRuntimeErrors::nonNegativeStatusPasses() {
  QVERIFY_THROWS_NO_EXCEPTION(runtime::checkStatus(0, u"Text1", u"Text"));
  // Success is any status that is not negative, not just 0.
  QVERIFY_THROWS_NO_EXCEPTION(runtime::checkStatus(1, u"Text1", u"Text"));
}

QTEST_APPLESS_MAIN(TestRuntimeErrors)
#include "tst_runtime_errors.moc"
