#include "window/input_characters.h"

#include <QChar>

#include <unicode/ubrk.h>

namespace honomitsu::window {

namespace {

std::u16string_view unitsOf(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.constData()), static_cast<std::size_t>(text.size())};
}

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

void CharacterSplitter::Closer::operator()(UBreakIterator* breaks) const { ubrk_close(breaks); }

CharacterSplitter::CharacterSplitter() {
    // ICU's character break iterator, not QTextBoundaryFinder: in a run of
    // Indic or Thai script Qt 6.4 reports a boundary after every unit, which
    // would part emoji, skin tones and joined sequences.
    UErrorCode status = U_ZERO_ERROR;
    UBreakIterator* breaks = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status);
    if (U_SUCCESS(status)) {
        breaks_.reset(breaks);
    } else if (breaks != nullptr) {
        ubrk_close(breaks);
    }
}

CharacterSplitter::~CharacterSplitter() = default;

std::vector<std::u16string> CharacterSplitter::split(std::u16string_view text) {
    if (breaks_ == nullptr) {
        return codePointsOf(text);
    }
    UErrorCode status = U_ZERO_ERROR;
    ubrk_setText(breaks_.get(), text.data(), static_cast<int32_t>(text.size()), &status);
    if (U_FAILURE(status)) {
        return codePointsOf(text);
    }
    std::vector<std::u16string> characters;
    for (int32_t start = ubrk_first(breaks_.get()), end = ubrk_next(breaks_.get()); end != UBRK_DONE;
         start = end, end = ubrk_next(breaks_.get())) {
        characters.emplace_back(
            text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
    }
    return characters;
}

std::vector<std::u16string> CharactersOf(const QString& text) {
    CharacterSplitter splitter;
    return splitter.split(unitsOf(text));
}

std::size_t InputLimitCut(std::u16string_view text) {
    if (text.size() <= static_cast<std::size_t>(kInputLimitUnits)) {
        return text.size();
    }
    std::size_t cut = kInputLimitUnits;
    if (QChar::isHighSurrogate(text[cut - 1]) && QChar::isLowSurrogate(text[cut])) {
        --cut;
    }
    return cut;
}

QString CutToInputLimit(const QString& text) {
    return text.left(static_cast<qsizetype>(InputLimitCut(unitsOf(text))));
}

} // namespace honomitsu::window
