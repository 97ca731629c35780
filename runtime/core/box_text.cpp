// SPDX-License-Identifier: GPL-3.0-or-later
#include "box_text.h"

#include <algorithm>

namespace core {

namespace {
bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
} // namespace

bool IsLineBreak(char16_t c) {
  switch (c) {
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

Edit PasteInto(std::u16string_view text, std::size_t start, std::size_t end, std::u16string_view pasted) {
  end = std::min(end, text.size());
  start = std::min(start, end);
  std::u16string edited(text.substr(0, start));
  edited += text.substr(end);
  const std::size_t room = MaxLength > edited.size() ? MaxLength - edited.size() : 0;
  const std::u16string_view piece = pasted.substr(0, std::min(room, pasted.size()));
  edited.insert(start, piece);
  std::size_t cursor = start + piece.size();
  // One line: a break can only have come with the insertion, which ends at the cursor; what
  // follows the first break up to the cursor is cut, what came after the insertion stays.
  if (const auto firstBreak = std::find_if(edited.begin(), edited.end(), IsLineBreak); firstBreak != edited.end()) {
    const std::size_t cut = std::size_t(firstBreak - edited.begin());
    std::u16string rest = edited.substr(std::max(cursor, cut));
    std::erase_if(rest, IsLineBreak);
    edited = edited.substr(0, cut) + rest;
    cursor = cut;
  }
  if (cursor > 0 && isHighSurrogate(edited[cursor - 1]) && (cursor == edited.size() || !isLowSurrogate(edited[cursor])))
    edited.erase(--cursor, 1);
  return {std::move(edited), cursor};
}

} // namespace core
