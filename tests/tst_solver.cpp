#include "solver/rectangle_solver.h"

#include <QTest>

using namespace solver;

Q_DECLARE_METATYPE(solver::KnownPair)

namespace {
QStringList toList(const WorkingTexts &texts) { return QStringList(texts.begin(), texts.end()); }

SolveResult solved(const SolveAnswer &answer) {
  if (!std::holds_alternative<SolveResult>(answer))
    qFatal("Solve reported a floating-point fault");
  return std::get<SolveResult>(answer);
}

// The captions Text1 and Text3 show for each pair.
QString first(KnownPair pair) { return RectangleSolver::Captions(pair).first.toString(); }
QString second(KnownPair pair) { return RectangleSolver::Captions(pair).second.toString(); }
} // namespace

class TestSolver : public QObject {
  Q_OBJECT
private slots:
  void captionLiterals();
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
  void underflowIsNoFault();
  void secondResultReadsBackShownFirst();
};

void TestSolver::captionLiterals() {
  QCOMPARE(CaptionBase, u"Base (b) =");
  QCOMPARE(CaptionHeight, u"Altezza (h) =");
  QCOMPARE(CaptionArea, u"Area (A) =");
  QCOMPARE(CaptionPerimeter, u"Perimetro (p) =");
  QCOMPARE(MessageWrongValues, u"Impossibile: valori errati.");
  QCOMPARE(MessageWrongValues.size(), 27);
}

// clang-format off
void TestSolver::selectsPairByExactCaptions_data() {
  QTest::addColumn<QString>("firstCaption");
  QTest::addColumn<QString>("secondCaption");
  QTest::addColumn<int>("expected"); // -1: none
  QTest::newRow("base, height") << "Base (b) =" << "Altezza (h) =" << int(KnownPair::BaseHeight);
  QTest::newRow("area, base") << "Area (A) =" << "Base (b) =" << int(KnownPair::AreaBase);
  QTest::newRow("area, height") << "Area (A) =" << "Altezza (h) =" << int(KnownPair::AreaHeight);
  QTest::newRow("perimeter, base") << "Perimetro (p) =" << "Base (b) =" << int(KnownPair::PerimeterBase);
  QTest::newRow("perimeter, height") << "Perimetro (p) =" << "Altezza (h) =" << int(KnownPair::PerimeterHeight);
  QTest::newRow("trailing blank") << "Base (b) = " << "Altezza (h) =" << -1;
  QTest::newRow("leading blank") << "Base (b) =" << " Altezza (h) =" << -1;
  QTest::newRow("lower case") << "base (b) =" << "Altezza (h) =" << -1;
  QTest::newRow("swapped") << "Altezza (h) =" << "Base (b) =" << -1;
  QTest::newRow("empty") << "" << "" << -1;
  QTest::newRow("same twice") << "Base (b) =" << "Base (b) =" << -1;
}
// clang-format on

void TestSolver::selectsPairByExactCaptions() {
  QFETCH(QString, firstCaption);
  QFETCH(QString, secondCaption);
  QFETCH(int, expected);
  const std::optional<KnownPair> pair = RectangleSolver::SelectPair(firstCaption, secondCaption);
  QCOMPARE(pair ? int(*pair) : -1, expected);
}

// clang-format off
void TestSolver::solvesWholeWorking_data() {
  QTest::addColumn<KnownPair>("pair");
  QTest::addColumn<QString>("firstValue");
  QTest::addColumn<QString>("secondValue");
  QTest::addColumn<double>("firstResult");
  QTest::addColumn<double>("secondResult");
  QTest::addColumn<QStringList>("working"); // Text5 .. Text22

  QTest::newRow("base 3, height 4") << KnownPair::BaseHeight << "3" << "4" << 12.0 << 14.0
      << QStringList{"AREA = ", "b * h  = ", "3", "*", "4", "", "", "=", "12",
                     "PERIMETRO = ", "2 *(b + h)  = ", "2", "*(", "3", "+", "4", ")=", "14"};
  QTest::newRow("base and height as typed") << KnownPair::BaseHeight << " 3" << "+4,0" << 12.0 << 14.0
      << QStringList{"AREA = ", "b * h  = ", " 3", "*", "+4,0", "", "", "=", "12",
                     "PERIMETRO = ", "2 *(b + h)  = ", "2", "*(", " 3", "+", "+4,0", ")=", "14"};
  QTest::newRow("zeros and separator as typed") << KnownPair::BaseHeight << "3,0" << "0003" << 9.0 << 12.0
      << QStringList{"AREA = ", "b * h  = ", "3,0", "*", "0003", "", "", "=", "9",
                     "PERIMETRO = ", "2 *(b + h)  = ", "2", "*(", "3,0", "+", "0003", ")=", "12"};
  QTest::newRow("area 10, base 4") << KnownPair::AreaBase << "10" << "4" << 2.5 << 13.0
      << QStringList{"ALTEZZA = ", "A / b  = ", "10", "/", "4", "", "", "=", "2,5",
                     "PERIMETRO = ", "2 *(b + h)  = ", "2", "*(", "2,5", "+", "4", ")=", "13"};
  QTest::newRow("area 1, base 3") << KnownPair::AreaBase << "1" << "3" << 1.0 / 3.0 << 6.666666666666667
      << QStringList{"ALTEZZA = ", "A / b  = ", "1", "/", "3", "", "", "=", "0,3333333333333333",
                     "PERIMETRO = ", "2 *(b + h)  = ", "2", "*(", "0,3333333333333333", "+", "3", ")=", "6,666666666666667"};
  QTest::newRow("area 12, height 5") << KnownPair::AreaHeight << "12" << "5" << 2.4 << 14.8
      << QStringList{"BASE = ", "A / h  = ", "12", "/", "5", "", "", "=", "2,4",
                     "PERIMETRO = ", "2 *(b + h)  = ", "2", "*(", "2,4", "+", "5", ")=", "14,8"};
  QTest::newRow("perimeter 10, base 6") << KnownPair::PerimeterBase << "10" << "6" << -1.0 << -6.0
      << QStringList{"ALTEZZA = ", "P/2-b  = ", "10", "/", "2", "-", "6", "=", "-1",
                     "AREA = ", "b * h  = ", "-1", "*", "6", "", "", "=", "-6"};
  QTest::newRow("perimeter 20, base 4") << KnownPair::PerimeterBase << "20" << "0004" << 6.0 << 24.0
      << QStringList{"ALTEZZA = ", "P/2-b  = ", "20", "/", "2", "-", "0004", "=", "6",
                     "AREA = ", "b * h  = ", "6", "*", "0004", "", "", "=", "24"};
  QTest::newRow("perimeter 10, height 5") << KnownPair::PerimeterHeight << "10" << "5" << 0.0 << 0.0
      << QStringList{"BASE = ", "P/2-h  = ", "10", "/", "2", "-", "5", "=", "0",
                     "AREA = ", "b * h  = ", "0", "*", "5", "", "", "=", "0"};
  QTest::newRow("area underflowing to negative zero") << KnownPair::PerimeterBase << "1e-200" << "1e-200" << -5e-201 << -0.0
      << QStringList{"ALTEZZA = ", "P/2-b  = ", "1e-200", "/", "2", "-", "1e-200", "=", "-5E-201",
                     "AREA = ", "b * h  = ", "-5E-201", "*", "1e-200", "", "", "=", "0"};
  QTest::newRow("perimeter 12,5, height 2.5") << KnownPair::PerimeterHeight << "12,5" << "2.5" << 3.75 << 9.375
      << QStringList{"BASE = ", "P/2-h  = ", "12,5", "/", "2", "-", "2.5", "=", "3,75",
                     "AREA = ", "b * h  = ", "3,75", "*", "2.5", "", "", "=", "9,375"};
}
// clang-format on

void TestSolver::solvesWholeWorking() {
  QFETCH(KnownPair, pair);
  QFETCH(QString, firstValue);
  QFETCH(QString, secondValue);
  QFETCH(double, firstResult);
  QFETCH(double, secondResult);
  QFETCH(QStringList, working);

  const SolveResult result = solved(RectangleSolver::Solve(first(pair), firstValue, second(pair), secondValue));
  QCOMPARE(result.outcome, SolveOutcome::Solved);
  QCOMPARE(result.pair, pair);
  QCOMPARE(result.firstResult, firstResult);
  QCOMPARE(result.secondResult, secondResult);
  QCOMPARE(toList(result.workingTexts), working);
  QVERIFY(result.message.isEmpty());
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
  QTest::newRow("both empty, no captions") << "" << "" << "" << "";
  QTest::newRow("not a number") << first(KnownPair::AreaHeight) << second(KnownPair::AreaHeight) << "abc" << "2";
  QTest::newRow("nan typed") << first(KnownPair::BaseHeight) << second(KnownPair::BaseHeight) << "nan" << "2";
  QTest::newRow("negative zero") << first(KnownPair::BaseHeight) << second(KnownPair::BaseHeight) << "3" << "-0";
  QTest::newRow("unmatched captions") << "x" << "y" << "-2" << "3";
}
// clang-format on

void TestSolver::rejectsValuesNotPositive() {
  QFETCH(QString, firstCaption);
  QFETCH(QString, secondCaption);
  QFETCH(QString, firstValue);
  QFETCH(QString, secondValue);
  const SolveResult result = solved(RectangleSolver::Solve(firstCaption, firstValue, secondCaption, secondValue));
  QCOMPARE(result.outcome, SolveOutcome::Rejected);
  QCOMPARE(result.message, u"Impossibile: valori errati.");
  for (const QString &text : result.workingTexts)
    QVERIFY(text.isNull());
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
  const SolveResult result = solved(RectangleSolver::Solve(firstCaption, "3", secondCaption, "4"));
  QCOMPARE(result.outcome, SolveOutcome::NoCase);
  QVERIFY(result.message.isEmpty());
  for (const QString &text : result.workingTexts)
    QVERIFY(text.isNull());
}

// clang-format off
void TestSolver::reportsOverflowAsFault_data() {
  QTest::addColumn<KnownPair>("pair");
  QTest::addColumn<QString>("firstValue");
  QTest::addColumn<QString>("secondValue");
  QTest::newRow("area of two huge sides") << KnownPair::BaseHeight << "1e200" << "1e200";
  QTest::newRow("height from a tiny base") << KnownPair::AreaBase << "1e300" << "1e-300";
  QTest::newRow("perimeter of a huge height") << KnownPair::AreaHeight << "1,7e308" << "1";
  QTest::newRow("perimeter of huge sides") << KnownPair::BaseHeight << "1,7e308" << "1,7e308";
}
// clang-format on

void TestSolver::reportsOverflowAsFault() {
  QFETCH(KnownPair, pair);
  QFETCH(QString, firstValue);
  QFETCH(QString, secondValue);
  const SolveAnswer answer = RectangleSolver::Solve(first(pair), firstValue, second(pair), secondValue);
  QVERIFY(std::holds_alternative<FloatFault>(answer));
  const runtime::FloatFlags expected{.invalid = false, .divideByZero = false, .overflow = true};
  QCOMPARE(std::get<FloatFault>(answer).raised, expected);
}

void TestSolver::underflowIsNoFault() {
  // 1e-160 squared is the subnormal 1e-320; 1e-200 squared underflows to zero.
  const SolveResult subnormal = solved(RectangleSolver::Solve(CaptionBase, "1e-160", CaptionHeight, "1e-160"));
  QCOMPARE(subnormal.outcome, SolveOutcome::Solved);
  QCOMPARE(subnormal.workingTexts[8], u"1E-320");
  QCOMPARE(subnormal.workingTexts[17], u"4E-160");
  const SolveResult zero = solved(RectangleSolver::Solve(CaptionBase, "1e-200", CaptionHeight, "1e-200"));
  QCOMPARE(zero.outcome, SolveOutcome::Solved);
  QCOMPARE(zero.firstResult, 0.0);
  QCOMPARE(zero.workingTexts[8], u"0");
}

// The perimeter is computed from the height as shown, which reads back to the same double.
void TestSolver::secondResultReadsBackShownFirst() {
  const SolveResult result = solved(RectangleSolver::Solve(CaptionArea, "2", CaptionBase, "3"));
  QCOMPARE(result.firstResult, 2.0 / 3.0);
  QCOMPARE(result.secondResult, 2.0 * (2.0 / 3.0 + 3.0));
  QCOMPARE(result.workingTexts[13], result.workingTexts[8]);
}

QTEST_APPLESS_MAIN(TestSolver)
#include "tst_solver.moc"
