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

enum class Arithmetic {
  Product,    // a * b
  Quotient,   // a / b
  HalfMinus,  // a / 2 - b, halving first
  DoubledSum, // 2 * (a + b), summing first
};

// Computes the operation on a and b with the flags cleared before it and read after the result
// is stored. The operands and the result pass through volatile storage, so the optimiser can
// neither fold the arithmetic nor move it across the clearing or the test of the flags.
CheckedValue computeChecked(Arithmetic operation, double a, double b);

} // namespace runtime
