// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "error_report.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the window's seven handlers do, on the standard library alone: the desktop's Form1 and the
// browser page both carry out these reactions, so the two windows answer alike.
namespace core {

inline constexpr int BoxCount = 22;
inline constexpr int OptionCount = 5;

// What a reader hears after AZZERA, and after CALCOLA while the captions name no known pair.
inline constexpr std::u16string_view BoxesCleared = u"Caselle svuotate";
inline constexpr std::u16string_view NoQuestionChosen = u"Scegli prima una domanda";

struct BoxText {
  int box; // TextN
  std::u16string text;
};

// A handler's effect, carried out in this order: a modal message box, the boxes' texts one text let
// at a time, the words said to a reader. A run-time error instead leaves everything as it is and is
// reported.
struct Reaction {
  std::u16string message; // none when empty
  std::vector<BoxText> lets;
  std::optional<ErrorCode> error;
  std::u16string words;         // none when empty
  bool wordsAfterAlert = false; // said once the message box's own alert has been read
  bool choiceCleared = false;   // the chosen option stays selected but counts as not chosen
};

// Option1 .. Option5: the captions of its known pair into Text1 and Text3.
Reaction OptionClick(int option);
// AZZERA: every box emptied, Text1 first.
Reaction ClearClick();
// CALCOLA, from the texts of Text1 .. Text4: the working and the results in words, the
// wrong-values message, a floating-point error, or only a word to the reader.
Reaction CalculateClick(std::u16string_view text1, std::u16string_view text2, std::u16string_view text3,
                        std::u16string_view text4);

} // namespace core
