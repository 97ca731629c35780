#pragma once

#include "runtime/floating_point.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <variant>

// The rectangle solver: from the captions of the two known quantities and their two typed values
// it decides the known pair, computes the two missing quantities and builds the 18 texts of the
// working. Stateless and window-free.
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

enum class SolveOutcome { Solved, Rejected, NoCase };

// The working fills the boxes Text5 to Text22, in that order.
inline constexpr int WorkingTextCount = 18;
using WorkingTexts = std::array<QString, WorkingTextCount>;

struct SolveResult {
  SolveOutcome outcome = SolveOutcome::NoCase;
  // Solved only.
  KnownPair pair = KnownPair::BaseHeight;
  double firstResult = 0.0;
  double secondResult = 0.0;
  WorkingTexts workingTexts;
  // Rejected only: MessageWrongValues.
  QString message;
};

// An arithmetic step raised invalid operation, division by zero or overflow: no result, no text.
struct FloatFault {
  runtime::FloatFlags raised;
};

// Solve answers with a result or, when a computation failed, the fault in its place; the caller
// tells them apart and raises the runtime's floating-point error for a fault.
using SolveAnswer = std::variant<SolveResult, FloatFault>;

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
  static SolveAnswer Solve(QStringView firstCaption, const QString &firstValue, QStringView secondCaption,
                           const QString &secondValue);
};

} // namespace solver
