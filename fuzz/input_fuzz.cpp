// Fuzzes how a text reaches the input box: the cut to the input limit, the
// split into characters as the user sees them, and the whole-character check
// that typing goes through. Any UTF-16 units, lone surrogates included.
#include "fuzz_check.h"
#include "text/input_characters.h"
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
    using honomitsu::window::WholeCharacterValidator;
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
    const WholeCharacterValidator validator(nullptr);
    FUZZ_CHECK((validator.validate(checked, position) == QValidator::Invalid) ==
               hasLoneSurrogate(cut));
    return 0;
}
