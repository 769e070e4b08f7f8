#include "platform/qt_text_prompt.h"

#include "platform/japanese_dialog_texts.h"

#include <QInputDialog>
#include <QLineEdit>

namespace honomitsu::platform {

QString QtTextPrompt::ask(QWidget* owner, const QString& caption, const QString& message) {
    UseJapaneseDialogTexts();
    bool accepted = false;
    const QString text =
        QInputDialog::getText(owner, caption, message, QLineEdit::Normal, QString(), &accepted);
    return accepted ? text : QString();
}

} // namespace honomitsu::platform
