// SPDX-License-Identifier: GPL-3.0-or-later
#include "floating_point.h"

#include <cfenv>

namespace runtime::detail {

namespace {
constexpr int FaultFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
}

void clearFaultFlags() {
  // Clearing the flags is costly (it rewrites the whole x87 environment), and they are clear but
  // after a fault, so they are only cleared when one is found set.
  if (std::fetestexcept(FaultFlags))
    std::feclearexcept(FaultFlags);
}

FloatFlags raisedFaultFlags() {
  const int raised = std::fetestexcept(FaultFlags);
  return {(raised & FE_INVALID) != 0, (raised & FE_DIVBYZERO) != 0, (raised & FE_OVERFLOW) != 0};
}

} // namespace runtime::detail
