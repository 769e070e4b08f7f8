#include "platform/qt_text_prompt.h"

#include "platform/screen_fit.h"

#include <QInputDialog>
#include <QLineEdit>

namespace honomitsu::platform {

QString QtTextPrompt::ask(QWidget* owner, const QString& caption, const QString& message) {
    // QInputDialog::getText's own dialog, made here so that it can be fitted.
    QInputDialog dialog(owner);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(message);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextEchoMode(QLineEdit::Normal);
    FitOnScreen(dialog);
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

} // namespace honomitsu::platform
