// SPDX-License-Identifier: GPL-3.0-or-later
#include "rectangle_rules.h"

#include "number_text.h"

#include <cmath>
#include <stdexcept>

namespace core {

namespace {

// The rectangle's formulas, each from two operands in this order.
enum class Formula {
  Product,    // a * b
  Quotient,   // a / b
  HalfMinus,  // a / 2 - b, halving first
  DoubledSum, // 2 * (a + b), summing first
};

double apply(Formula formula, double a, double b) {
  switch (formula) {
  case Formula::Product:
    return a * b;
  case Formula::Quotient:
    return a / b;
  case Formula::HalfMinus:
    return a / 2.0 - b;
  case Formula::DoubledSum:
    return 2.0 * (a + b);
  }
  return 0.0;
}

runtime::CheckedValue compute(Formula formula, double a, double b) {
  const runtime::Divisor divisor = formula == Formula::Quotient ? runtime::Divisor::Second : runtime::Divisor::None;
  return runtime::computeChecked([formula](double x, double y) { return apply(formula, x, y); }, a, b, divisor);
}

struct PairRule {
  KnownPair pair;
  PairCaptions captions;
  Formula first;  // r1 from f and s
  Formula second; // r2 from s and either f or g, the first result read back from its text
  bool secondUsesShownFirst;
};

constexpr std::array<PairRule, 5> Rules = {{
    {KnownPair::BaseHeight, {CaptionBase, CaptionHeight}, Formula::Product, Formula::DoubledSum, false},
    {KnownPair::AreaBase, {CaptionArea, CaptionBase}, Formula::Quotient, Formula::DoubledSum, true},
    {KnownPair::AreaHeight, {CaptionArea, CaptionHeight}, Formula::Quotient, Formula::DoubledSum, true},
    {KnownPair::PerimeterBase, {CaptionPerimeter, CaptionBase}, Formula::HalfMinus, Formula::Product, true},
    {KnownPair::PerimeterHeight, {CaptionPerimeter, CaptionHeight}, Formula::HalfMinus, Formula::Product, true},
}};

// What a working cell shows: a fixed text, a typed value as typed, or a result as shown.
enum class Source { Fixed, FirstValue, SecondValue, FirstResult, SecondResult };
struct Cell {
  Source source = Source::Fixed;
  std::u16string_view text;
};
constexpr Cell Fixed(std::u16string_view text) { return {Source::Fixed, text}; }
constexpr Cell FirstValue{Source::FirstValue, {}};
constexpr Cell SecondValue{Source::SecondValue, {}};
constexpr Cell FirstResult{Source::FirstResult, {}};
constexpr Cell SecondResult{Source::SecondResult, {}};
constexpr Cell Blank = Fixed(u"");

// The working, one line per box from Text5 to Text22, one column per known pair in the order
// BaseHeight, AreaBase, AreaHeight, PerimeterBase, PerimeterHeight. Blanks are significant.
// clang-format off
constexpr std::array<std::array<Cell, 5>, WorkingTextCount> Working = {{
    /* Text5  */ {Fixed(u"AREA = "),        Fixed(u"ALTEZZA = "),     Fixed(u"BASE = "),        Fixed(u"ALTEZZA = "), Fixed(u"BASE = ")},
    /* Text6  */ {Fixed(u"b * h  = "),      Fixed(u"A / b  = "),      Fixed(u"A / h  = "),      Fixed(u"P/2-b  = "),  Fixed(u"P/2-h  = ")},
    /* Text7  */ {FirstValue,               FirstValue,               FirstValue,               FirstValue,           FirstValue},
    /* Text8  */ {Fixed(u"*"),              Fixed(u"/"),              Fixed(u"/"),              Fixed(u"/"),          Fixed(u"/")},
    /* Text9  */ {SecondValue,              SecondValue,              SecondValue,              Fixed(u"2"),          Fixed(u"2")},
    /* Text10 */ {Blank,                    Blank,                    Blank,                    Fixed(u"-"),          Fixed(u"-")},
    /* Text11 */ {Blank,                    Blank,                    Blank,                    SecondValue,          SecondValue},
    /* Text12 */ {Fixed(u"="),              Fixed(u"="),              Fixed(u"="),              Fixed(u"="),          Fixed(u"=")},
    /* Text13 */ {FirstResult,              FirstResult,              FirstResult,              FirstResult,          FirstResult},
    /* Text14 */ {Fixed(u"PERIMETRO = "),   Fixed(u"PERIMETRO = "),   Fixed(u"PERIMETRO = "),   Fixed(u"AREA = "),    Fixed(u"AREA = ")},
    /* Text15 */ {Fixed(u"2 *(b + h)  = "), Fixed(u"2 *(b + h)  = "), Fixed(u"2 *(b + h)  = "), Fixed(u"b * h  = "),  Fixed(u"b * h  = ")},
    /* Text16 */ {Fixed(u"2"),              Fixed(u"2"),              Fixed(u"2"),              FirstResult,          FirstResult},
    /* Text17 */ {Fixed(u"*("),             Fixed(u"*("),             Fixed(u"*("),             Fixed(u"*"),          Fixed(u"*")},
    /* Text18 */ {FirstValue,               FirstResult,              FirstResult,              SecondValue,          SecondValue},
    /* Text19 */ {Fixed(u"+"),              Fixed(u"+"),              Fixed(u"+"),              Blank,                Blank},
    /* Text20 */ {SecondValue,              SecondValue,              SecondValue,              Blank,                Blank},
    /* Text21 */ {Fixed(u")="),             Fixed(u")="),             Fixed(u")="),             Fixed(u"="),          Fixed(u"=")},
    /* Text22 */ {SecondResult,             SecondResult,             SecondResult,             SecondResult,         SecondResult},
}};
// clang-format on

bool positive(double value) { return value > 0.0; }

// A result whose text rounds past the largest double: reported as the overflow a conversion of
// that text would raise.
constexpr runtime::FloatFlags PastTheRange{.overflow = true};

} // namespace

PairCaptions Captions(KnownPair pair) { return Rules[static_cast<std::size_t>(pair)].captions; }

std::optional<KnownPair> SelectPair(std::u16string_view firstCaption, std::u16string_view secondCaption) {
  for (const PairRule &rule : Rules)
    if (rule.captions.first == firstCaption && rule.captions.second == secondCaption) // exact, case-sensitive
      return rule.pair;
  return std::nullopt;
}

SolveResult Solve(std::u16string_view firstCaption, std::u16string_view firstValue, std::u16string_view secondCaption,
                  std::u16string_view secondValue) {
  const double f = TextToNumber(firstValue);
  const double s = TextToNumber(secondValue);
  if (!positive(f) || !positive(s))
    return Rejected{MessageWrongValues};
  const std::optional<KnownPair> pair = SelectPair(firstCaption, secondCaption);
  if (!pair)
    return NoCase{};

  const PairRule &rule = Rules[static_cast<std::size_t>(*pair)];
  const runtime::CheckedValue first = compute(rule.first, f, s);
  if (first.raised.any())
    return FloatFault{first.raised};
  std::u16string shownFirst = NumberToText(first.value);
  const double shownFirstRead = TextToNumber(shownFirst);
  if (std::isnan(shownFirstRead)) // the text does not read back
    return FloatFault{PastTheRange};
  const double g = rule.secondUsesShownFirst ? shownFirstRead : f;
  const runtime::CheckedValue second = compute(rule.second, g, s);
  if (second.raised.any())
    return FloatFault{second.raised};
  std::u16string shownSecond = NumberToText(second.value);
  if (!ReadsBack(shownSecond))
    return FloatFault{PastTheRange};
  return Solved{*pair,
                first.value,
                second.value,
                std::u16string(firstValue),
                std::u16string(secondValue),
                std::move(shownFirst),
                std::move(shownSecond)};
}

std::u16string_view Solved::workingText(int box) const {
  const Cell &cell = Working.at(std::size_t(box - FirstWorkingBox))[static_cast<std::size_t>(pair)];
  switch (cell.source) {
  case Source::Fixed:
    return cell.text;
  case Source::FirstValue:
    return firstValue;
  case Source::SecondValue:
    return secondValue;
  case Source::FirstResult:
    return shownFirst;
  case Source::SecondResult:
    return shownSecond;
  }
  return {};
}

} // namespace core
