// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "floating_point.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <variant>

// The rectangle solver: from the captions of the two known quantities and their two typed values
// it decides the known pair, computes the two missing quantities and gives the 18 texts of the
// working: its fixed texts from the pair's column of the working table, the rest from the typed
// values and the results as shown. Stateless and window-free.
namespace solver {

inline constexpr QStringView CaptionBase = u"Base (b) =";
inline constexpr QStringView CaptionHeight = u"Altezza (h) =";
inline constexpr QStringView CaptionArea = u"Area (A) =";
inline constexpr QStringView CaptionPerimeter = u"Perimetro (p) =";

inline constexpr QStringView MessageWrongValues = u"Impossibile: valori errati.";

// The known pairs, in the order in which they are tried.
enum class KnownPair { BaseHeight, AreaBase, AreaHeight, PerimeterBase, PerimeterHeight };
inline constexpr std::array AllKnownPairs = {KnownPair::BaseHeight, KnownPair::AreaBase, KnownPair::AreaHeight,
                                             KnownPair::PerimeterBase, KnownPair::PerimeterHeight};

// The working fills the boxes Text5 to Text22, in that order: two rows, each a title, a formula,
// six cells of the formula with the numbers put in and a result.
inline constexpr int FirstWorkingBox = 5;
inline constexpr int WorkingTextCount = 18;
struct WorkingRow {
  int titleBox;
  int resultBox;
};
inline constexpr std::array WorkingRows = {WorkingRow{5, 13}, WorkingRow{14, 22}};

// What Solve can answer; which one it is, is the outcome.
// A pair was taken: both results, and what the working shows besides its fixed texts.
struct Solved {
  KnownPair pair;
  double firstResult;
  double secondResult;
  QString firstValue; // the typed values, as typed
  QString secondValue;
  QString shownFirst; // the results as shown
  QString shownSecond;

  // The text of working box TextN, N from FirstWorkingBox to FirstWorkingBox + WorkingTextCount - 1;
  // any other N throws std::out_of_range.
  QString workingText(int box) const;
};
// A typed value is not greater than zero: the message to show.
struct Rejected {
  QString message; // MessageWrongValues
};
// Both values are positive but the captions name no pair: nothing to show, nothing to change.
struct NoCase {};
// A computation raised invalid operation, division by zero or overflow: no result, no text. The
// caller raises the runtime's floating-point error for it.
struct FloatFault {
  runtime::FloatFlags raised;
};
using SolveResult = std::variant<Solved, Rejected, NoCase, FloatFault>;

struct PairCaptions {
  QStringView first;  // shown in Text1
  QStringView second; // shown in Text3
};

class RectangleSolver {
public:
  // The captions that name a known pair, first and second.
  static PairCaptions Captions(KnownPair pair);

  // The pair whose two captions equal the two texts exactly, or none.
  static std::optional<KnownPair> SelectPair(QStringView firstCaption, QStringView secondCaption);

  // The four texts of Text1, Text2, Text3 and Text4, in that order.
  static SolveResult Solve(QStringView firstCaption, const QString &firstValue, QStringView secondCaption,
                           const QString &secondValue);
};

} // namespace solver
