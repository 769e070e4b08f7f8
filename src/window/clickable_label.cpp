#include "window/clickable_label.h"

#include <QMouseEvent>

namespace honomitsu::window {

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        onClick) {
        onClick();
    }
}

} // namespace honomitsu::window
