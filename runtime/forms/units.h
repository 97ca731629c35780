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

// At a zoom, in percent of the layout's own size (100: one pixel for 15 twips). A box's edges are
// scaled, not its size, so that boxes that meet in the layout meet at every zoom.
constexpr int pixels(int twips, int percent = 100) { return twips * percent / (TwipsPerPixel * 100); }
constexpr QPoint pixelPoint(int x, int y, int percent = 100) { return {pixels(x, percent), pixels(y, percent)}; }
constexpr QRect pixelRect(int left, int top, int width, int height, int percent = 100) {
  const QPoint topLeft = pixelPoint(left, top, percent);
  return {topLeft, pixelPoint(left + width, top + height, percent) - QPoint(1, 1)};
}
// The width of a one-pixel stroke at a zoom: whole pixels, so that a line stays sharp.
constexpr int strokePixels(int percent) { return percent < 200 ? 1 : percent / 100; }
inline int fontPixelSize(double points) { return int(std::lround(points * ReferenceDpi / PointsPerInch)); }

} // namespace runtime
