// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "floating_point.h"

#include <string>
#include <string_view>

// The run-time errors' numbers and descriptions, and the report a message box shows of one, on
// the standard library alone (the desktop and the browser page share them).
namespace core {

struct ErrorCode {
  std::u16string_view number;
  std::u16string_view description;
};

// The floating-point error for the flags a computation left set: "Divisione per zero" (11) for a
// division by zero, "Operazione non valida" (6) for an invalid operation, "Overflow" (6) for an
// overflow.
ErrorCode FloatingPointError(const runtime::FloatFlags &raised);

// What the message box says of an error no handler caught: "Errore di run-time '6':", a blank
// line, then the description.
std::u16string ErrorReport(std::u16string_view number, std::u16string_view description);

} // namespace core
