// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "floating_point.h"
#include "qt_text.h"
#include "rectangle_rules.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <variant>

// The rectangle solver (rectangle_rules.h) in QtCore's strings, for the desktop: the same answers,
// code unit for code unit.
namespace solver {

inline constexpr QStringView CaptionBase = core::qtView(core::CaptionBase);
inline constexpr QStringView CaptionHeight = core::qtView(core::CaptionHeight);
inline constexpr QStringView CaptionArea = core::qtView(core::CaptionArea);
inline constexpr QStringView CaptionPerimeter = core::qtView(core::CaptionPerimeter);

inline constexpr QStringView MessageWrongValues = core::qtView(core::MessageWrongValues);

using core::AllKnownPairs;
using core::FirstWorkingBox;
using core::KnownPair;
using core::WorkingRow;
using core::WorkingRows;
using core::WorkingTextCount;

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

  core::Solved texts; // the same in the core's strings
};
// A typed value is not greater than zero: the message to show.
struct Rejected {
  QString message; // MessageWrongValues
};
using core::FloatFault;
using core::NoCase;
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
