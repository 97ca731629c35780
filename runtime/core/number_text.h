// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// The runtime's conversions between the texts of the boxes and numbers, on the standard library
// alone: the desktop (through conversions.h) and the browser page use this one implementation.
// Texts are UTF-16, as the toolkit's strings and the browser's are.
namespace core {

// Reads a typed text as a double. Blanks around the number are ignored (the Unicode spaces and the
// controls from tab to carriage return); the rest must be, as a whole, an optional sign, ASCII
// digits with at most one decimal separator ("," or "."), digits on at least one side of it, and an
// optional exponent (e or E, optional sign, digits). No group separators. Anything else, and a
// number beyond the range of a double, gives a NaN, which is never greater than zero.
double TextToNumber(std::u16string_view text);

// Writes a double in the Italian form: "," as the decimal separator, at most 15 significant digits
// rounded to nearest with trailing zeros dropped (0,07 and 3,33333333333333, as a pupil reads
// them), plain notation from 1E-05 up to below 1E+15 of the rounded number and an exponent form
// ("1E+20", "2,5E-07") outside it, no group separators, "-" for negatives; zero, negative zero
// too, is "0". The few largest doubles round past the largest double ("1,79769313486232E+308"):
// that text does not read back (ReadsBack).
std::u16string NumberToText(double value);

// Whether a shown text reads back as a number: false for a text past the range of a double.
bool ReadsBack(std::u16string_view shown);

// The text without the blanks at its ends, as TextToNumber ignores them.
std::u16string_view Trimmed(std::u16string_view text);

} // namespace core
