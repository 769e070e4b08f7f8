// Fuzzes how a text reaches the input box: its line breaks made one line, the
// cut to the input limit, the split into characters as the user sees them,
// and the check that typing goes through. Any UTF-16 units, lone surrogates
// included.
#include "fuzz_check.h"
#include "text/input_characters.h"
#include "text/line_breaks.h"
#include "window/input_text.h"

#include <QString>
#include <cstdint>
#include <string>

namespace {

bool hasLoneSurrogate(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() &&
            text.at(i + 1).isLowSurrogate()) {
            ++i;
        } else if (text.at(i).isSurrogate()) {
            return true;
        }
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace honomitsu::text;
    using honomitsu::window::InputLineValidator;
    // Long inputs repeat their units, so that cuts at the limit are common.
    QString text(static_cast<qsizetype>(size / 2), QChar());
    for (qsizetype i = 0; i < text.size(); ++i) {
        text[i] = QChar(static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8)));
    }
    if (!text.isEmpty() && data[0] % 4 == 0) {
        text = text.repeated(kInputLimitUnits / text.size() + 1);
    }

    const QString cut = CutToInputLimit(text);
    FUZZ_CHECK(text.startsWith(cut));
    if (text.size() <= kInputLimitUnits) {
        FUZZ_CHECK(cut.size() == text.size());
    } else {
        const bool pairAtLimit = text.at(kInputLimitUnits - 1).isHighSurrogate() &&
                                 text.at(kInputLimitUnits).isLowSurrogate();
        FUZZ_CHECK(cut.size() == (pairAtLimit ? kInputLimitUnits - 1 : kInputLimitUnits));
    }

    // Every character is at least one unit, together they are the text, and
    // no pair is parted between two of them.
    const std::vector<std::u16string> characters = CharactersOf(cut);
    FUZZ_CHECK(characters.size() <= static_cast<std::size_t>(cut.size()));
    std::u16string joined;
    for (const std::u16string& character : characters) {
        FUZZ_CHECK(!character.empty());
        if (!joined.empty() && QChar::isHighSurrogate(joined.back())) {
            FUZZ_CHECK(!QChar::isLowSurrogate(character.front()));
        }
        joined += character;
    }
    FUZZ_CHECK(honomitsu::fuzz::SameText(joined, cut.toStdU16String()));

    QString checked = cut;
    int position = 0;
    const InputLineValidator validator(nullptr);
    FUZZ_CHECK((validator.validate(checked, position) == QValidator::Invalid) ==
               hasLoneSurrogate(cut));

    // The same units with about a third of them made CR or LF: made one line,
    // none is left, and the paste's shorter read gives the input what the
    // whole text gives it.
    QString withBreaks = text;
    for (QChar& unit : withBreaks) {
        const char16_t value = unit.unicode();
        if (value % 3 == 0) {
            unit = QChar(value % 2 == 0 ? u'\r' : u'\n');
        }
    }
    const QString line = OneLine(withBreaks);
    FUZZ_CHECK(line.size() <= withBreaks.size());
    FUZZ_CHECK(!HasLineBreak(line));
    FUZZ_CHECK(InputLineOf(withBreaks.left(UnitsToReadForOneLine(kInputLimitUnits))) ==
               InputLineOf(withBreaks));
    QString typed = withBreaks;
    position = static_cast<int>(data[0]) % (static_cast<int>(typed.size()) + 1);
    FUZZ_CHECK((validator.validate(typed, position) == QValidator::Invalid) ==
               hasLoneSurrogate(withBreaks));
    FUZZ_CHECK(typed == line && position >= 0 && position <= typed.size());
    return 0;
}
