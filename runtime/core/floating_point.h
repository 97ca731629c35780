// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The floating-point fault test: each computed value is stored as a double and then the IEEE 754
// flags invalid operation, division by zero and overflow are tested for that computation alone.
// Underflow and inexact are not faults.
namespace runtime {

struct FloatFlags {
  bool invalid = false;
  bool divideByZero = false;
  bool overflow = false;

  bool any() const { return invalid || divideByZero || overflow; }
  friend bool operator==(const FloatFlags &, const FloatFlags &) = default;
};

struct CheckedValue {
  double value;
  FloatFlags raised;
};

// Whether an operation divides by its second operand. Where the machine keeps no status flags,
// an infinity from finite operands is a division by zero only if that divisor is zero.
enum class Divisor { None, Second };

namespace platform {
void clearFaultFlags();
FloatFlags raisedFaultFlags(double result, double a, double b, Divisor divisor);
} // namespace platform

// Computes operation(a, b) with the fault flags cleared before it and read after its result is
// stored. The operands and the result pass through volatile storage, so the optimiser can
// neither fold the arithmetic nor move it across the clearing or the test of the flags.
template <class Operation>
CheckedValue computeChecked(Operation operation, double a, double b, Divisor divisor = Divisor::None) {
  platform::clearFaultFlags();
  volatile double left = a;
  volatile double right = b;
  volatile double stored = operation(left, right);
  return {stored, platform::raisedFaultFlags(stored, left, right, divisor)};
}

} // namespace runtime
