// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform.h"

#include <cfenv>

namespace runtime::platform {

std::from_chars_result readDouble(const char *first, const char *last, double &value) {
  return std::from_chars(first, last, value, std::chars_format::general);
}

std::to_chars_result writeRounded(char *first, char *last, double value, std::chars_format format, int precision) {
  return std::to_chars(first, last, value, format, precision);
}

namespace {
constexpr int FaultFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
}

void clearFaultFlags() {
  // Clearing the flags is costly (it rewrites the whole x87 environment), and they are clear but
  // after a fault, so they are only cleared when one is found set.
  if (std::fetestexcept(FaultFlags))
    std::feclearexcept(FaultFlags);
}

FloatFlags raisedFaultFlags(double, double, double, Divisor) {
  const int raised = std::fetestexcept(FaultFlags);
  return {(raised & FE_INVALID) != 0, (raised & FE_DIVBYZERO) != 0, (raised & FE_OVERFLOW) != 0};
}

} // namespace runtime::platform
