// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "floating_point.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <exception>

namespace runtime {

// A run-time error: raised by a runtime service, it leaves the handler at once and is reported by
// the click dispatch (see click_dispatch.h). No handler catches it.
class RuntimeError : public std::exception {
public:
  RuntimeError(QString number, QString description);

  // The error's number as the report shows it, e.g. "6" or "-2147467259 (80004005)".
  const QString &number() const { return number_; }
  const QString &description() const { return description_; }
  const char *what() const noexcept override { return what_.constData(); }

private:
  QString number_;
  QString description_;
  QByteArray what_;
};

// Raises the floating-point error for the flags a computation left set: "Divisione per zero"
// (11) for a division by zero, "Operazione non valida" (6) for an invalid operation, and
// "Overflow" (6) for an overflow.
[[noreturn]] void raiseFloatingPointError(const FloatFlags &raised);

// Checks the status of a property access: a negative status raises the matching run-time error,
// naming the control and the property; any other status returns.
void checkStatus(std::int32_t status, QStringView control, QStringView member);

} // namespace runtime
