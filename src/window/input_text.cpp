#include "window/input_text.h"

#include "window/window_fonts.h"

#include <QLineEdit>

#include <unicode/ubrk.h>

#include <memory>
#include <string_view>

namespace honomitsu::window {

namespace {

// One entry per code point: what the input falls back to when ICU cannot
// open its break iterator. A surrogate pair is never parted.
std::vector<std::u16string> codePointsOf(std::u16string_view text) {
    std::vector<std::u16string> characters;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t length = 1;
        if (QChar::isHighSurrogate(text[start]) && start + 1 < text.size() &&
            QChar::isLowSurrogate(text[start + 1])) {
            length = 2;
        }
        characters.emplace_back(text.substr(start, length));
        start += length;
    }
    return characters;
}

} // namespace

std::vector<std::u16string> CharactersOf(const QString& text) {
    // ICU's character break iterator, not QTextBoundaryFinder: in a run of
    // Indic or Thai script Qt 6.4 reports a boundary after every unit, which
    // would part emoji, skin tones and joined sequences.
    const std::u16string_view units(reinterpret_cast<const char16_t*>(text.constData()),
                                    static_cast<std::size_t>(text.size()));
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UBreakIterator, decltype(&ubrk_close)> breaks(
        ubrk_open(UBRK_CHARACTER, "", units.data(), static_cast<int32_t>(units.size()), &status),
        &ubrk_close);
    if (U_FAILURE(status) || breaks == nullptr) {
        return codePointsOf(units);
    }
    std::vector<std::u16string> characters;
    for (int32_t start = ubrk_first(breaks.get()), end = ubrk_next(breaks.get());
         end != UBRK_DONE; start = end, end = ubrk_next(breaks.get())) {
        characters.emplace_back(units.substr(static_cast<std::size_t>(start),
                                             static_cast<std::size_t>(end - start)));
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
