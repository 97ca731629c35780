// SPDX-License-Identifier: GPL-3.0-or-later
#include "rectangle_solver.h"
#include "workings.h"

#include <QTest>

#include <stdexcept>

using namespace solver;

namespace {
// The texts of the working, Text5 first.
QStringList workingOf(const Solved &solved) {
  QStringList texts;
  for (int box = FirstWorkingBox; box < FirstWorkingBox + WorkingTextCount; ++box)
    texts << solved.workingText(box);
  return texts;
}

// The outcome Solve gave, by its name.
const char *outcome(const SolveResult &result) {
  // The names stand in the order of SolveResult's alternatives, because index() picks the entry.
  // Reordering the alternatives without this table makes tests compare the wrong name, and an
  // added one would be read past its end.
  static constexpr const char *names[] = {"Solved", "Rejected", "NoCase", "FloatFault"};
  return names[result.index()];
}

// The captions Text1 and Text3 show for each pair.
QString first(KnownPair pair) { return RectangleSolver::Captions(pair).first.toString(); }
QString second(KnownPair pair) { return RectangleSolver::Captions(pair).second.toString(); }
} // namespace

// Each slot ending in _data fills a table, and QtTest runs the slot of the same name once for each
// row. The solver is called without an object and the class holds no fields, so no test depends on
// what another left behind.
class TestSolver : public QObject {
  Q_OBJECT
private slots:
  void selectsPairByExactCaptions_data();
  void selectsPairByExactCaptions();
  void solvesWholeWorking_data();
  void solvesWholeWorking();
  void rejectsValuesNotPositive_data();
  void rejectsValuesNotPositive();
  void noCaseWhenCaptionsMatchNoPair_data();
  void noCaseWhenCaptionsMatchNoPair();
  void reportsOverflowAsFault_data();
  void reportsOverflowAsFault();
  void fifthLargestDoubleIsSolved();
  void underflowIsNoFault();
  void secondResultReadsBackShownFirst();
  void workingTextOnlyOfWorkingBoxes();
};

// The captions are written out here instead of being taken from Captions(), so the rows pin the
// exact texts. The first five name a pair; the rest are near misses that must select none.
void TestSolver::selectsPairByExactCaptions_data() {
  QTest::addColumn<QString>("firstCaption");
  QTest::addColumn<QString>("secondCaption");
  QTest::addColumn<int>("expected"); // -1: none
  QTest::newRow("base, height") << "Base (b) ="
                                << "Altezza (h) =" << int(KnownPair::BaseHeight);
  QTest::newRow("area, base") << "Area (A) ="
                              << "Base (b) =" << int(KnownPair::AreaBase);
  QTest::newRow("area, height") << "Area (A) ="
                                << "Altezza (h) =" << int(KnownPair::AreaHeight);
  QTest::newRow("perimeter, base") << "Perimetro (p) ="
                                   << "Base (b) =" << int(KnownPair::PerimeterBase);
  QTest::newRow("perimeter, height") << "Perimetro (p) ="
                                     << "Altezza (h) =" << int(KnownPair::PerimeterHeight);
  QTest::newRow("trailing blank") << "Base (b) = "
                                  << "Altezza (h) =" << -1;
  QTest::newRow("leading blank") << "Base (b) ="
                                 << " Altezza (h) =" << -1;
  QTest::newRow("lower case") << "base (b) ="
                              << "Altezza (h) =" << -1;
  // Both captions are known, but their order is part of the match.
  QTest::newRow("swapped") << "Altezza (h) ="
                           << "Base (b) =" << -1;
  QTest::newRow("empty") << ""
                         << "" << -1;
  QTest::newRow("same twice") << "Base (b) ="
                              << "Base (b) =" << -1;
}
// clang-format on

void TestSolver::selectsPairByExactCaptions() {
  QFETCH(QString, firstCaption);
  QFETCH(QString, secondCaption);
  QFETCH(int, expected);
  const std::optional<KnownPair> pair = RectangleSolver::SelectPair(firstCaption, secondCaption);
  // Pairs are compared as int so that "no pair" fits in the same column; -1 must therefore never
  // become the value of a KnownPair.
  QCOMPARE(pair ? int(*pair) : -1, expected);
}

// The fixture has to add the columns that solvesWholeWorking fetches by name and type: pair,
// firstValue, secondValue, firstResult, secondResult and working.
void TestSolver::solvesWholeWorking_data() { fixture::addExpectedWorkingRows(); }

void TestSolver::solvesWholeWorking() {
  QFETCH(KnownPair, pair);
  QFETCH(QString, firstValue);
  QFETCH(QString, secondValue);
  QFETCH(double, firstResult);
  QFETCH(double, secondResult);
  QFETCH(QStringList, working);

  // The captions come from the pair itself, so Solve has to find its way back to the same pair.
  // The arguments alternate caption and value, all of them texts: a swapped order would still
  // compile.
  const SolveResult result = RectangleSolver::Solve(first(pair), firstValue, second(pair), secondValue);
  // A failed QCOMPARE leaves the test here, before std::get would throw on another alternative.
  QCOMPARE(outcome(result), "Solved");
  const Solved &solved = std::get<Solved>(result);
  QCOMPARE(solved.pair, pair);
  // QCOMPARE allows doubles a small relative difference; the texts of the working below must match
  // exactly.
  QCOMPARE(solved.firstResult, firstResult);
  QCOMPARE(solved.secondResult, secondResult);
  QCOMPARE(workingOf(solved), working);
}

// clang-format off
void TestSolver::rejectsValuesNotPositive_data() {
  QTest::addColumn<QString>("firstCaption");
  QTest::addColumn<QString>("secondCaption");
  QTest::addColumn<QString>("firstValue");
  QTest::addColumn<QString>("secondValue");
  QTest::newRow("first zero") << first(KnownPair::BaseHeight) << second(KnownPair::BaseHeight) << "0" << "5";
  QTest::newRow("second negative") << first(KnownPair::AreaBase) << second(KnownPair::AreaBase) << "5" << "-1";
  QTest::newRow("first empty") << first(KnownPair::PerimeterHeight) << second(KnownPair::PerimeterHeight) << "" << "5";
  // The values are judged before the captions: these captions match no pair, yet the outcome is
  // Rejected and not NoCase.
  QTest::newRow("both empty, no captions") << "" << "" << "" << "";
  QTest::newRow("not a number") << first(KnownPair::AreaHeight) << second(KnownPair::AreaHeight) << "abc" << "2";
  // Every ordered comparison with a NaN is false, so a check that only refused values <= 0 would
  // let one through.
  QTest::newRow("nan typed") << first(KnownPair::BaseHeight) << second(KnownPair::BaseHeight) << "nan" << "2";
  // Negative zero compares equal to zero, so it is refused as zero is.
  QTest::newRow("negative zero") << first(KnownPair::BaseHeight) << second(KnownPair::BaseHeight) << "3" << "-0";
  QTest::newRow("unmatched captions") << "x" << "y" << "-2" << "3";
}
// clang-format on

void TestSolver::rejectsValuesNotPositive() {
  QFETCH(QString, firstCaption);
  QFETCH(QString, secondCaption);
  QFETCH(QString, firstValue);
  QFETCH(QString, secondValue);
  const SolveResult result = RectangleSolver::Solve(firstCaption, firstValue, secondCaption, secondValue);
  QCOMPARE(outcome(result), "Rejected");
  QCOMPARE(std::get<Rejected>(result).message, u"Impossibile: valori errati.");
}

// clang-format off
void TestSolver::noCaseWhenCaptionsMatchNoPair_data() {
  QTest::addColumn<QString>("firstCaption");
  QTest::addColumn<QString>("secondCaption");
  QTest::newRow("empty captions") << "" << "";
  QTest::newRow("trailing blank") << "Base (b) = " << "Altezza (h) =";
  QTest::newRow("lower case") << "Base (b) =" << "altezza (h) =";
  QTest::newRow("swapped") << "Base (b) =" << "Area (A) =";
}
// clang-format on

void TestSolver::noCaseWhenCaptionsMatchNoPair() {
  QFETCH(QString, firstCaption);
  QFETCH(QString, secondCaption);
  // Both values are positive, so they pass the value check and the captions alone decide the
  // outcome.
  QCOMPARE(outcome(RectangleSolver::Solve(firstCaption, "3", secondCaption, "4")), "NoCase");
}

// clang-format off
void TestSolver::reportsOverflowAsFault_data() {
  QTest::addColumn<KnownPair>("pair");
  QTest::addColumn<QString>("firstValue");
  QTest::addColumn<QString>("secondValue");
  // The product would be 1e400, while the largest double is about 1.8e308.
  QTest::newRow("area of two huge sides") << KnownPair::BaseHeight << "1e200" << "1e200";
  QTest::newRow("height from a tiny base") << KnownPair::AreaBase << "1e300" << "1e-300";
  // The first result, 1.7e308 / 1, still fits; the perimeter doubles it to 3.4e308, which does
  // not. So a fault in the second result alone is enough.
  QTest::newRow("perimeter of a huge height") << KnownPair::AreaHeight << "1,7e308" << "1";
  QTest::newRow("perimeter of huge sides") << KnownPair::BaseHeight << "1,7e308" << "1,7e308";
  // The last doubles: their 15 digits round past the largest double, a text that does not read
  // back, which is an overflow as its conversion would be.
  QTest::newRow("height from the largest double") << KnownPair::AreaBase << "1.7976931348623157e308" << "1";
  QTest::newRow("base from the largest double") << KnownPair::AreaHeight << "1.7976931348623157e308" << "1";
  // At 15 digits this becomes 1.79769313486232e308, just above the largest double,
  // 1.7976931348623157e308.
  QTest::newRow("height from the fourth largest") << KnownPair::AreaBase << "1.7976931348623151e308" << "1";
  QTest::newRow("area of the largest double") << KnownPair::BaseHeight << "1.7976931348623157e308" << "1";
  QTest::newRow("area of the second largest") << KnownPair::BaseHeight << "1.7976931348623155e308" << "1";
}
// clang-format on

void TestSolver::reportsOverflowAsFault() {
  QFETCH(KnownPair, pair);
  QFETCH(QString, firstValue);
  QFETCH(QString, secondValue);
  const SolveResult result = RectangleSolver::Solve(first(pair), firstValue, second(pair), secondValue);
  QCOMPARE(outcome(result), "FloatFault");
  // The whole set of flags is compared: an overflow that also raised invalid or divideByZero would
  // fail.
  const runtime::FloatFlags expected{.invalid = false, .divideByZero = false, .overflow = true};
  QCOMPARE(std::get<FloatFault>(result).raised, expected);
}

// At 15 digits 1.7976931348623149e308 rounds down to 1.79769313486231e308, which is still in
// range; the next double up ends in 51 and rounds past it. With base 2 the height is half the
// area, and the perimeter, 2 * (height + 2), comes back to the same 15 digits because the 2 is
// lost beside 9e307.
void TestSolver::fifthLargestDoubleIsSolved() {
  // The largest double whose text reads back: its results are numbers, none past the range.
  const SolveResult result = RectangleSolver::Solve(CaptionArea, "1.7976931348623149e308", CaptionBase, "2");
  QCOMPARE(outcome(result), "Solved");
  QCOMPARE(std::get<Solved>(result).workingText(13), u"8,98846567431157E+307");
  QCOMPARE(std::get<Solved>(result).workingText(22), u"1,79769313486231E+308");
}

void TestSolver::underflowIsNoFault() {
  // 1e-160 squared is a subnormal near 1e-320; 1e-200 squared underflows to zero.
  const SolveResult subnormal = RectangleSolver::Solve(CaptionBase, "1e-160", CaptionHeight, "1e-160");
  QCOMPARE(outcome(subnormal), "Solved");
  // Subnormals are multiples of about 4.94e-324, so 1e-320 can only be met by 2024 of those steps:
  // hence these digits and not 1E-320.
  QCOMPARE(std::get<Solved>(subnormal).workingText(13), u"9,99988867182683E-321");
  QCOMPARE(std::get<Solved>(subnormal).workingText(22), u"4E-160");
  const SolveResult zero = RectangleSolver::Solve(CaptionBase, "1e-200", CaptionHeight, "1e-200");
  QCOMPARE(outcome(zero), "Solved");
  // The tolerance QCOMPARE gives doubles is relative, so against 0.0 nothing but zero passes.
  QCOMPARE(std::get<Solved>(zero).firstResult, 0.0);
  QCOMPARE(std::get<Solved>(zero).workingText(13), u"0");
}

// The perimeter is computed from the height as shown, rounded to 15 digits, not from the quotient.
void TestSolver::secondResultReadsBackShownFirst() {
  // The Solved is kept by value: std::get on the temporary result gives a reference that would
  // dangle after this statement.
  const Solved result = std::get<Solved>(RectangleSolver::Solve(CaptionArea, "2", CaptionBase, "3"));
  QCOMPARE(result.firstResult, 2.0 / 3.0);
  QCOMPARE(result.workingText(13), u"0,666666666666667");
  QCOMPARE(result.secondResult, 2.0 * (0.666666666666667 + 3.0));
  // The two sums land on neighbouring doubles, about 9e-16 apart near 7.33. That is well inside
  // QCOMPARE's tolerance, so this exact comparison is the one that tells the rounded height from
  // the quotient.
  QVERIFY(result.secondResult != 2.0 * (2.0 / 3.0 + 3.0));
  // The height reappears in the perimeter's working with the same text as the result.
  QCOMPARE(result.workingText(18), result.workingText(13));
}

// Only Text5 to Text22 hold the working: any other box number is refused, not read past the table.
void TestSolver::workingTextOnlyOfWorkingBoxes() {
  const Solved result = std::get<Solved>(RectangleSolver::Solve(CaptionBase, "3", CaptionHeight, "4"));
  QCOMPARE(result.workingText(FirstWorkingBox), u"AREA = ");
  // The last box is 5 + 18 - 1 = 22, which holds the perimeter, 2 * (3 + 4) = 14.
  QCOMPARE(result.workingText(FirstWorkingBox + WorkingTextCount - 1), u"14");
  // 4 and 23 are the nearest boxes outside the working, where an off-by-one in the range check
  // would show.
  for (int box : {-1, 0, FirstWorkingBox - 1, FirstWorkingBox + WorkingTextCount, 1000})
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, result.workingText(box));
}

// No application object is created, so code tested here must not come to need one.
QTEST_APPLESS_MAIN(TestSolver)
#include "tst_solver.moc"
