// SPDX-License-Identifier: GPL-3.0-or-later
#include "rectangle_solver.h"

namespace solver {

// The local struct goes, but its views point at the constant captions, which last as long as the
// program, so the returned views stay valid.
PairCaptions RectangleSolver::Captions(KnownPair pair) {
  const core::PairCaptions captions = core::Captions(pair);
  return {core::qtView(captions.first), core::qtView(captions.second)};
}

std::optional<KnownPair> RectangleSolver::SelectPair(QStringView firstCaption, QStringView secondCaption) {
  return core::SelectPair(core::coreView(firstCaption), core::coreView(secondCaption));
}

SolveResult RectangleSolver::Solve(QStringView firstCaption, const QString &firstValue, QStringView secondCaption,
                                   const QString &secondValue) {
  core::SolveResult result = core::Solve(core::coreView(firstCaption), core::coreView(firstValue),
                                         core::coreView(secondCaption), core::coreView(secondValue));
  if (auto *solved = std::get_if<core::Solved>(&result)) {
    // Braces evaluate their members in order, so shownFirst and shownSecond are converted before
    // the last member moves the core's strings out. With texts placed earlier, they would be read
    // after the move.
    Solved shown{solved->pair,
                 solved->firstResult,
                 solved->secondResult,
                 firstValue,
                 secondValue,
                 core::toQString(solved->shownFirst),
                 core::toQString(solved->shownSecond),
                 std::move(*solved)};
    return shown;
  }
  if (const auto *rejected = std::get_if<core::Rejected>(&result))
    return Rejected{core::toQString(rejected->message)};
  // FloatFault and NoCase are the core's own types and pass through unchanged; Rejected is rebuilt
  // because its message is a QString here.
  if (const auto *fault = std::get_if<core::FloatFault>(&result))
    return *fault;
  return NoCase{};
}

// Looked up in texts, not in the QString members: box 13, for example, gives texts.shownFirst,
// whatever is later assigned to shownFirst.
QString Solved::workingText(int box) const { return core::toQString(texts.workingText(box)); }

} // namespace solver
