// SPDX-License-Identifier: GPL-3.0-or-later
#include "form1_rules.h"

#include "rectangle_rules.h"

#include <variant>

namespace core {

namespace {
// The outcome as a reader says it: each missing quantity's title and result ("AREA = 12,
// PERIMETRO = 14").
std::u16string resultsInWords(const Solved &solved) {
  std::u16string words;
  for (const WorkingRow row : WorkingRows) {
    if (!words.empty())
      words += u", ";
    // Title and result are joined with nothing between them, so the title's text has to bring its
    // own equals sign and spacing: "AREA = " and "12" give "AREA = 12".
    words += solved.workingText(row.titleBox);
    words += solved.workingText(row.resultBox);
  }
  return words;
}
} // namespace

Reaction OptionClick(int option) {
  // Option 1 reads entry 0. An option of 0 or past the end of the table makes at() throw instead
  // of reading outside it.
  const PairCaptions captions = Captions(AllKnownPairs.at(std::size_t(option - 1)));
  Reaction reaction;
  // Only the caption boxes are listed, so values already typed in Text2 and Text4 survive a change
  // of option.
  reaction.lets = {{1, std::u16string(captions.first)}, {3, std::u16string(captions.second)}};
  return reaction;
}

Reaction ClearClick() {
  Reaction reaction;
  for (int box = 1; box <= BoxCount; ++box)
    reaction.lets.push_back({box, {}});
  reaction.words = BoxesCleared;
  reaction.choiceCleared = true;
  return reaction;
}

Reaction CalculateClick(std::u16string_view text1, std::u16string_view text2, std::u16string_view text3,
                        std::u16string_view text4) {
  const SolveResult result = Solve(text1, text2, text3, text4);
  Reaction reaction;
  if (const auto *solved = std::get_if<Solved>(&result)) {
    // Every working box is written, so a new solution leaves no text of the previous one among
    // them.
    for (int box = FirstWorkingBox; box < FirstWorkingBox + WorkingTextCount; ++box)
      reaction.lets.push_back({box, std::u16string(solved->workingText(box))});
    reaction.words = resultsInWords(*solved);
  } else if (const auto *rejected = std::get_if<Rejected>(&result)) {
    reaction.message = rejected->message;
    // The message also goes into the last box, Text22; no other box is listed, so the rest keep
    // their texts.
    reaction.lets.push_back({BoxCount, std::u16string(rejected->message)});
    reaction.words = rejected->message;
    reaction.wordsAfterAlert = true;
  } else if (const auto *fault = std::get_if<FloatFault>(&result)) {
    // No texts are queued beside the error, since perform throws before it would reach them.
    reaction.error = FloatingPointError(fault->raised);
  } else { // nothing changes on screen
    reaction.words = NoQuestionChosen;
  }
  return reaction;
}

} // namespace core
