/*
 * Sets up the form's widgets on top of Qt's own and paints the two that Qt lacks, a rectangle's
 * outline and a straight line. The constructors fix alignment, focus and default-button behaviour.
 * The colour setters store a value and ask for a repaint, and the paint handlers resolve it
 * against the current palette.
 */
#include "controls.h"

#include <QPainter>

#include <limits>

namespace runtime {

Label::Label(QWidget *parent) : QLabel(parent) {
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setWordWrap(true);
  setAutoFillBackground(true);
  setFocusPolicy(Qt::NoFocus);
  setTextFormat(Qt::PlainText);
}

TextBox::TextBox(QWidget *parent) : QLineEdit(parent) {
  setFrame(true);
  setMaxLength(std::numeric_limits<int>::max()); // no length limit (Qt's default is 32767)
}

OptionButton::OptionButton(QWidget *parent) : QRadioButton(parent) {
  setAutoExclusive(true);
  setAutoFillBackground(true);
}

// The whole rectangle takes the click, not just the indicator and its text.
bool OptionButton::hitButton(const QPoint &pos) const { return rect().contains(pos); }

CommandButton::CommandButton(QWidget *parent) : QPushButton(parent) {
  setAutoDefault(false);
  setDefault(false);
}

Shape::Shape(QWidget *parent) : QWidget(parent) {
  // Clicks pass through to whatever lies beneath.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

void Shape::setBorderColour(Colour colour) {
  border_ = colour;
  update();
}

void Shape::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  const QColor colour = toQColor(border_, palette());
  const int right = width() - 1;
  const int bottom = height() - 1;
  painter.fillRect(0, 0, width(), 1, colour);
  painter.fillRect(0, bottom, width(), 1, colour);
  painter.fillRect(0, 0, 1, height(), colour);
  painter.fillRect(right, 0, 1, height(), colour);
}

Line::Line(QWidget *parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

// Both ends are included, so a horizontal line is one pixel high. The ends should share an x or a
// y, as painting fills the whole rectangle.
void Line::setEnds(QPoint from, QPoint to) { setGeometry(QRect(from, to).normalized()); }

void Line::setLineColour(Colour colour) {
  colour_ = colour;
  update();
}

void Line::paintEvent(QPaintEvent *) { QPainter(this).fillRect(rect(), toQColor(colour_, palette())); }

} // namespace runtime
