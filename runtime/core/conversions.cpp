// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversions.h"

#include "number_text.h"
#include "qt_text.h"

namespace runtime {

// Adapts the core's number conversions to Qt strings; the parsing and formatting rules stay in
// core.
double TextToNumber(QStringView text) { return core::TextToNumber(core::coreView(text)); }

QString NumberToText(double value) { return core::toQString(core::NumberToText(value)); }

} // namespace runtime
