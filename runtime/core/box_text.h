// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The rules of a text box's text, on the standard library alone: at most MaxLength UTF-16 code
// units, one line, no control character, whole characters.
namespace core {

inline constexpr std::size_t MaxLength = 32767;

// Where a line of text ends: a line break, or a tab, which ends a cell of a copied table.
bool EndsTheLine(char16_t c);

// The control characters that do not end the line (NUL, escape, delete, the C1 controls): dropped.
bool IsDropped(char16_t c);

// Keeps an edited text on one line, without control characters, and its characters whole. A
// box's text never holds a line end or another control character, so one can only have come with
// the text just inserted, which ends at the cursor: what follows the first line end up to the
// cursor is cut, what came after the insertion stays, and the other control characters are
// dropped ("12", NUL, " 34" gives "12 34"). An insertion cut at the length limit may end in the
// first half of a surrogate pair: that half is left out. Returns whether it changed anything.
bool KeepOneLine(std::u16string &text, std::size_t &cursor);

struct Edit {
  std::u16string text;
  std::size_t cursor;
};

// A box's text after `pasted` goes in place of [start, end) of `text`: what fits of it within
// MaxLength, up to its first line end and without control characters; a character cut in half at the limit is left out.
// The cursor stands after what went in.
Edit PasteInto(std::u16string_view text, std::size_t start, std::size_t end, std::u16string_view pasted);

} // namespace core
