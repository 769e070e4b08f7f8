#include "text/input_characters.h"

#include "generator/input_positions.h"

#include <QChar>
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <unicode/ubrk.h>
#include <unicode/uchar.h>

namespace honomitsu::text {

namespace {

std::u16string_view unitsOf(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.constData()),
            static_cast<std::size_t>(text.size())};
}

// Splits text into one entry per code point, never parting a surrogate pair.
// The input falls back to this when ICU cannot open its break iterator.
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

// Records which units stand alone. The table is filled one block of 256 code
// points at a time, when a text first uses that block. Threads that fill the
// same block write the same bits, so the atomics are needed only to keep each
// read and write from tearing.
class StandAloneTable {
  public:
    bool contains(char16_t unit) {
        const std::size_t block = unit >> 8;
        if (!filled_[block].load(std::memory_order_acquire)) {
            fill(block);
        }
        return ((words_[unit >> 6].load(std::memory_order_relaxed) >> (unit & 63)) & 1) != 0;
    }

  private:
    void fill(std::size_t block) {
        for (std::size_t word = block * 4; word < block * 4 + 4; ++word) {
            std::uint64_t bits = 0;
            for (unsigned bit = 0; bit < 64; ++bit) {
                const auto codePoint = static_cast<UChar32>(word * 64 + bit);
                if (!U_IS_SURROGATE(codePoint) &&
                    u_getIntPropertyValue(codePoint, UCHAR_GRAPHEME_CLUSTER_BREAK) == U_GCB_OTHER) {
                    bits |= std::uint64_t{1} << bit;
                }
            }
            words_[word].store(bits, std::memory_order_relaxed);
        }
        filled_[block].store(true, std::memory_order_release);
    }

    std::array<std::atomic<std::uint64_t>, 1024> words_{};
    std::array<std::atomic<bool>, 256> filled_{};
};

StandAloneTable& standAloneTable() {
    static StandAloneTable table;
    return table;
}

} // namespace

bool CharacterSplitter::standsAlone(char16_t unit) {
    return standAloneTable().contains(unit);
}

void CharacterSplitter::Closer::operator()(UBreakIterator* breaks) const {
    ubrk_close(breaks);
}

CharacterSplitter::CharacterSplitter() = default;

CharacterSplitter::~CharacterSplitter() = default;

std::vector<std::u16string> CharacterSplitter::split(std::u16string_view text) {
    std::vector<std::u16string> characters;
    splitInto(text, characters);
    return characters;
}

bool CharacterSplitter::eachUnitStandsAlone(std::u16string_view text) {
    // Between two characters whose break property is Other, the rules of
    // extended grapheme clusters always break; so such a text is one unit
    // per character, exactly as the break iterator would find it.
    StandAloneTable& table = standAloneTable();
    return std::all_of(text.begin(), text.end(),
                       [&](char16_t unit) { return table.contains(unit); });
}

void CharacterSplitter::splitInto(std::u16string_view text,
                                  std::vector<std::u16string>& characters) {
    if (!eachUnitStandsAlone(text)) {
        characters = splitByBreakIterator(text);
        return;
    }
    characters.resize(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        SetToUnit(characters[i], text[i]);
    }
}

std::vector<std::u16string> CharacterSplitter::splitByBreakIterator(std::u16string_view text) {
    if (!breaksOpened_) {
        breaksOpened_ = true;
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
    if (breaks_ == nullptr) {
        return codePointsOf(text);
    }
    UErrorCode status = U_ZERO_ERROR;
    ubrk_setText(breaks_.get(), text.data(), static_cast<int32_t>(text.size()), &status);
    if (U_FAILURE(status)) {
        return codePointsOf(text);
    }
    std::vector<std::u16string> characters;
    for (int32_t start = ubrk_first(breaks_.get()), end = ubrk_next(breaks_.get());
         end != UBRK_DONE; start = end, end = ubrk_next(breaks_.get())) {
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

} // namespace honomitsu::text
