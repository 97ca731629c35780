// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPalette>

#include <cstdint>

namespace runtime {

// A colour as the layout stores it: 0x00BBGGRR, or 0x80000000 plus the index of a system colour
// that follows the desktop's scheme.
struct Colour {
  std::uint32_t value;
  friend bool operator==(const Colour &, const Colour &) = default;
};

inline constexpr Colour White{0x00FFFFFF};
inline constexpr Colour Red{0x000000FF};
inline constexpr Colour Blue{0x00FF0000};
inline constexpr Colour Peach{0x00C0E0FF};
inline constexpr Colour LightBlue{0x00FFC0C0};
inline constexpr Colour WindowBackground{0x80000005};
inline constexpr Colour WindowText{0x80000008};
inline constexpr Colour ButtonFace{0x8000000F};
inline constexpr Colour ButtonText{0x80000012};

// The QColor of a stored colour; a system colour is taken from the matching role of the palette.
QColor toQColor(Colour colour, const QPalette &palette);

} // namespace runtime
