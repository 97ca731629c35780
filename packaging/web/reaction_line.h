// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "form1_rules.h"

#include <string>

// A handler's reaction on one line, for comparing the browser page's with the desktop's: the
// page's test writes the same line from what the page's module answers.
//   M:message  E:report (line breaks as "/")  W:words  F:<after alert><choice cleared>  L:box=text;...
namespace core {

inline std::u16string ReactionLine(const Reaction &reaction) {
  std::u16string line = u"M:" + reaction.message + u" E:";
  if (reaction.error)
    for (const char16_t c : ErrorReport(reaction.error->number, reaction.error->description))
      line += c == u'\n' ? u'/' : c;
  line += u" W:" + reaction.words + u" F:";
  line += reaction.wordsAfterAlert ? u'1' : u'0';
  line += reaction.choiceCleared ? u'1' : u'0';
  line += u" L:";
  for (const BoxText &let : reaction.lets) {
    for (const char c : std::to_string(let.box))
      line += char16_t(c);
    line += u'=' + let.text + u';';
  }
  return line;
}

} // namespace core
