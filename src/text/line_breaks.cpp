#include "text/line_breaks.h"

#include "text/input_characters.h"
#include "text/utf16_text.h"

#include <algorithm>

namespace honomitsu::text {

namespace {

// How many units the line break at the end of text takes: 2 for CR LF, 1
// for a lone CR or LF, 0 when text does not end in one.
std::size_t trailingBreakUnits(std::u16string_view text) {
    if (text.ends_with(u"\r\n")) {
        return 2;
    }
    return text.ends_with(u'\n') || text.ends_with(u'\r') ? 1 : 0;
}

} // namespace

bool HasLineBreak(std::u16string_view text) {
    // A plain loop: find_first_of looks each unit up in the set, several
    // times the cost, and the batch asks this of every line.
    return std::any_of(text.begin(), text.end(),
                       [](char16_t unit) { return unit == u'\r' || unit == u'\n'; });
}

bool HasLineBreak(const QString& text) {
    return HasLineBreak(UnitsOf(text));
}

std::u16string BreaksToSpaces(std::u16string_view text) {
    std::u16string line;
    line.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit == u'\r' || unit == u'\n') {
            line.push_back(u' ');
            if (unit == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
                ++i; // CR LF is one break
            }
        } else {
            line.push_back(unit);
        }
    }
    return line;
}

QString BreaksToSpaces(const QString& text) {
    return HasLineBreak(text) ? QStringOf(BreaksToSpaces(UnitsOf(text))) : text;
}

std::u16string OneLine(std::u16string_view text) {
    text.remove_suffix(trailingBreakUnits(text));
    return BreaksToSpaces(text);
}

QString OneLine(const QString& text) {
    if (!HasLineBreak(text)) {
        return text; // shares the text's data, as most pastes and all typing need
    }
    return QStringOf(OneLine(UnitsOf(text)));
}

QString InputLineOf(const QString& pasted) {
    return CutToInputLimit(OneLine(pasted));
}

} // namespace honomitsu::text
