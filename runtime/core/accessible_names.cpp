// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessible_names.h"

#include "number_text.h"

namespace core {

namespace {
// Builds what a screen reader says for a box. OperatorWords looks up each symbol in a fixed table,
// and AccessibleBoxName joins row name, title and box name, then appends those words. An empty
// result from OperatorWords means there is nothing to append.
struct OperatorWord {
  char16_t symbol;
  std::u16string_view word;
};
constexpr OperatorWord Words[] = {
    {u'*', u"per"},
    {u'/', u"diviso"},
    {u'+', u"più"},
    {u'-', u"meno"},
    {u'=', u"uguale"},
    {u'(', u"parentesi aperta"},
    {u')', u"parentesi chiusa"},
};
} // namespace

std::u16string OperatorWords(std::u16string_view text) {
  std::u16string words;
  for (const char16_t symbol : text) {
    if (Trimmed(std::u16string_view(&symbol, 1)).empty())
      continue;
    const OperatorWord *known = nullptr;
    for (const OperatorWord &word : Words)
      if (word.symbol == symbol)
        known = &word;
    // One unknown character discards the words already gathered: "*2" gives an empty text, not
    // "per".
    if (!known)
      return {};
    if (!words.empty())
      words += u' ';
    words += known->word;
  }
  return words;
}

std::u16string AccessibleBoxName(std::u16string_view rowName, std::u16string_view rowTitle, std::u16string_view name,
                                 std::u16string_view text) {
  // Without a row name this stands as it is, and the title is ignored.
  std::u16string said(name);
  if (!rowName.empty()) {
    std::u16string_view shown = Trimmed(rowTitle); // "AREA = " is heard as "AREA"
    // Only one "=" goes; the second trim removes the blank before it.
    if (shown.ends_with(u'='))
      shown = Trimmed(shown.substr(0, shown.size() - 1));
    said = std::u16string(rowName) + u", ";
    if (!shown.empty())
      said += std::u16string(shown) + u", ";
    said += name;
  }
  if (const std::u16string words = OperatorWords(text); !words.empty() && !said.ends_with(words))
    said += (said.empty() ? u"" : u", ") + words;
  return said;
}

} // namespace core
