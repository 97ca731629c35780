// SPDX-License-Identifier: GPL-3.0-or-later
#include "error_report.h"

namespace core {

// Maps floating-point flags to an error number and description, and lays out the message text.
ErrorCode FloatingPointError(const runtime::FloatFlags &raised) {
  // Tested first, so it wins when several flags are set.
  if (raised.divideByZero)
    return {u"11", u"Divisione per zero"};
  if (raised.invalid)
    return {u"6", u"Operazione non valida"};
  // Also the result when no flag is set.
  return {u"6", u"Overflow"};
}

std::u16string ErrorReport(std::u16string_view number, std::u16string_view description) {
  std::u16string report = u"Errore di run-time '";
  report += number;
  report += u"':\n\n";
  report += description;
  return report;
}

} // namespace core
