// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>

#include <cmath>

// Layout units: positions and sizes are twips, fonts are points; both become device-independent
// pixels at the 96 DPI reference here and nowhere else, so Qt's scaling keeps the window
// proportional on a high-DPI screen and every control lands on its pixel at 96 DPI.
namespace runtime {

inline constexpr int TwipsPerPixel = 15;
inline constexpr double ReferenceDpi = 96.0;
inline constexpr double PointsPerInch = 72.0;

constexpr int pixels(int twips) { return twips / TwipsPerPixel; }
constexpr QPoint pixelPoint(int x, int y) { return {pixels(x), pixels(y)}; }
constexpr QRect pixelRect(int left, int top, int width, int height) {
  return {pixels(left), pixels(top), pixels(width), pixels(height)};
}
inline int fontPixelSize(double points) { return int(std::lround(points * ReferenceDpi / PointsPerInch)); }

} // namespace runtime
