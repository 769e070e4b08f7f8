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
    QPainter painter(this);
    painter.setPen(ButtonTextColour());
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace honomitsu::window
