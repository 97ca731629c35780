// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime_error.h"

#include "error_report.h"
#include "qt_text.h"

namespace runtime {

RuntimeError::RuntimeError(QString number, QString description)
    : number_(std::move(number)), description_(std::move(description)),
      what_((QStringLiteral("Errore di run-time '") + number_ + QStringLiteral("': ") + description_).toUtf8()) {}

void raiseFloatingPointError(const FloatFlags &raised) {
  const core::ErrorCode error = core::FloatingPointError(raised);
  throw RuntimeError(core::toQString(error.number), core::toQString(error.description));
}

void checkStatus(std::int32_t status, QStringView control, QStringView member) {
  if (status >= 0)
    return;
  // A control's own errors carry their number in the low word; any other failure is shown with
  // its whole status, as an automation error.
  const auto bits = static_cast<std::uint32_t>(status);
  const QString where = QStringLiteral("Impossibile impostare la proprietà %1 di %2.").arg(member, control);
  if ((bits & 0xFFFF0000u) == 0x800A0000u)
    throw RuntimeError(QString::number(bits & 0xFFFFu), where);
  throw RuntimeError(QStringLiteral("%1 (%2)").arg(status).arg(bits, 8, 16, QLatin1Char('0')).toUpper(),
                     QStringLiteral("Errore di automazione\n") + where);
}

} // namespace runtime
