// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "floating_point.h"

#include <charconv>

// What differs between the platforms the runtime runs on, declared once here. platform_native.cpp
// defines it from the C++ library and the floating-point environment; platform_wasm.cpp, for the
// browser, where the library lacks floating-point text conversions and WebAssembly keeps no
// floating-point status flags. The build picks one of the two.
namespace runtime::platform {

// std::from_chars and std::to_chars for doubles, in the forms the conversions use.
std::from_chars_result readDouble(const char *first, const char *last, double &value);
std::to_chars_result writeRounded(char *first, char *last, double value, std::chars_format format, int precision);

// clearFaultFlags and raisedFaultFlags, declared beside computeChecked (floating_point.h).

} // namespace runtime::platform
