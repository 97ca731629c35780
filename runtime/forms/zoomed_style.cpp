// SPDX-License-Identifier: GPL-3.0-or-later
#include "zoomed_style.h"

#include "form.h"
#include "units.h"

#include <QImage>
#include <QPainter>
#include <QStyleOption>

#include <variant>

namespace runtime {

namespace {
// How many pixels a pixel of the layout is in the window of a control.
int strokeOf(const QWidget *widget) {
  for (; widget; widget = widget->parentWidget())
    if (const auto *form = qobject_cast<const Form *>(widget))
      return strokePixels(form->zoom());
  return 1;
}

bool enlarged(QStyle::PixelMetric metric) {
  switch (metric) {
  case QStyle::PM_DefaultFrameWidth:
  case QStyle::PM_ExclusiveIndicatorWidth:
  case QStyle::PM_ExclusiveIndicatorHeight:
  case QStyle::PM_RadioButtonLabelSpacing:
  case QStyle::PM_ButtonShiftHorizontal:
  case QStyle::PM_ButtonShiftVertical:
  case QStyle::PM_ButtonDefaultIndicator:
  case QStyle::PM_FocusFrameHMargin:
  case QStyle::PM_FocusFrameVMargin:
    return true;
  default:
    return false;
  }
}

// A copy of an option as the kind it is, so that what the style reads of that kind comes along.
using OptionCopy = std::variant<QStyleOption, QStyleOptionFrame, QStyleOptionFocusRect, QStyleOptionButton>;

template <class Kind> bool copyAs(const QStyleOption *option, OptionCopy &copy) {
  const auto *kind = qstyleoption_cast<const Kind *>(option);
  if (kind)
    copy = *kind;
  return kind;
}

QStyleOption &copyOf(const QStyleOption *option, OptionCopy &copy) {
  if (!copyAs<QStyleOptionFrame>(option, copy) && !copyAs<QStyleOptionFocusRect>(option, copy) &&
      !copyAs<QStyleOptionButton>(option, copy))
    copy = *option;
  return std::visit([](QStyleOption &kept) -> QStyleOption & { return kept; }, copy);
}

bool enlarged(QStyle::PrimitiveElement element) {
  switch (element) {
  case QStyle::PE_IndicatorRadioButton:
  case QStyle::PE_PanelLineEdit:
  case QStyle::PE_FrameLineEdit:
  case QStyle::PE_PanelButtonCommand:
  case QStyle::PE_PanelButtonBevel:
  case QStyle::PE_FrameDefaultButton:
  case QStyle::PE_FrameButtonBevel:
  case QStyle::PE_FrameFocusRect:
    return true;
  default:
    return false;
  }
}
} // namespace

int ZoomedStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const {
  const int value = QProxyStyle::pixelMetric(metric, option, widget);
  return enlarged(metric) && !drawingEnlarged_ ? value * strokeOf(widget) : value;
}

// Drawn at the size it has at 100 %, on a painter that enlarges it by the stroke.
void ZoomedStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                const QWidget *widget) const {
  const int stroke = strokeOf(widget);
  if (stroke == 1 || drawingEnlarged_ || !enlarged(element)) {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    return;
  }
  OptionCopy copy;
  QStyleOption *const small = &copyOf(option, copy);
  const QRect &rect = option->rect;
  small->rect = QRect(0, 0, (rect.width() + stroke - 1) / stroke, (rect.height() + stroke - 1) / stroke);
  if (auto *frame = qstyleoption_cast<QStyleOptionFrame *>(small))
    frame->lineWidth = (frame->lineWidth + stroke - 1) / stroke;
  painter->save();
  painter->setClipRect(rect, Qt::IntersectClip);
  drawingEnlarged_ = true;
  if (element == PE_IndicatorRadioButton) {
    // A circle: its outline enlarged as a path.
    painter->translate(rect.topLeft());
    painter->scale(stroke, stroke);
    QProxyStyle::drawPrimitive(element, small, painter, widget);
  } else {
    // Straight lines of whole pixels: each pixel of the drawing at 100 % becomes a square of
    // stroke x stroke pixels, exactly (an enlarged pen would straddle the pixel rows).
    const qreal ratio = painter->device()->devicePixelRatioF();
    QImage lines((QSizeF(small->rect.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    lines.setDevicePixelRatio(ratio);
    lines.fill(Qt::transparent);
    QPainter linePainter(&lines);
    QProxyStyle::drawPrimitive(element, small, &linePainter, widget);
    linePainter.end();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->drawImage(QRect(rect.topLeft(), small->rect.size() * stroke), lines);
  }
  drawingEnlarged_ = false;
  painter->restore();
}

} // namespace runtime
