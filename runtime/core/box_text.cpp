// SPDX-License-Identifier: GPL-3.0-or-later
#include "box_text.h"

#include <algorithm>

namespace core {

namespace {
// Keeps a box's text to one line of whole characters. PasteInto splices the pasted text in within
// the length limit, then hands the result to KeepOneLine with the cursor at the end of the
// insertion. KeepOneLine relies on that cursor to tell inserted text from what followed it, and
// moves it back as it removes characters.
bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
} // namespace

bool EndsTheLine(char16_t c) {
  switch (c) {
  case u'\t':
  case u'\n':
  case u'\v':
  case u'\f':
  case u'\r':
  case 0x0085: // next line
  case 0x2028: // line separator
  case 0x2029: // paragraph separator
    return true;
  default:
    return false;
  }
}

bool IsDropped(char16_t c) { return (c < 0x20 || (c >= 0x7F && c <= 0x9F)) && !EndsTheLine(c); }

bool KeepOneLine(std::u16string &text, std::size_t &cursor) {
  bool changed = false;
  if (const auto firstEnd = std::find_if(text.begin(), text.end(), EndsTheLine); firstEnd != text.end()) {
    const std::size_t cut = std::size_t(firstEnd - text.begin());
    // With "12\n34" inserted before "56", cut is 2 and cursor 5, so "56" is kept and the text
    // becomes "1256".
    std::u16string rest = text.substr(std::max(cursor, cut));
    std::erase_if(rest, EndsTheLine);
    text = text.substr(0, cut) + rest;
    cursor = cut;
    changed = true;
  }
  if (std::any_of(text.begin(), text.end(), IsDropped)) {
    // Counted before the erase, while the cursor still matches the old positions.
    cursor -= std::size_t(std::count_if(text.begin(), text.begin() + std::ptrdiff_t(cursor), IsDropped));
    std::erase_if(text, IsDropped);
    changed = true;
  }
  if (cursor > 0 && isHighSurrogate(text[cursor - 1]) && (cursor == text.size() || !isLowSurrogate(text[cursor]))) {
    text.erase(--cursor, 1);
    changed = true;
  }
  return changed;
}

Edit PasteInto(std::u16string_view text, std::size_t start, std::size_t end, std::u16string_view pasted) {
  // Clamping end before start turns a reversed range into an empty one: 5 and 3 both become 3.
  end = std::min(end, text.size());
  start = std::min(start, end);
  std::u16string edited(text.substr(0, start));
  edited += text.substr(end);
  // The comparison keeps the unsigned subtraction from wrapping when the kept text already exceeds
  // the limit.
  const std::size_t room = MaxLength > edited.size() ? MaxLength - edited.size() : 0;
  const std::u16string_view piece = pasted.substr(0, std::min(room, pasted.size()));
  edited.insert(start, piece);
  std::size_t cursor = start + piece.size();
  KeepOneLine(edited, cursor);
  return {std::move(edited), cursor};
}

} // namespace core
