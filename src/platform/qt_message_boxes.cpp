#include "platform/qt_message_boxes.h"

#include "platform/application_title.h"
#include "platform/screen_fit.h"
#include "platform/wrapped_text.h"

#include <QMessageBox>

namespace honomitsu::platform {

void QtMessageBoxes::show(QWidget* owner, const QString& text, MessageIcon icon) {
    QMessageBox box(icon == MessageIcon::Error ? QMessageBox::Critical : QMessageBox::Information,
                    ApplicationTitle(), text, QMessageBox::Ok, owner);
    WrapMessageText(box);
    FitOnScreen(box);
    box.exec();
}

} // namespace honomitsu::platform
