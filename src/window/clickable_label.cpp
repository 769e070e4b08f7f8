#include "window/clickable_label.h"

#include "window/swatch.h"

#include <QMouseEvent>
#include <QPainter>

namespace honomitsu::window {

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        onClick) {
        onClick();
    }
}

} // namespace honomitsu::window

namespace honomitsu::window {

void ClickableLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    // QFrame would draw the border in the text colour, cyan on the red swatch.
    // Four filled edges cover the frame's line exactly at any device scale.
    QPainter painter(this);
    const QColor border = ButtonTextColour();
    const int w = width();
    const int h = height();
    painter.fillRect(0, 0, w, 1, border);
    painter.fillRect(0, h - 1, w, 1, border);
    painter.fillRect(0, 0, 1, h, border);
    painter.fillRect(w - 1, 0, 1, h, border);
}

} // namespace honomitsu::window
