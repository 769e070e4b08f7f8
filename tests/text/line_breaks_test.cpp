// A text with line breaks made the input's one line.
#include "text/input_characters.h"
#include "text/line_breaks.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace honomitsu::text {
namespace {

struct LineCase {
    const char* name;
    std::u16string text;
    std::u16string oneLine;
};

void PrintTo(const LineCase& c, std::ostream* out) {
    *out << c.name;
}

class OneLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(OneLineTest, DropsATrailingBreakAndSpacesTheOthers) {
    const LineCase& c = GetParam();
    EXPECT_EQ(OneLine(c.text), c.oneLine);
    const auto qString = [](const std::u16string& units) {
        return QString(reinterpret_cast<const QChar*>(units.data()),
                       static_cast<qsizetype>(units.size()));
    };
    EXPECT_EQ(OneLine(qString(c.text)), qString(c.oneLine));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, OneLineTest,
    ::testing::Values(
        LineCase{"empty", u"", u""}, LineCase{"plain", u"ABC", u"ABC"},
        LineCase{"trailingLf", u"AB\n", u"AB"}, LineCase{"trailingCrLf", u"AB\r\n", u"AB"},
        LineCase{"trailingCr", u"AB\r", u"AB"},
        LineCase{"onlyOneTrailingBreakGoes", u"AB\n\n", u"AB "},
        LineCase{"crThenCrLf", u"A\r\r\n", u"A "}, LineCase{"lfThenCr", u"A\n\rB", u"A  B"},
        LineCase{"innerOfEachKind", u"A\nB\r\nC\rD", u"A B C D"},
        LineCase{"pasteOfTwoLines", u"AB\nCD\n", u"AB CD"}, LineCase{"onlyABreak", u"\r\n", u""},
        LineCase{"leadingBreak", u"\nA", u" A"},
        LineCase{"otherControlsKept", u"A\tB\vC\fD\u0085E\u2028F", u"A\tB\vC\fD\u0085E\u2028F"},
        // Units that a UTF-16 decoder would take for a byte-order mark.
        LineCase{"swappedMarkInFront", u"\uFFFE\nAB", u"\uFFFE AB"},
        LineCase{"markInFront", u"\uFEFF\r\nA", u"\uFEFF A"},
        LineCase{"emojiBesideBreaks", u"😀\r\n😀\r\n", u"😀 😀"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BreaksToSpaces, KeepsATrailingBreakAsASpace) {
    EXPECT_EQ(BreaksToSpaces(u"A\rB\r"), u"A B ");
    EXPECT_EQ(BreaksToSpaces(u"A\r\nB\n"), u"A B ");
}

std::u16string Repeated(std::u16string_view piece, int times) {
    std::u16string text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

// The paste reads only a start of a longer text; the input must then hold
// what the whole text would give it. These texts are the ones where a read
// of one unit fewer would matter somewhere.
TEST(UnitsToReadForOneLine, AStartGivesWhatTheWholeTextGives) {
    const int read = UnitsToReadForOneLine(kInputLimitUnits);
    const std::u16string texts[] = {
        Repeated(u"\r", 2000),
        Repeated(u"\r\n", 1000),
        // The 255th space comes from a CR LF that a read of one unit fewer
        // would end with, and so drop as a trailing break.
        Repeated(u"\r\n", 255) + u"AB",
        // A surrogate pair right across the input's limit.
        Repeated(u"\r\n", 254) + u"😀B",
    };
    bool aShorterReadDiffers = false;
    for (const std::u16string& whole : texts) {
        const QString text = QString::fromStdU16String(whole);
        EXPECT_EQ(InputLineOf(text.left(read)), InputLineOf(text)) << whole.size();
        aShorterReadDiffers |= InputLineOf(text.left(read - 1)) != InputLineOf(text);
    }
    EXPECT_TRUE(aShorterReadDiffers) << "the read is longer than it needs to be";
}

TEST(InputLineOf, MakesOneLineBeforeTheCut) {
    // Cut first, 200 "A\r\n" would keep 85 letters; made one line first,
    // the input holds 128 letters with a space between each two.
    const QString line = InputLineOf(QString::fromStdU16String(Repeated(u"A\r\n", 200)));
    EXPECT_EQ(line.size(), kInputLimitUnits);
    EXPECT_EQ(line.count(u'A'), 128);
    EXPECT_FALSE(line.contains(u'\r') || line.contains(u'\n'));
}

} // namespace
} // namespace honomitsu::text
