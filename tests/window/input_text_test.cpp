// Characters as the user sees them, and the input's limit of 255 units.
#include "window/input_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace honomitsu::window {
namespace {

struct SplitCase {
    const char* name;
    std::u16string text;
    std::vector<std::u16string> characters;
};

// Names the case in test lists instead of dumping its bytes.
void PrintTo(const SplitCase& c, std::ostream* out) { *out << c.name; }

class CharactersOfTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(CharactersOfTest, OneEntryPerVisibleCharacter) {
    const SplitCase& c = GetParam();
    EXPECT_EQ(CharactersOf(QString::fromStdU16String(c.text)), c.characters);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CharactersOfTest,
    ::testing::Values(
        SplitCase{"empty", u"", {}},
        SplitCase{"ascii", u"ABC", {u"A", u"B", u"C"}},
        SplitCase{"kana", u"ホノミツ", {u"ホ", u"ノ", u"ミ", u"ツ"}},
        SplitCase{"emoji", u"a😀b", {u"a", u"😀", u"b"}},
        SplitCase{"combiningSoundMark", u"\u304B\u3099x", {u"\u304B\u3099", u"x"}},
        SplitCase{"flag", u"🇯🇵!", {u"🇯🇵", u"!"}},
        SplitCase{"zwjFamily", u"👨\u200D👩\u200D👧", {u"👨\u200D👩\u200D👧"}},
        SplitCase{"skinTone", u"👍🏽👍", {u"👍🏽", u"👍"}},
        SplitCase{"crlf", u"a\r\nb", {u"a", u"\r\n", u"b"}},
        SplitCase{"loneSurrogate", u"a\xD83D" u"b", {u"a", u"\xD83D", u"b"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct CutCase {
    const char* name;
    QString text;
    qsizetype expectedUnits;
};

void PrintTo(const CutCase& c, std::ostream* out) { *out << c.name; }

class CutToInputLimitTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutToInputLimitTest, KeepsTheFirst255UnitsWithoutPartingAPair) {
    const CutCase& c = GetParam();
    const QString cut = CutToInputLimit(c.text);
    EXPECT_EQ(cut.size(), c.expectedUnits);
    EXPECT_EQ(cut, c.text.left(c.expectedUnits));
    EXPECT_FALSE(cut.back().isHighSurrogate());
}

const QString kEmoji = QString::fromUtf16(u"😀");

INSTANTIATE_TEST_SUITE_P(
    Lengths, CutToInputLimitTest,
    ::testing::Values(CutCase{"short", QString(10, u'a'), 10},
                      CutCase{"exactly255", QString(255, u'a'), 255},
                      CutCase{"pasted300", QString(300, u'a'), 255},
                      CutCase{"pairAcrossTheLimit", QString(254, u'a') + kEmoji, 254},
                      CutCase{"pairEndingAtTheLimit", QString(253, u'a') + kEmoji + u'b', 255},
                      CutCase{"onlyEmoji", kEmoji.repeated(150), 254}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WholeCharacterValidator, RefusesHalfAPair) {
    WholeCharacterValidator validator(nullptr);
    int position = 0;
    QString whole = QStringLiteral("a") + kEmoji;
    EXPECT_EQ(validator.validate(whole, position), QValidator::Acceptable);
    QString high = QStringLiteral("a") + kEmoji.at(0);
    EXPECT_EQ(validator.validate(high, position), QValidator::Invalid);
    QString low = QString(kEmoji.at(1)) + QStringLiteral("a");
    EXPECT_EQ(validator.validate(low, position), QValidator::Invalid);
    QString empty;
    EXPECT_EQ(validator.validate(empty, position), QValidator::Acceptable);
}

} // namespace
} // namespace honomitsu::window
