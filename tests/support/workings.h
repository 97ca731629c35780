// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The expected workings: for a known pair and two typed values, both results and the 18 texts of
// Text5 .. Text22. One table for the solver's tests and for the window's.
#include "rectangle_solver.h"

#include <QList>
#include <QStringList>
#include <QTest>

// Feeds data-driven tests with worked rectangle problems, each giving the typed input, the numeric
// results and the cell texts expected for it. A single constant table holds the cases, and a
// helper run inside a test's data function turns each entry into one QtTest row, so every test
// using it checks the same cases. The enum must be known to Qt's meta-type system because it
// travels through a QtTest column. The macro specialises a Qt template, so it has to stand at
// global scope, outside the namespace below.
Q_DECLARE_METATYPE(solver::KnownPair)

namespace fixture {

// An aggregate filled by position: each table entry lists its values in exactly this member order,
// so a member added or moved here means changing every entry.
struct ExpectedWorking {
  const char *name;
  solver::KnownPair pair;
  // Both values stay strings because the working repeats them exactly as typed: " 3" and "+4,0"
  // reappear with their blank, sign and decimals, while the results come out as 12 and 14.
  QString firstValue;
  QString secondValue;
  double firstResult;
  // Reckoned from the first result as displayed, not at full precision. For area 10 and base 3 the
  // height is 10/3, but the perimeter is 2 * (3.33333333333333 + 3), shown as 12,6666666666667.
  double secondResult;
  // Two lines of nine cells. Indexes 0 to 8 are the first line, with its result at 8 (Text13); 9
  // to 17 are the second, with its result at 17 (Text22). Unused cells are empty strings, so
  // positions never shift.
  QStringList texts; // Text5 .. Text22
};

// clang-format off
inline const QList<ExpectedWorking> &expectedWorkings() {
  using enum solver::KnownPair;
  // Built once, on the first call. Typed numbers may use a comma or a point, but results always
  // show a comma. Impossible rectangles are still worked out: perimeter 10 and base 6 give 10/2 -
  // 6 = -1, then an area of -6. A product that underflows to -0.0 is expected to read "0", without
  // a sign.
  static const QList<ExpectedWorking> table = {
      {"base 3, height 4", BaseHeight, "3", "4", 12.0, 14.0,
       {"AREA = ", "b * h  = ", "3", "*", "4", "", "", "=", "12",
        "PERIMETRO = ", "2 *(b + h)  = ", "2", "*(", "3", "+", "4", ")=", "14"}},
      {"base and height as typed", BaseHeight, " 3", "+4,0", 12.0, 14.0,
       {"AREA = ", "b * h  = ", " 3", "*", "+4,0", "", "", "=", "12",
        "PERIMETRO = ", "2 *(b + h)  = ", "2", "*(", " 3", "+", "+4,0", ")=", "14"}},
      {"base 0,7, height 0,1", BaseHeight, "0,7", "0,1", 0.7 * 0.1, 2.0 * (0.7 + 0.1),
       {"AREA = ", "b * h  = ", "0,7", "*", "0,1", "", "", "=", "0,07",
        "PERIMETRO = ", "2 *(b + h)  = ", "2", "*(", "0,7", "+", "0,1", ")=", "1,6"}},
      {"base 2,3, height 1,7", BaseHeight, "2,3", "1,7", 2.3 * 1.7, 2.0 * (2.3 + 1.7),
       {"AREA = ", "b * h  = ", "2,3", "*", "1,7", "", "", "=", "3,91",
        "PERIMETRO = ", "2 *(b + h)  = ", "2", "*(", "2,3", "+", "1,7", ")=", "8"}},
      {"perimeter 0,7, height 0,1: the area from the base as shown", PerimeterHeight, "0,7", "0,1",
       0.7 / 2.0 - 0.1, 0.25 * 0.1,
       {"BASE = ", "P/2-h  = ", "0,7", "/", "2", "-", "0,1", "=", "0,25",
        "AREA = ", "b * h  = ", "0,25", "*", "0,1", "", "", "=", "0,025"}},
      {"zeros and separator as typed", BaseHeight, "3,0", "0003", 9.0, 12.0,
       {"AREA = ", "b * h  = ", "3,0", "*", "0003", "", "", "=", "9",
        "PERIMETRO = ", "2 *(b + h)  = ", "2", "*(", "3,0", "+", "0003", ")=", "12"}},
      {"area 10, base 4", AreaBase, "10", "4", 2.5, 13.0,
       {"ALTEZZA = ", "A / b  = ", "10", "/", "4", "", "", "=", "2,5",
        "PERIMETRO = ", "2 *(b + h)  = ", "2", "*(", "2,5", "+", "4", ")=", "13"}},
      {"area 7,5, base 3", AreaBase, "7,5", "3", 2.5, 11.0,
       {"ALTEZZA = ", "A / b  = ", "7,5", "/", "3", "", "", "=", "2,5",
        "PERIMETRO = ", "2 *(b + h)  = ", "2", "*(", "2,5", "+", "3", ")=", "11"}},
      {"area 1, base 3", AreaBase, "1", "3", 1.0 / 3.0, 2.0 * (0.333333333333333 + 3.0),
       {"ALTEZZA = ", "A / b  = ", "1", "/", "3", "", "", "=", "0,333333333333333",
        "PERIMETRO = ", "2 *(b + h)  = ", "2", "*(", "0,333333333333333", "+", "3", ")=", "6,66666666666667"}},
      {"area 10, base 3: the perimeter from the height as shown", AreaBase, "10", "3", 10.0 / 3.0,
       2.0 * (3.33333333333333 + 3.0),
       {"ALTEZZA = ", "A / b  = ", "10", "/", "3", "", "", "=", "3,33333333333333",
        "PERIMETRO = ", "2 *(b + h)  = ", "2", "*(", "3,33333333333333", "+", "3", ")=", "12,6666666666667"}},
      {"area 12, height 5", AreaHeight, "12", "5", 2.4, 14.8,
       {"BASE = ", "A / h  = ", "12", "/", "5", "", "", "=", "2,4",
        "PERIMETRO = ", "2 *(b + h)  = ", "2", "*(", "2,4", "+", "5", ")=", "14,8"}},
      {"area 12, height 2.5", AreaHeight, "12", "2.5", 4.8, 14.6,
       {"BASE = ", "A / h  = ", "12", "/", "2.5", "", "", "=", "4,8",
        "PERIMETRO = ", "2 *(b + h)  = ", "2", "*(", "4,8", "+", "2.5", ")=", "14,6"}},
      {"perimeter 10, base 6", PerimeterBase, "10", "6", -1.0, -6.0,
       {"ALTEZZA = ", "P/2-b  = ", "10", "/", "2", "-", "6", "=", "-1",
        "AREA = ", "b * h  = ", "-1", "*", "6", "", "", "=", "-6"}},
      {"perimeter 20, base 4, blanks kept", PerimeterBase, " 20 ", "4", 6.0, 24.0,
       {"ALTEZZA = ", "P/2-b  = ", " 20 ", "/", "2", "-", "4", "=", "6",
        "AREA = ", "b * h  = ", "6", "*", "4", "", "", "=", "24"}},
      {"perimeter 20, base 0004", PerimeterBase, "20", "0004", 6.0, 24.0,
       {"ALTEZZA = ", "P/2-b  = ", "20", "/", "2", "-", "0004", "=", "6",
        "AREA = ", "b * h  = ", "6", "*", "0004", "", "", "=", "24"}},
      {"area underflowing to negative zero", PerimeterBase, "1e-200", "1e-200", -5e-201, -0.0,
       {"ALTEZZA = ", "P/2-b  = ", "1e-200", "/", "2", "-", "1e-200", "=", "-5E-201",
        "AREA = ", "b * h  = ", "-5E-201", "*", "1e-200", "", "", "=", "0"}},
      {"perimeter 10, height 5", PerimeterHeight, "10", "5", 0.0, 0.0,
       {"BASE = ", "P/2-h  = ", "10", "/", "2", "-", "5", "=", "0",
        "AREA = ", "b * h  = ", "0", "*", "5", "", "", "=", "0"}},
      {"perimeter 10, height 6", PerimeterHeight, "10", "6", -1.0, -6.0,
       {"BASE = ", "P/2-h  = ", "10", "/", "2", "-", "6", "=", "-1",
        "AREA = ", "b * h  = ", "-1", "*", "6", "", "", "=", "-6"}},
      {"perimeter 12,5, height 2.5", PerimeterHeight, "12,5", "2.5", 3.75, 9.375,
       {"BASE = ", "P/2-h  = ", "12,5", "/", "2", "-", "2.5", "=", "3,75",
        "AREA = ", "b * h  = ", "3,75", "*", "2.5", "", "", "=", "9,375"}},
  };
  return table;
}
// clang-format on

// Adds the columns pair, firstValue, secondValue, firstResult, secondResult and working (Text5 ..
// Text22), and one row per expected working.
inline void addExpectedWorkingRows() {
  // QtTest needs all columns defined before the first row. Tests fetch them by these names and
  // types, so renaming one breaks its QFETCH at run time, not at compile time.
  QTest::addColumn<solver::KnownPair>("pair");
  QTest::addColumn<QString>("firstValue");
  QTest::addColumn<QString>("secondValue");
  QTest::addColumn<double>("firstResult");
  QTest::addColumn<double>("secondResult");
  QTest::addColumn<QStringList>("working");
  // Values must be streamed in the order and with the types of the columns above; the entry's name
  // becomes the row's data tag.
  for (const ExpectedWorking &row : expectedWorkings())
    QTest::newRow(row.name) << row.pair << row.firstValue << row.secondValue << row.firstResult << row.secondResult
                            << row.texts;
}

} // namespace fixture
