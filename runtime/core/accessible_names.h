// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// The names a screen reader hears for the boxes, on the standard library alone.
namespace core {

// The words of a text made only of operators and brackets ("*" "per", ")=" "parentesi chiusa
// uguale"), blanks skipped; empty for any other text.
std::u16string OperatorWords(std::u16string_view text);

// A box's name: a box of a row says the row's name and the row title's text without its "=" before
// its own name ("Riga 1, AREA, risultato"; "Riga 1, risultato" while the title is empty); any box
// ends with the words of the operators it holds, unless its name already does.
std::u16string AccessibleBoxName(std::u16string_view rowName, std::u16string_view rowTitle, std::u16string_view name,
                                 std::u16string_view text);

} // namespace core
