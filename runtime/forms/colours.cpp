// SPDX-License-Identifier: GPL-3.0-or-later
#include "colours.h"

namespace runtime {

namespace {
constexpr std::uint32_t SystemColourBit = 0x80000000u;

QPalette::ColorRole roleOfSystemColour(std::uint32_t index) {
  switch (index) {
  case 5: // window background: the background of text boxes
    return QPalette::Base;
  case 8: // window text
    return QPalette::Text;
  case 15: // button face
    return QPalette::Button;
  case 18: // button text
    return QPalette::ButtonText;
  default:
    return QPalette::WindowText;
  }
}
} // namespace

QColor toQColor(Colour colour, const QPalette &palette) {
  if (colour.value & SystemColourBit)
    return palette.color(QPalette::Active, roleOfSystemColour(colour.value & ~SystemColourBit));
  return QColor(int(colour.value & 0xFF), int((colour.value >> 8) & 0xFF), int((colour.value >> 16) & 0xFF));
}

} // namespace runtime
