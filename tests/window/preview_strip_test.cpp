// The 30 preview cells after each refresh.
#include "form1_fixture.h"

#include <QAction>
#include <functional>

namespace honomitsu::testing {
namespace {

using namespace Qt::StringLiterals;

// Works the real window by typing, clicking and triggering menu actions, then checks what the 30
// preview cells show. Input goes through the controls, and the window itself refreshes the strip,
// so these tests cover the wiring as well as the painting. The usual pattern is to set text and
// switches, check the cells within the text, and let expectEmptyFrom() check the rest. Colours are
// those of the start-up gradient from red to blue.
class PreviewStrip : public Form1Test {
  protected:
    // Checks cells first to 30 for no text and the given background. The text colour is left out
    // on purpose, since an empty cell may keep an earlier one.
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
    // Halfway between red and blue is 127.5 in both channels, which is shown as 128.
    EXPECT_EQ(TextColourOf(cell(2)), QColor(128, 0, 128));
    EXPECT_EQ(TextColourOf(cell(3)), QColor(0, 0, 255));
    expectEmptyFrom(4, ButtonFace()); // background off: untouched button face
}

// A cell shows the character's units as they are, also those a byte-order
// mark is made of.
TEST_F(PreviewStrip, ACellHoldsAByteOrderMarkCharacterAsItIs) {
    // The escape takes exactly four hex digits, so the A after it is a character of its own and
    // lands in cell 2.
    type(u"\uFEFFA"_s);
    EXPECT_EQ(cell(1)->text(), u"\uFEFF"_s);
    EXPECT_EQ(cell(2)->text(), u"A"_s);
}

TEST_F(PreviewStrip, FixedBackgroundLiesBehindTheTextOnly) {
    type(u"ABC"_s);
    click(check(u"Check3"_s));
    for (int k = 1; k <= 3; ++k) {
        // Black is the background colour the state holds at start-up.
        EXPECT_EQ(BackgroundOf(cell(k)), QColor(0, 0, 0)) << "cell " << k;
    }
    expectEmptyFrom(4, ButtonFace());
}

TEST_F(PreviewStrip, InverseBackgroundIsEachCharactersInverse) {
    type(u"ABC"_s);
    click(check(u"Check3"_s));
    // The option buttons are hidden until Check3 is on, so the clicks have to come in this order.
    click(option1(2));
    EXPECT_EQ(BackgroundOf(cell(1)), QColor(0, 255, 255));
    // The inverse of (128, 0, 128): 255 - 128 = 127 and 255 - 0 = 255.
    EXPECT_EQ(BackgroundOf(cell(2)), QColor(127, 255, 127));
    EXPECT_EQ(BackgroundOf(cell(3)), QColor(255, 255, 0));
    expectEmptyFrom(4, ButtonFace());
}

TEST_F(PreviewStrip, FortyCharactersShowTheFirstThirty) {
    QString text;
    for (int i = 0; i < 40; ++i) {
        // Forty different characters of one unit each, so a cell that is off by one position shows
        // the wrong text.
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
    // Makes sure cell 10 was painted before the text shrinks; otherwise its button face below
    // would say nothing.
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
    // With no text even cell 1 must lose its inverse background.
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
    // Painted past the window, straight on the cell, so that any repaint by the refresh would be
    // noticed.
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
    // B is now the last of two characters and takes the end colour, so the refresh did recolour
    // the cells within the text.
    EXPECT_EQ(TextColourOf(cell(2)), QColor(0, 0, 255));
}

// A screen reader hears each cell as "k: character #RRGGBB", the colour
// being the one the cell shows its character in, and an empty cell as "k:",
// through every format, option and recolouring.
TEST_F(PreviewStrip, EachCellTellsTheCharacterAndColourItShows) {
    const auto hexOf = [](const QColor& colour) {
        // For example (128, 0, 128) is named "#800080"; the mark is cut off here and put back by
        // the format below.
        return colour.name(QColor::HexRgb).mid(1).toUpper();
    };
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // The steps build on each other in this order. The inverse background, for one, stays on
    // through the later formats and texts, so moving a step changes what the following ones test.
    const Step steps[] = {
        {"typing", [this] { type(u"あい う  ABC"_s); }},
        {"bare spaces", [this] { action(u"空白は色なし"_s)->trigger(); }},
        {"neighbours merged", [this] { action(u"同色まとめ"_s)->trigger(); }},
        {"the inverse background",
         [this] {
             click(check(u"Check3"_s));
             click(option1(2));
         }},
        {"BBCode", [this] { action(u"出力bbcode"_s)->trigger(); }},
        {"MiniMessage", [this] { action(u"出力minimessage"_s)->trigger(); }},
        {"a longer text", [this] { type(QString(30, u'色')); }},
        {"the colours swapped", [this] { action(u"色の入れ替え"_s)->trigger(); }},
        {"span tags", [this] { action(u"出力span"_s)->trigger(); }},
        {"a shorter text", [this] { text1()->setText(u"AB"_s); }},
        {"no text", [this] { text1()->clear(); }},
    };
    for (const Step& step : steps) {
        step.change();
        for (int k = 1; k <= 30; ++k) {
            const window::PreviewCell* shown = cell(k);
            // The text and the colour go in with one arg() call, so a percent sign in the text
            // could not be taken for a place marker. size() counts UTF-16 units, which matches the
            // cells only because the texts above use characters of one unit.
            const QString told =
                k <= text1()->text().size()
                    ? u"%1: %2 #%3"_s.arg(k).arg(shown->text(), hexOf(shown->ink()))
                    : u"%1:"_s.arg(k);
            EXPECT_EQ(shown->accessibleDescription(), told)
                << "cell " << k << " after " << step.what;
        }
    }
}

} // namespace
} // namespace honomitsu::testing
