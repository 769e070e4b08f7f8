#pragma once

#include <QString>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct UBreakIterator;

namespace honomitsu::text {

/// Most UTF-16 units the input box holds.
inline constexpr int kInputLimitUnits = 255;

/// Splits texts into characters as the user sees them: one entry per
/// extended grapheme cluster (an emoji, a kana with its sound mark, a flag).
/// It opens its break iterator once, when first needed, so a caller that
/// splits many texts (the command line's batch) pays for opening it once.
class CharacterSplitter {
  public:
    CharacterSplitter();
    ~CharacterSplitter();
    CharacterSplitter(const CharacterSplitter&) = delete;
    CharacterSplitter& operator=(const CharacterSplitter&) = delete;

    /// The characters of text, in order; together they are the text.
    /// A text made only of units that stand alone is one unit per character
    /// without asking the break iterator.
    std::vector<std::u16string> split(std::u16string_view text);
    /// Like split(), but into characters, whose memory is reused from call to
    /// call.
    void splitInto(std::u16string_view text, std::vector<std::u16string>& characters);

    /// Whether every unit of text is a character of its own (each one
    /// standsAlone): then split() is one unit per character.
    static bool eachUnitStandsAlone(std::u16string_view text);

    /// The characters as ICU's character break iterator finds them.
    std::vector<std::u16string> splitByBreakIterator(std::u16string_view text);

    /// Whether unit is a character that no neighbour joins: a code point of
    /// the Basic Multilingual Plane whose grapheme cluster break property is
    /// Other (most letters, kana, kanji, digits, punctuation; not a mark, a
    /// joiner, a control, a surrogate, Hangul jamo or a prepended sign).
    static bool standsAlone(char16_t unit);

  private:
    struct Closer {
        void operator()(UBreakIterator* breaks) const;
    };
    std::unique_ptr<UBreakIterator, Closer> breaks_; // null when ICU could not open one
    bool breaksOpened_ = false;
};

/// The characters of text as the user sees them (a CharacterSplitter of its own).
std::vector<std::u16string> CharactersOf(const QString& text);

/// How many units of text the input keeps: the first kInputLimitUnits, one
/// fewer when the cut would part a surrogate pair.
std::size_t InputLimitCut(std::u16string_view text);

/// The first kInputLimitUnits units of text, one unit fewer when the cut
/// would part a surrogate pair.
QString CutToInputLimit(const QString& text);

} // namespace honomitsu::text
