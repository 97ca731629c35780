// SPDX-License-Identifier: GPL-3.0-or-later
// The browser's build: Emscripten's libc++ has no floating-point std::from_chars or std::to_chars,
// and WebAssembly keeps no floating-point status flags.
#include "platform.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace runtime::platform {

namespace {

// Copies a written text into [first, last), or reports that it does not fit.
std::to_chars_result place(char *first, char *last, const char *text, std::size_t size) {
  if (size > std::size_t(last - first))
    return {last, std::errc::value_too_large};
  std::memcpy(first, text, size);
  return {first + size, std::errc()};
}

} // namespace

std::from_chars_result readDouble(const char *first, const char *last, double &value) {
  // strtod reads a terminated text in the C locale, which the program never changes. It sets
  // ERANGE for a subnormal result too (musl); only a result beyond the range of a double, an
  // infinity or a zero from digits that are not zero, is out of range for from_chars.
  const std::string text(first, last);
  char *end = nullptr;
  errno = 0;
  const double read = std::strtod(text.c_str(), &end);
  if (end == text.c_str())
    return {first, std::errc::invalid_argument};
  const char *const stop = first + (end - text.c_str());
  if (errno == ERANGE && (std::isinf(read) || read == 0))
    return {stop, std::errc::result_out_of_range};
  value = read;
  return {stop, std::errc()};
}

std::to_chars_result writeRounded(char *first, char *last, double value, std::chars_format format, int precision) {
  // The library's forms with a precision are printf's, rounded to nearest from the exact value.
  const char *const pattern = format == std::chars_format::fixed        ? "%.*f"
                              : format == std::chars_format::scientific ? "%.*e"
                                                                        : "%.*g";
  char text[400];
  const int size = std::snprintf(text, sizeof text, pattern, precision, value);
  if (size < 0 || size >= int(sizeof text))
    return {last, std::errc::value_too_large};
  return place(first, last, text, std::size_t(size));
}

void clearFaultFlags() {}

// The fault told from the result and the operands: a NaN from operands that are not NaN is an
// invalid operation; an infinity from finite operands is a division by zero where the divisor was
// zero, otherwise an overflow. For the formulas of sums, differences, products and quotients of
// two operands this is exactly what the status flags would say; underflow and inexact are not
// faults.
FloatFlags raisedFaultFlags(double result, double a, double b, Divisor divisor) {
  if (std::isnan(result))
    return {.invalid = !std::isnan(a) && !std::isnan(b)};
  if (std::isinf(result) && std::isfinite(a) && std::isfinite(b)) {
    const bool byZero = divisor == Divisor::Second && b == 0;
    return {.divideByZero = byZero, .overflow = !byZero};
  }
  return {};
}

} // namespace runtime::platform
