// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "floating_point.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// The rectangle solver on the standard library alone, shared by the desktop (rectangle_solver.h
// gives it in QtCore's strings) and the browser page: from the captions of the two known
// quantities and their two typed values it decides the known pair, computes the two missing
// quantities and gives the 18 texts of the working: its fixed texts from the pair's column of the
// working table, the rest from the typed values and the results as shown. Stateless.
namespace core {

inline constexpr std::u16string_view CaptionBase = u"Base (b) =";
inline constexpr std::u16string_view CaptionHeight = u"Altezza (h) =";
inline constexpr std::u16string_view CaptionArea = u"Area (A) =";
inline constexpr std::u16string_view CaptionPerimeter = u"Perimetro (p) =";

inline constexpr std::u16string_view MessageWrongValues = u"Impossibile: valori errati.";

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

struct PairCaptions {
  std::u16string_view first;  // shown in Text1
  std::u16string_view second; // shown in Text3
};

// A pair was taken: both results, and what the working shows besides its fixed texts.
struct Solved {
  KnownPair pair;
  double firstResult;
  double secondResult;
  std::u16string firstValue; // the typed values, as typed
  std::u16string secondValue;
  std::u16string shownFirst; // the results as shown
  std::u16string shownSecond;

  // The text of working box TextN, N from FirstWorkingBox to FirstWorkingBox + WorkingTextCount - 1;
  // any other N throws std::out_of_range.
  std::u16string_view workingText(int box) const;
};
// A typed value is not greater than zero: the message to show.
struct Rejected {
  std::u16string_view message; // MessageWrongValues
};
// Both values are positive but the captions name no pair: nothing to show, nothing to change.
struct NoCase {};
// A computation raised invalid operation, division by zero or overflow, or gave a result whose
// text would not read back (past the largest double once rounded to 15 digits, which counts as an
// overflow): no result, no text. The caller raises the runtime's floating-point error for it.
struct FloatFault {
  runtime::FloatFlags raised;
};
using SolveResult = std::variant<Solved, Rejected, NoCase, FloatFault>;

// The captions that name a known pair, first and second.
PairCaptions Captions(KnownPair pair);

// The pair whose two captions equal the two texts exactly, or none.
std::optional<KnownPair> SelectPair(std::u16string_view firstCaption, std::u16string_view secondCaption);

// From the four texts of Text1, Text2, Text3 and Text4, in that order.
SolveResult Solve(std::u16string_view firstCaption, std::u16string_view firstValue, std::u16string_view secondCaption,
                  std::u16string_view secondValue);

} // namespace core
