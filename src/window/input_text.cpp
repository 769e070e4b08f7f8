#include "window/input_text.h"

#include "window/window_fonts.h"

#include <QLineEdit>

namespace honomitsu::window {

void ReplaceKeepingUndo(QLineEdit& box, const QString& text) {
    if (box.text() == text) {
        return; // no change, so no Change handler, as with setText
    }
    // insert() validates; the program's own text is taken as it is.
    const QValidator* validator = box.validator();
    box.setValidator(nullptr);
    box.selectAll();
    box.insert(text); // one textChanged, and an undo step back to the old text
    box.setValidator(validator);
}

void EnableLinkBox(QLineEdit& box, bool enabled) {
    box.setFont(FontOf(MinchoFace(), 9.75, enabled ? FontUse::UserText : FontUse::Caption));
    box.setEnabled(enabled);
}

QValidator::State WholeCharacterValidator::validate(QString& input, int& /*position*/) const {
    for (qsizetype i = 0; i < input.size(); ++i) {
        const QChar unit = input.at(i);
        if (unit.isHighSurrogate()) {
            if (i + 1 >= input.size() || !input.at(i + 1).isLowSurrogate()) {
                return Invalid;
            }
            ++i;
        } else if (unit.isLowSurrogate()) {
            return Invalid;
        }
    }
    return Acceptable;
}

} // namespace honomitsu::window
