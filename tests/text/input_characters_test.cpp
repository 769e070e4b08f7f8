// Characters as the user sees them, and the input's limit of 255 units.
#include "text/input_characters.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace honomitsu::text {
namespace {

struct SplitCase {
    const char* name;
    // Kept as raw UTF-16 units, so a case can hold half of a surrogate pair.
    std::u16string text;
    std::vector<std::u16string> characters;
};

// Names the case in test lists instead of dumping its bytes.
void PrintTo(const SplitCase& c, std::ostream* out) {
    *out << c.name;
}

class CharactersOfTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(CharactersOfTest, OneEntryPerVisibleCharacter) {
    const SplitCase& c = GetParam();
    EXPECT_EQ(CharactersOf(QString::fromStdU16String(c.text)), c.characters);
}

// What counts is the visible character, not the unit: a flag is four units and the family joined
// by U+200D is eight, yet each is one entry. The skin tone joins the first thumb only, so that
// text splits into two. CR and LF stay together, and half a pair stands as its own entry. Its
// literal is written in two pieces so that the "b" is not read as one more hex digit.
INSTANTIATE_TEST_SUITE_P(
    Texts, CharactersOfTest,
    ::testing::Values(SplitCase{"empty", u"", {}}, SplitCase{"ascii", u"ABC", {u"A", u"B", u"C"}},
                      SplitCase{"kana", u"ホノミツ", {u"ホ", u"ノ", u"ミ", u"ツ"}},
                      SplitCase{"emoji", u"a😀b", {u"a", u"😀", u"b"}},
                      SplitCase{"combiningSoundMark", u"\u304B\u3099x", {u"\u304B\u3099", u"x"}},
                      SplitCase{"flag", u"🇯🇵!", {u"🇯🇵", u"!"}},
                      SplitCase{"zwjFamily", u"👨\u200D👩\u200D👧", {u"👨\u200D👩\u200D👧"}},
                      SplitCase{"skinTone", u"👍🏽👍", {u"👍🏽", u"👍"}},
                      SplitCase{"crlf", u"a\r\nb", {u"a", u"\r\n", u"b"}},
                      SplitCase{"loneSurrogate",
                                u"a\xD83D"
                                u"b",
                                {u"a", u"\xD83D", u"b"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct CutCase {
    const char* name;
    QString text;
    // Length in UTF-16 units, not in visible characters.
    qsizetype expectedUnits;
};

void PrintTo(const CutCase& c, std::ostream* out) {
    *out << c.name;
}

class CutToInputLimitTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutToInputLimitTest, KeepsTheFirst255UnitsWithoutPartingAPair) {
    const CutCase& c = GetParam();
    const QString cut = CutToInputLimit(c.text);
    EXPECT_EQ(cut.size(), c.expectedUnits);
    // The result must be a plain prefix of the input, with nothing replaced or rearranged.
    EXPECT_EQ(cut, c.text.left(c.expectedUnits));
    // back() needs a text that is not empty, which holds for the cases below; an empty case could
    // not use this body.
    EXPECT_FALSE(cut.back().isHighSurrogate());
}

// One visible character but two units, a surrogate pair.
const QString kEmoji = QString::fromUtf16(u"😀");

// A pair is kept whole or dropped whole. After 254 letters the emoji would take units 255 and 256,
// so it goes and 254 are left. After 253 letters it ends exactly at 255 and stays, and only the
// "b" is cut. 150 emoji are 300 units, of which 127 pairs, or 254 units, fit.
INSTANTIATE_TEST_SUITE_P(
    Lengths, CutToInputLimitTest,
    ::testing::Values(CutCase{"short", QString(10, u'a'), 10},
                      CutCase{"exactly255", QString(255, u'a'), 255},
                      CutCase{"pasted300", QString(300, u'a'), 255},
                      CutCase{"pairAcrossTheLimit", QString(254, u'a') + kEmoji, 254},
                      CutCase{"pairEndingAtTheLimit", QString(253, u'a') + kEmoji + u'b', 255},
                      CutCase{"onlyEmoji", kEmoji.repeated(150), 254}),
    [](const auto& info) { return std::string(info.param.name); });

// The split takes a text of units that stand alone as one unit per character
// without the break iterator; for that to be the iterator's own answer, the
// iterator must find a boundary between any two such units.
TEST(CharacterSplitter, UnitsThatStandAloneAreSplitSoByTheBreakIterator) {
    std::u16string alone;
    // The counter is wider than 16 bits because a char16_t could never exceed 0xFFFF, and the loop
    // would not end.
    for (char32_t c = 0; c <= 0xFFFF; ++c) {
        if (CharacterSplitter::standsAlone(static_cast<char16_t>(c))) {
            alone.push_back(static_cast<char16_t>(c));
        }
    }
    // Without this, a standsAlone that refused nearly every unit would leave little to compare and
    // the test would pass almost empty.
    ASSERT_GT(alone.size(), 50000U) << "letters, kana and kanji stand alone";
    for (const char16_t unit : {u'a', u'ホ', u'漢', u'！', u'ｶ'}) {
        EXPECT_TRUE(CharacterSplitter::standsAlone(unit)) << static_cast<int>(unit);
    }
    // Marks, joiners, controls, surrogates, Hangul jamo, prepended signs.
    for (const char16_t unit :
         {u'\u3099', u'\uFF9E', u'\u200D', u'\u0301', u'\r', u'\n', u'\t', char16_t(0xD83D),
          char16_t(0xDE00), u'\u1100', u'\uAC00', u'\u0600', u'\uFE0F'}) {
        EXPECT_FALSE(CharacterSplitter::standsAlone(unit)) << static_cast<int>(unit);
    }

    CharacterSplitter splitter;
    // The ascending, descending and interleaved texts put different units side by side. The
    // interleaved one pairs the lowest unit with the highest, the next lowest with the next
    // highest and so on, so distant scripts meet as well.
    std::u16string reversed(alone.rbegin(), alone.rend());
    std::u16string interleaved;
    for (std::size_t i = 0; i < alone.size(); ++i) {
        interleaved.push_back(alone[i]);
        interleaved.push_back(alone[alone.size() - 1 - i]);
    }
    for (const std::u16string* text : {&alone, &reversed, &interleaved}) {
        const std::vector<std::u16string> characters = splitter.splitByBreakIterator(*text);
        // As many characters as units means that the iterator found a boundary after every unit.
        ASSERT_EQ(characters.size(), text->size());
        EXPECT_EQ(splitter.split(*text), characters);
    }
}

TEST(CharacterSplitter, GivesTheBreakIteratorsAnswerForEveryText) {
    CharacterSplitter splitter;
    // Declared outside the loop on purpose, so that each text is split into a vector still holding
    // the previous result. The empty text comes last and must leave nothing behind.
    std::vector<std::u16string> reused;
    for (const std::u16string& text :
         {std::u16string(u"ABC"), std::u16string(u"か\u3099き"), std::u16string(u"a😀b"),
          std::u16string(u"👨\u200D👩\u200D👧x"), std::u16string(u"a\r\nb"), std::u16string(u"ｶﾞｷﾞ"),
          std::u16string(u"\u0915\u094D\u0937"), std::u16string(u"\u1100\u1161\u11A8"),
          std::u16string()}) {
        // The break iterator's answer is the reference; both split and splitInto have to agree
        // with it, whichever way they take.
        const std::vector<std::u16string> expected = splitter.splitByBreakIterator(text);
        EXPECT_EQ(splitter.split(text), expected);
        splitter.splitInto(text, reused);
        EXPECT_EQ(reused, expected) << "room used again holds nothing of the earlier text";
    }
}

} // namespace
} // namespace honomitsu::text
