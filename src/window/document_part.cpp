/*
 * Answers the save and viewer commands when they call back for the output text, the caret move or
 * a dialog's owner, going to the live form on each call.
 */
#include "window/document_part.h"

#include "platform/platform_services.h"
#include "window/form1.h"

#include <QLineEdit>

namespace honomitsu::window {

// Members are built in declaration order, save and viewers before form_, so their constructors may
// keep the host reference but must not call it yet.
DocumentPart::DocumentPart(Form1& form, GeneratorState& state, platform::PlatformServices& platform)
    : QObject(&form), save(state, *this,
                           {platform.textPrompt, platform.commonDialog, platform.fileOutput,
                            platform.messageBoxes}),
      viewers(state, *this, {platform.browsers, platform.programFolder, platform.messageBoxes}),
      form_(form) {}

void DocumentPart::moveText1CaretToEnd() {
    QLineEdit* text1 = form_.controls().Text1;
    text1->setCursorPosition(static_cast<int>(text1->text().size()));
}

QString DocumentPart::text2() const {
    return form_.controls().Text2->text();
}

QWidget* DocumentPart::dialogOwner() const {
    return &form_;
}

} // namespace honomitsu::window
