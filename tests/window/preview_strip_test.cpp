// The 30 preview cells after each refresh.
#include "form1_fixture.h"

namespace honomitsu::testing {
namespace {

using namespace Qt::StringLiterals;

class PreviewStrip : public Form1Test {
  protected:
    void expectEmptyFrom(int first, const QColor& background) const {
        for (int k = first; k <= 30; ++k) {
            EXPECT_TRUE(cell(k)->text().isEmpty()) << "cell " << k;
            EXPECT_EQ(BackgroundOf(cell(k)), background) << "cell " << k;
        }
    }
};

TEST_F(PreviewStrip, AbcShowsRedPurpleBlue) {
    type(u"ABC"_s);
    EXPECT_EQ(cell(1)->text(), u"A"_s);
    EXPECT_EQ(cell(2)->text(), u"B"_s);
    EXPECT_EQ(cell(3)->text(), u"C"_s);
    EXPECT_EQ(TextColourOf(cell(1)), QColor(255, 0, 0));
    EXPECT_EQ(TextColourOf(cell(2)), QColor(128, 0, 128));
    EXPECT_EQ(TextColourOf(cell(3)), QColor(0, 0, 255));
    expectEmptyFrom(4, ButtonFace()); // background off: untouched button face
}

// A cell shows the character's units as they are, also those a byte-order
// mark is made of.
TEST_F(PreviewStrip, ACellHoldsAByteOrderMarkCharacterAsItIs) {
    type(u"\uFEFFA"_s);
    EXPECT_EQ(cell(1)->text(), u"\uFEFF"_s);
    EXPECT_EQ(cell(2)->text(), u"A"_s);
}

TEST_F(PreviewStrip, FixedBackgroundLiesBehindTheTextOnly) {
    type(u"ABC"_s);
    click(check(u"Check3"_s));
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(BackgroundOf(cell(k)), QColor(0, 0, 0)) << "cell " << k;
    }
    expectEmptyFrom(4, ButtonFace());
}

TEST_F(PreviewStrip, InverseBackgroundIsEachCharactersInverse) {
    type(u"ABC"_s);
    click(check(u"Check3"_s));
    click(option1(2));
    EXPECT_EQ(BackgroundOf(cell(1)), QColor(0, 255, 255));
    EXPECT_EQ(BackgroundOf(cell(2)), QColor(127, 255, 127));
    EXPECT_EQ(BackgroundOf(cell(3)), QColor(255, 255, 0));
    expectEmptyFrom(4, ButtonFace());
}

TEST_F(PreviewStrip, FortyCharactersShowTheFirstThirty) {
    QString text;
    for (int i = 0; i < 40; ++i) {
        text += QChar(u'ぁ' + i);
    }
    type(text);
    for (int k = 1; k <= 30; ++k) {
        EXPECT_EQ(cell(k)->text(), text.mid(k - 1, 1)) << "cell " << k;
    }
    EXPECT_EQ(TextColourOf(cell(1)), QColor(255, 0, 0));
}

TEST_F(PreviewStrip, ShrinkingEmptiesTheCellsAndTheTableBeyondTheText) {
    click(check(u"Check3"_s));
    type(u"ABCDEFGHIJ"_s);
    EXPECT_EQ(BackgroundOf(cell(10)), QColor(0, 0, 0));
    text1()->setText(u"ABCD"_s);
    for (int k = 5; k <= 10; ++k) {
        EXPECT_TRUE(state().CharTable(kCharRow, k).empty()) << "position " << k;
    }
    EXPECT_EQ(cell(4)->text(), u"D"_s);
    EXPECT_EQ(BackgroundOf(cell(4)), QColor(0, 0, 0));
    expectEmptyFrom(5, ButtonFace());
}

TEST_F(PreviewStrip, NoInputWithTheBackgroundOnLeavesEveryCellBlank) {
    type(u"AB"_s);
    click(check(u"Check3"_s));
    click(option1(2));
    text1()->clear();
    expectEmptyFrom(1, ButtonFace());
}

TEST_F(PreviewStrip, FontsFollowTheDecorationSwitches) {
    type(u"AB"_s);
    click(check(u"Check1_1"_s));
    click(check(u"Check1_4"_s));
    for (int k = 1; k <= 30; ++k) {
        EXPECT_TRUE(cell(k)->font().bold()) << "cell " << k;
        EXPECT_TRUE(cell(k)->font().strikeOut()) << "cell " << k;
        EXPECT_FALSE(cell(k)->font().italic()) << "cell " << k;
    }
    click(check(u"Check1_1"_s));
    for (int k = 1; k <= 30; ++k) {
        EXPECT_FALSE(cell(k)->font().bold()) << "cell " << k;
        EXPECT_TRUE(cell(k)->font().strikeOut()) << "cell " << k;
        EXPECT_EQ(cell(k)->font().family(), u"ＭＳ ゴシック"_s);
        EXPECT_DOUBLE_EQ(cell(k)->font().pointSizeF(), 9.75);
    }
}

TEST_F(PreviewStrip, BackgroundOffLeavesTheCellsBackgroundsAlone) {
    // Only the switch-off paints the cells; a refresh while it is off does not.
    window::PreviewCell* painted = cell(2);
    painted->setBackground(QColor(1, 2, 3));
    type(u"ABC"_s);
    EXPECT_EQ(BackgroundOf(painted), QColor(1, 2, 3));
    EXPECT_EQ(painted->text(), u"B"_s);
}

TEST_F(PreviewStrip, TextColoursBeyondTheTextKeepEarlierValues) {
    type(u"ABCDE"_s);
    const QColor fifth = TextColourOf(cell(5));
    text1()->setText(u"AB"_s);
    EXPECT_EQ(TextColourOf(cell(5)), fifth); // invisible: the cell is empty
    EXPECT_TRUE(cell(5)->text().isEmpty());
    EXPECT_EQ(TextColourOf(cell(2)), QColor(0, 0, 255));
}

} // namespace
} // namespace honomitsu::testing
