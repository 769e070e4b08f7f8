#include "window/input_text.h"

#include "window/window_fonts.h"

#include <QLineEdit>
#include <QTextBoundaryFinder>

namespace honomitsu::window {

std::vector<std::u16string> CharactersOf(const QString& text) {
    std::vector<std::u16string> characters;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = finder.toNextBoundary();
        // In a run of Indic or Thai script, emoji included, Qt 6.4 reports a
        // boundary after every unit, inside surrogate pairs too; a pair is
        // always part of one character.
        while (end > start && end < text.size() && text.at(end - 1).isHighSurrogate() &&
               text.at(end).isLowSurrogate()) {
            end = finder.toNextBoundary();
        }
        if (end <= start) {
            end = text.size(); // no further boundary: the rest is one cluster
        }
        characters.emplace_back(reinterpret_cast<const char16_t*>(text.constData() + start),
                                static_cast<std::size_t>(end - start));
        start = end;
    }
    return characters;
}

QString CutToInputLimit(const QString& text) {
    if (text.size() <= kInputLimitUnits) {
        return text;
    }
    qsizetype cut = kInputLimitUnits;
    if (text.at(cut - 1).isHighSurrogate() && text.at(cut).isLowSurrogate()) {
        --cut;
    }
    return text.left(cut);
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
