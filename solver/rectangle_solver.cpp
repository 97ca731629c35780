#include "rectangle_solver.h"

#include "runtime/conversions.h"

namespace solver {

namespace {

using runtime::Arithmetic;

struct PairRule {
  KnownPair pair;
  PairCaptions captions;
  Arithmetic first;  // r1 from f and s
  Arithmetic second; // r2 from s and either f or g, the first result read back from its text
  bool secondUsesShownFirst;
};

constexpr std::array<PairRule, 5> Rules = {{
    {KnownPair::BaseHeight, {CaptionBase, CaptionHeight}, Arithmetic::Product, Arithmetic::DoubledSum, false},
    {KnownPair::AreaBase, {CaptionArea, CaptionBase}, Arithmetic::Quotient, Arithmetic::DoubledSum, true},
    {KnownPair::AreaHeight, {CaptionArea, CaptionHeight}, Arithmetic::Quotient, Arithmetic::DoubledSum, true},
    {KnownPair::PerimeterBase, {CaptionPerimeter, CaptionBase}, Arithmetic::HalfMinus, Arithmetic::Product, true},
    {KnownPair::PerimeterHeight, {CaptionPerimeter, CaptionHeight}, Arithmetic::HalfMinus, Arithmetic::Product, true},
}};

// One working cell: a fixed text, or one of the four texts of the calculation.
enum class Slot { Fixed, F, S, T1, T2 };
struct Cell {
  Slot slot = Slot::Fixed;
  QStringView text;
};
constexpr Cell L(QStringView text) { return {Slot::Fixed, text}; }
constexpr Cell F{Slot::F, {}};
constexpr Cell S{Slot::S, {}};
constexpr Cell T1{Slot::T1, {}};
constexpr Cell T2{Slot::T2, {}};
constexpr Cell E = L(u"");

// The working, one line per box from Text5 to Text22, one column per known pair in the order
// BaseHeight, AreaBase, AreaHeight, PerimeterBase, PerimeterHeight. Blanks are significant.
constexpr std::array<std::array<Cell, 5>, WorkingTextCount> Working = {{
    /* Text5  */ {L(u"AREA = "), L(u"ALTEZZA = "), L(u"BASE = "), L(u"ALTEZZA = "), L(u"BASE = ")},
    /* Text6  */ {L(u"b * h  = "), L(u"A / b  = "), L(u"A / h  = "), L(u"P/2-b  = "), L(u"P/2-h  = ")},
    /* Text7  */ {F, F, F, F, F},
    /* Text8  */ {L(u"*"), L(u"/"), L(u"/"), L(u"/"), L(u"/")},
    /* Text9  */ {S, S, S, L(u"2"), L(u"2")},
    /* Text10 */ {E, E, E, L(u"-"), L(u"-")},
    /* Text11 */ {E, E, E, S, S},
    /* Text12 */ {L(u"="), L(u"="), L(u"="), L(u"="), L(u"=")},
    /* Text13 */ {T1, T1, T1, T1, T1},
    /* Text14 */ {L(u"PERIMETRO = "), L(u"PERIMETRO = "), L(u"PERIMETRO = "), L(u"AREA = "), L(u"AREA = ")},
    /* Text15 */ {L(u"2 *(b + h)  = "), L(u"2 *(b + h)  = "), L(u"2 *(b + h)  = "), L(u"b * h  = "), L(u"b * h  = ")},
    /* Text16 */ {L(u"2"), L(u"2"), L(u"2"), T1, T1},
    /* Text17 */ {L(u"*("), L(u"*("), L(u"*("), L(u"*"), L(u"*")},
    /* Text18 */ {F, T1, T1, S, S},
    /* Text19 */ {L(u"+"), L(u"+"), L(u"+"), E, E},
    /* Text20 */ {S, S, S, E, E},
    /* Text21 */ {L(u")="), L(u")="), L(u")="), L(u"="), L(u"=")},
    /* Text22 */ {T2, T2, T2, T2, T2},
}};

bool positive(double value) { return value > 0.0; }

// The fixed cells as shared, never-freed texts, made once, so that filling a working row copies
// pointers instead of building strings.
const QString &fixedText(std::size_t box, std::size_t column) {
  static const auto texts = [] {
    std::array<std::array<QString, 5>, WorkingTextCount> made;
    for (std::size_t b = 0; b < Working.size(); ++b)
      for (std::size_t c = 0; c < 5; ++c)
        made[b][c] = QString::fromRawData(Working[b][c].text.data(), Working[b][c].text.size());
    return made;
  }();
  return texts[box][column];
}

} // namespace

PairCaptions RectangleSolver::Captions(KnownPair pair) { return Rules[static_cast<std::size_t>(pair)].captions; }

std::optional<KnownPair> RectangleSolver::SelectPair(QStringView firstCaption, QStringView secondCaption) {
  for (const PairRule &rule : Rules)
    if (runtime::TextsEqual(rule.captions.first, firstCaption) &&
        runtime::TextsEqual(rule.captions.second, secondCaption))
      return rule.pair;
  return std::nullopt;
}

SolveAnswer RectangleSolver::Solve(QStringView firstCaption, const QString &firstValue, QStringView secondCaption,
                                   const QString &secondValue) {
  const double f = runtime::TextToNumber(firstValue);
  const double s = runtime::TextToNumber(secondValue);
  if (!positive(f) || !positive(s)) {
    SolveResult rejected;
    rejected.outcome = SolveOutcome::Rejected;
    rejected.message = MessageWrongValues.toString();
    return rejected;
  }
  const std::optional<KnownPair> pair = SelectPair(firstCaption, secondCaption);
  if (!pair)
    return SolveResult{}; // NoCase: nothing to show, nothing to change

  const PairRule &rule = Rules[static_cast<std::size_t>(*pair)];
  const runtime::CheckedValue first = runtime::computeChecked(rule.first, f, s);
  if (first.raised.any())
    return FloatFault{first.raised};
  const QString shownFirst = runtime::NumberToText(first.value);
  const double g = rule.secondUsesShownFirst ? runtime::TextToNumber(shownFirst) : f;
  const runtime::CheckedValue second = runtime::computeChecked(rule.second, g, s);
  if (second.raised.any())
    return FloatFault{second.raised};
  const QString shownSecond = runtime::NumberToText(second.value);

  // Built in place in the answer, so that no text is copied twice.
  SolveAnswer answer(std::in_place_type<SolveResult>);
  SolveResult &solved = std::get<SolveResult>(answer);
  solved.outcome = SolveOutcome::Solved;
  solved.pair = *pair;
  solved.firstResult = first.value;
  solved.secondResult = second.value;
  const auto column = static_cast<std::size_t>(*pair);
  const QString *const sources[] = {nullptr, &firstValue, &secondValue, &shownFirst, &shownSecond};
  for (std::size_t box = 0; box < Working.size(); ++box) {
    const Cell &cell = Working[box][column];
    solved.workingTexts[box] = QString(cell.slot == Slot::Fixed ? fixedText(box, column) : *sources[int(cell.slot)]);
  }
  return answer;
}

} // namespace solver
