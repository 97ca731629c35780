// SPDX-License-Identifier: GPL-3.0-or-later
// Prints, for a fixed pseudo-random series of inputs, what the runtime's conversions and the
// solver's checked formulas give: the same series on every platform, so that the browser's build
// can be compared line by line with the desktop's.   area-perimetro-number-check [COUNT]
#include "conversions.h"
#include "floating_point.h"
#include "rectangle_solver.h"

#include <QString>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <variant>

namespace {

std::mt19937_64 generator(20261218); // fully specified by the standard: the same series everywhere

// (std::bit_cast is missing from the browser's libc++)
std::uint64_t bitsOf(double x) {
  std::uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}
double doubleOf(std::uint64_t bits) {
  double x;
  std::memcpy(&x, &bits, sizeof x);
  return x;
}

// A finite double of any magnitude and sign, from its bits.
double anyFinite() {
  for (;;)
    if (const double x = doubleOf(generator()); std::isfinite(x))
      return x;
}

// A double near the top of the range, near the bottom, or of a size a pupil types.
// (Each draw is a statement of its own: the order of a call's arguments differs between compilers.)
double ofInterest() {
  std::uint64_t exponent = std::array<std::uint64_t, 4>{0x7FE, 0x001, 0x000, 0x3FF}[generator() % 4];
  if (exponent > 4)
    exponent -= generator() % 60;
  const std::uint64_t fraction = generator() >> 12;
  return doubleOf(exponent << 52 | fraction);
}

int below(qsizetype bound) { return int(generator() % std::uint64_t(bound)); }

// A typed text: digits, maybe a separator, maybe an exponent, maybe blanks, sometimes a stray
// character.
QString typedText() {
  static const char Symbols[] = "0123456789,.eE+- x";
  QString text;
  const int digits = 1 + int(generator() % 20);
  for (int i = 0; i < digits; ++i)
    text += QChar(u'0' + below(10));
  if (generator() % 2) {
    const int at = below(text.size() + 1);
    text.insert(at, generator() % 2 ? u',' : u'.');
  }
  if (generator() % 3 == 0)
    text += QStringLiteral("E%1").arg(below(700) - 350);
  if (generator() % 10 == 0) {
    const int at = below(text.size() + 1);
    text.insert(at, QChar(Symbols[below(sizeof Symbols - 1)]));
  }
  if (generator() % 10 == 0)
    text = QStringLiteral(" ") + text + QStringLiteral(" ");
  return text;
}

void printFlags(const runtime::FloatFlags &flags) {
  std::printf(" %d%d%d", flags.invalid, flags.divideByZero, flags.overflow);
}

void printSolve(const QString &first, const QString &second) {
  for (const solver::KnownPair pair : solver::AllKnownPairs) {
    const solver::PairCaptions captions = solver::RectangleSolver::Captions(pair);
    const solver::SolveResult result = solver::RectangleSolver::Solve(captions.first, first, captions.second, second);
    if (const auto *solved = std::get_if<solver::Solved>(&result))
      std::printf(" %s|%s", qPrintable(solved->shownFirst), qPrintable(solved->shownSecond));
    else if (const auto *fault = std::get_if<solver::FloatFault>(&result))
      printFlags(fault->raised);
    else
      std::printf(" -");
  }
}

} // namespace

int main(int argc, char *argv[]) {
  const long count = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 100000;
  using Operation = std::function<double(double, double)>;
  const std::array<std::pair<Operation, runtime::Divisor>, 4> operations = {{
      {std::multiplies<>(), runtime::Divisor::None},
      {std::divides<>(), runtime::Divisor::Second},
      {[](double a, double b) { return a / 2.0 - b; }, runtime::Divisor::None},
      {[](double a, double b) { return 2.0 * (a + b); }, runtime::Divisor::None},
  }};
  for (long i = 0; i < count; ++i) {
    // the text of a double and what it reads back as
    const double x = i % 2 ? anyFinite() : ofInterest();
    const QString shown = runtime::NumberToText(x);
    std::printf("%016llx %s %016llx", static_cast<unsigned long long>(bitsOf(x)), qPrintable(shown),
                static_cast<unsigned long long>(bitsOf(runtime::TextToNumber(shown))));
    // a typed text read as a number
    const QString typed = typedText();
    std::printf(" [%s] %016llx", qPrintable(typed),
                static_cast<unsigned long long>(bitsOf(runtime::TextToNumber(typed))));
    // the fault flags of the formulas, zeros and infinities among the operands now and then
    const double a = i % 7 == 0 ? 0.0 : ofInterest();
    const double b = i % 5 == 0 ? 0.0 : i % 11 == 0 ? std::numeric_limits<double>::infinity() : ofInterest();
    for (const auto &[operation, divisor] : operations)
      printFlags(runtime::computeChecked(operation, a, b, divisor).raised);
    // the solver on two typed texts
    const QString second = typedText();
    printSolve(typed, second);
    std::printf("\n");
  }
  return 0;
}
