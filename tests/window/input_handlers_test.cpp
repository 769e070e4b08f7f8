// The handlers of the input controls, driven with keys and clicks, and the
// nested Changes and Clicks that the program's own assignments run.
#include "form1_fixture.h"
#include "generator/link_limit.h"

#include <QAccessible>

namespace honomitsu::testing {
namespace {

using namespace Qt::StringLiterals;

// Drives the form's controls and compares three views of the result: the values in state(), the
// markup in the output box and, for a few tests, the cells of the strip. Text entering text1 is
// divided into positions numbered from 1. TextLength counts them, CharTable holds their
// characters, and each position becomes one font tag in the markup. The check boxes and the size
// list set slots of StyleFlags, which wrap further tags round that body, so those tests type ABC
// first. A position is a whole visible character, while the input's limit of 255 counts UTF-16
// units, and several tests rest on that difference.
class InputHandlers : public Form1Test {
  protected:
    std::u16string charAt(int p) const { return state().CharTable(kCharRow, p); }
};

TEST_F(InputHandlers, TypingAbcShowsItsMarkup) {
    type(u"A"_s);
    EXPECT_EQ(state().TextLength, 1);
    EXPECT_EQ(charAt(1), u"A");
    EXPECT_TRUE(text2()->isEnabled());
    // Adds to the A already there, so the markup must be rebuilt for all three positions, not just
    // for the new ones.
    type(u"BC"_s);
    EXPECT_EQ(state().TextLength, 3);
    EXPECT_EQ(output(), kAbcBody);
    EXPECT_EQ(QString::fromStdU16String(state().OutputText), kAbcBody);
    EXPECT_TRUE(text2()->isEnabled());
}

TEST_F(InputHandlers, TheOutputBoxHoldsAndReadsOutTheWholeMarkup) {
    struct Case {
        const char* what;
        qsizetype linkLength; // 0: no link
        // In UTF-16 units. A position takes 30: 22 for the opening font tag with its colour, 1 for
        // the kana and 7 for the closing tag, so 255 kana give 7650. The link adds its address and
        // 15 more: 9 before it, 2 after it and 4 for the closing tag.
        qsizetype outputLength;
    };
    // The longest markup: a full input inside the longest address the link
    // box takes.
    const Case cases[] = {
        {"a full input of kana", 0, 255 * 30},
        {"inside the longest link", kMaxLinkUnits, kMaxLinkUnits + 15 + 255 * 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.linkLength > 0) {
            // A click toggles the box, so clicking one that is already checked would turn the link
            // off.
            if (!check(u"Check2"_s)->isChecked()) {
                click(check(u"Check2"_s));
            }
            // The fixed beginning of the address is 18 units long, and the q's fill it up to
            // linkLength.
            text3()->setText(u"http://example.jp/"_s + QString(c.linkLength - 18, u'q'));
            ASSERT_EQ(text3()->text().size(), c.linkLength);
        }
        // The cases share one window, and a full input left by the case before would refuse the
        // new text.
        text1()->clear();
        type(QString(255, u'あ'));
        ASSERT_EQ(state().OutputText.size(), static_cast<std::size_t>(c.outputLength));
        ASSERT_EQ(output().size(), c.outputLength); // a short note, not two long texts
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both texts, thousands of units
        // each, on a failure.
        EXPECT_TRUE(output() == QString::fromStdU16String(state().OutputText));
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(text2());
        ASSERT_NE(spoken, nullptr);
        EXPECT_TRUE(spoken->text(QAccessible::Value) == output());
        EXPECT_EQ(spoken->text(QAccessible::Name), u"出力場所"_s);
        EXPECT_TRUE(spoken->state().readOnly);
        EXPECT_FALSE(spoken->state().passwordEdit);
    }
}

TEST_F(InputHandlers, DeletingEverythingEmptiesAndDisablesTheOutput) {
    type(u"ABC"_s);
    text1()->selectAll();
    QTest::keyClick(text1(), Qt::Key_Delete);
    EXPECT_EQ(state().TextLength, 0);
    EXPECT_TRUE(output().isEmpty());
    EXPECT_FALSE(text2()->isEnabled());
}

TEST_F(InputHandlers, AShorterTextKeepsOldCharactersBeyondTheStrip) {
    // Beyond the 30 cells nothing empties the table; nothing reads it either.
    type(QString(35, u'a'));
    // Positions 1 to 32 are overwritten with b, while 33 to 35 still hold the a's of the longer
    // text. TextLength marks where the valid entries end, and the 32 font tags show that the
    // leftovers stay out of the markup.
    text1()->setText(QString(32, u'b'));
    EXPECT_EQ(state().TextLength, 32);
    EXPECT_EQ(charAt(32), u"b");
    EXPECT_EQ(charAt(33), u"a");
    EXPECT_EQ(charAt(35), u"a");
    EXPECT_EQ(output().count(u"<font"_s), 32);
}

// No key event takes part here, so the update has to follow from the text changing, not from
// typing.
TEST_F(InputHandlers, TheProgramsOwnAssignmentRunsTheChange) {
    text1()->setText(u"XY"_s);
    EXPECT_EQ(state().TextLength, 2);
    EXPECT_EQ(charAt(1), u"X");
    EXPECT_EQ(charAt(2), u"Y");
    EXPECT_EQ(output().count(u"<font"_s), 2);
}

TEST_F(InputHandlers, TypingStopsAt255Units) {
    type(QString(255, u'a'));
    EXPECT_EQ(state().TextLength, 255);
    EXPECT_EQ(charAt(255), u"a");
    type(u"b"_s);
    EXPECT_EQ(text1()->text(), QString(255, u'a'));
    EXPECT_EQ(state().TextLength, 255);
    EXPECT_EQ(output().count(u"<font"_s), 255);
}

// The emoji takes two units. After 254 it would need 256, so the edit is refused whole and no half
// of the pair stays behind. After 253 it exactly fills the 255 units but counts as one position,
// which makes TextLength 254.
TEST_F(InputHandlers, AnEmojiThatWouldNotFitWholeIsRefused) {
    text1()->setText(QString(254, u'a'));
    typeCharacter(text1(), u"😀"_s);
    EXPECT_EQ(text1()->text(), QString(254, u'a'));
    EXPECT_EQ(state().TextLength, 254);

    text1()->setText(QString(253, u'a'));
    typeCharacter(text1(), u"😀"_s);
    EXPECT_EQ(text1()->text().size(), 255);
    EXPECT_EQ(state().TextLength, 254);
    EXPECT_EQ(charAt(254), u"😀");
}

// Each character is one position made of several UTF-16 units: two for the emoji and for the kana
// with its mark, four for the flag. The name becomes part of the test's name, so it may hold only
// letters and digits.
struct WholeCharacterCase {
    const char* name;
    const char16_t* character;
};

// GoogleTest finds this through the type's namespace; without it a failure would show the raw
// bytes of the struct.
void PrintTo(const WholeCharacterCase& c, std::ostream* out) {
    *out << c.name;
}

class WholeCharacters : public InputHandlers,
                        public ::testing::WithParamInterface<WholeCharacterCase> {};

TEST_P(WholeCharacters, StayOnePositionOneTagOneCell) {
    const QString character = QString::fromUtf16(GetParam().character);
    type(u"A"_s);
    typeCharacter(text1(), character);
    type(u"B"_s);
    // The text is 4 units long with the emoji or the marked kana and 6 with the flag, yet it has
    // three positions.
    EXPECT_EQ(state().TextLength, 3);
    EXPECT_EQ(QString::fromStdU16String(charAt(2)), character);
    // The colours run from red to blue over the positions, so the middle one of three is 800080.
    // Counting units instead would shift the middle colours and split the character between tags.
    EXPECT_EQ(output(), u"<font color=\"#FF0000\">A</font><font color=\"#800080\">"_s + character +
                            u"</font><font color=\"#0000FF\">B</font>"_s);
    EXPECT_EQ(cell(2)->text(), character);
    EXPECT_EQ(cell(3)->text(), u"B"_s);
    EXPECT_TRUE(cell(4)->text().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Clusters, WholeCharacters,
                         ::testing::Values(WholeCharacterCase{"emoji", u"😀"},
                                           WholeCharacterCase{"kaWithSoundMark", u"\u304B\u3099"},
                                           WholeCharacterCase{"flag", u"🇯🇵"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The mark arrives as a separate edit, yet the count stays at 1. Positions must therefore come
// from the whole text after each change, not from adding one per edit.
TEST_F(InputHandlers, AKanaAndItsCombiningMarkTypedApartJoinIntoOnePosition) {
    type(u"\u304B"_s);
    typeCharacter(text1(), u"\u3099"_s);
    EXPECT_EQ(state().TextLength, 1);
    EXPECT_EQ(charAt(1), u"\u304B\u3099");
    EXPECT_EQ(output(), u"<font color=\"#FF0000\">\u304B\u3099</font>"_s);
}

// The index serves twice, as the ending of the check box's name and as its slot in StyleFlags.
struct DecorationCase {
    int index;
    const char16_t* open;
    const char16_t* close;
};

void PrintTo(const DecorationCase& c, std::ostream* out) {
    *out << c.index;
}

class Decorations : public InputHandlers, public ::testing::WithParamInterface<DecorationCase> {};

TEST_P(Decorations, EachSwitchesOnlyItsOwnSlot) {
    const DecorationCase& c = GetParam();
    type(u"ABC"_s);
    QCheckBox* box = check(u"Check1_"_s + QString::number(c.index));
    click(box);
    ASSERT_TRUE(box->isChecked());
    // Looks at all eight slots, so a box that also sets a neighbour's slot fails here.
    for (int slot = 1; slot <= 8; ++slot) {
        EXPECT_EQ(state().StyleFlags(slot), slot == c.index ? 1 : 0) << "slot " << slot;
    }
    EXPECT_EQ(output(), QString::fromUtf16(c.open) + kAbcBody + QString::fromUtf16(c.close));
    click(box);
    EXPECT_EQ(state().StyleFlags(c.index), 0);
    EXPECT_EQ(output(), kAbcBody);
}

INSTANTIATE_TEST_SUITE_P(Check1, Decorations,
                         ::testing::Values(DecorationCase{1, u"<b>", u"</b>"},
                                           DecorationCase{2, u"<i>", u"</i>"},
                                           DecorationCase{3, u"<u>", u"</u>"},
                                           DecorationCase{4, u"<s>", u"</s>"}));

TEST_F(InputHandlers, DecorationsCombineIndependently) {
    type(u"ABC"_s);
    click(check(u"Check1_1"_s));
    click(check(u"Check1_3"_s));
    EXPECT_EQ(state().StyleFlags(kBoldSlot), 1);
    EXPECT_EQ(state().StyleFlags(kItalicSlot), 0);
    EXPECT_EQ(state().StyleFlags(kUnderlineSlot), 1);
    // The bold pair stands inside the underline pair, and switching bold off must leave the outer
    // pair as it was.
    EXPECT_EQ(output(), u"<u><b>"_s + kAbcBody + u"</b></u>"_s);
    click(check(u"Check1_1"_s));
    EXPECT_EQ(output(), u"<u>"_s + kAbcBody + u"</u>"_s);
}

TEST_F(InputHandlers, ChoosingASizeSetsSizeTextAndItsSwitch) {
    type(u"ABC"_s);
    combo1()->setCurrentIndex(3);
    EXPECT_EQ(state().SizeText, u"3");
    EXPECT_EQ(state().StyleFlags(kSizeSlot), 1);
    EXPECT_EQ(output(), u"<font size=\"3\">"_s + kAbcBody + u"</font>"_s);
    combo1()->setCurrentIndex(0);
    // The entry for no size stores its label in SizeText too, so the text is not empty then. The
    // switch in kSizeSlot is what tells whether a size tag is written.
    EXPECT_EQ(state().SizeText, u"無し");
    EXPECT_EQ(state().StyleFlags(kSizeSlot), 0);
    EXPECT_EQ(output(), kAbcBody);
}

TEST_F(InputHandlers, ChoosingASizeWithTheKeyboard) {
    type(u"ABC"_s);
    combo1()->setFocus();
    // One step down from the first entry, which means no size, reaches size 1. This goes the
    // user's way through the list, where the test above assigns the index directly.
    QTest::keyClick(combo1(), Qt::Key_Down);
    EXPECT_EQ(state().SizeText, u"1");
    EXPECT_EQ(state().StyleFlags(kSizeSlot), 1);
}

} // namespace
} // namespace honomitsu::testing
