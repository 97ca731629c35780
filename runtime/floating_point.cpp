#include "floating_point.h"

#include <cfenv>

namespace runtime {

namespace {
double apply(Arithmetic operation, double a, double b) {
  switch (operation) {
  case Arithmetic::Product:
    return a * b;
  case Arithmetic::Quotient:
    return a / b;
  case Arithmetic::HalfMinus:
    return a / 2.0 - b;
  case Arithmetic::DoubledSum:
    return 2.0 * (a + b);
  }
  return 0.0;
}

constexpr int FaultFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
} // namespace

CheckedValue computeChecked(Arithmetic operation, double a, double b) {
  // Clearing the flags is costly (it rewrites the whole x87 environment), and they are clear but
  // after a fault, so they are only cleared when one is found set.
  if (std::fetestexcept(FaultFlags))
    std::feclearexcept(FaultFlags);
  volatile double left = a;
  volatile double right = b;
  volatile double stored = apply(operation, left, right);
  const int raised = std::fetestexcept(FaultFlags);
  return {stored, {(raised & FE_INVALID) != 0, (raised & FE_DIVBYZERO) != 0, (raised & FE_OVERFLOW) != 0}};
}

} // namespace runtime
