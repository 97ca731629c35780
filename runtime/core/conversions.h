// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

// The runtime's conversions between the texts of the boxes and numbers.
namespace runtime {

// Reads a typed text as a double. Blanks around the number are ignored; the rest must be, as a
// whole, an optional sign, ASCII digits with at most one decimal separator ("," or "."), digits on
// at least one side of it, and an optional exponent (e or E, optional sign, digits). No group
// separators. Anything else, and a number beyond the range of a double, gives a NaN, which is
// never greater than zero.
double TextToNumber(QStringView text);

// Writes a double in the Italian form: "," as the decimal separator, at most 15 significant digits
// rounded to nearest with trailing zeros dropped (0,07 and 3,33333333333333, as a pupil reads
// them), plain notation from 1E-05 up to below 1E+15 of the rounded number and an exponent form
// ("1E+20", "2,5E-07") outside it, no group separators, "-" for negatives; zero, negative zero
// too, is "0". Outside the subnormals, the text reads back to a double that is written the same.
QString NumberToText(double value);

} // namespace runtime
