// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

namespace runtime {

// The classic style, with what it draws in whole pixels (the frames of boxes and buttons, the
// option's circle, the focus mark) drawn as many pixels wide as a pixel of the layout becomes at
// the zoom of the window a control is in: as the classic style draws it at 100 %, enlarged as
// lines, not as a picture. At 100 % it is the classic style itself.
class ZoomedStyle : public QProxyStyle {
public:
  using QProxyStyle::QProxyStyle;

  int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                  const QWidget *widget = nullptr) const override;
  void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;

private:
  mutable bool drawingEnlarged_ = false; // a primitive drawn inside another one is not enlarged again
};

} // namespace runtime
