// The link and background switches: their branches, the nested Change of
// Text3 and Click of Option1(1), and the states of their tables after any
// sequence of switches.
#include "form1_fixture.h"

namespace honomitsu::testing {
namespace {

using namespace Qt::StringLiterals;

using LinkAndBackground = Form1Test;

// Clicks the switches of a complete window and checks three things together: the slots in the
// state, the look of the controls, and the markup in the output box. The first tests take one
// switch through on and off. The later ones go through sequences, with expectLink and
// expectBackground stating what each condition means for the controls. In this first test the
// switch alone produces no link: the tag appears with the first key typed into the box, because
// each key there runs the Change that refreshes the output.
TEST_F(LinkAndBackground, SwitchingTheLinkOnEmptiesAndFocusesTheLinkBox) {
    type(u"ABC"_s);
    click(check(u"Check2"_s));
    EXPECT_EQ(state().StyleFlags(kLinkSlot), 1);
    EXPECT_TRUE(text3()->isEnabled());
    EXPECT_TRUE(text3()->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), text3());
    EXPECT_EQ(output(), kAbcBody); // no link while the box is empty
    // What the user types may need glyphs of other fonts.
    EXPECT_EQ(text3()->font().styleStrategy() & QFont::NoFontMerging, 0);
    EXPECT_EQ(text3()->font().family(), u"ＭＳ 明朝"_s);
    EXPECT_DOUBLE_EQ(text3()->font().pointSizeF(), 9.75);

    // Each key in the link box runs its Change, and with it the refresh.
    typeInto(text3(), u"t"_s);
    EXPECT_EQ(output(), u"<a href=\"t\">"_s + kAbcBody + u"</a>"_s);
    // The refresh takes in the whole text of the box, so the address grows to top.html inside the
    // same single tag.
    typeInto(text3(), u"op.html"_s);
    EXPECT_EQ(output(), u"<a href=\"top.html\">"_s + kAbcBody + u"</a>"_s);
}

TEST_F(LinkAndBackground, SwitchingTheLinkOffDisablesTheBoxAndRemovesTheLink) {
    type(u"ABC"_s);
    click(check(u"Check2"_s));
    typeInto(text3(), u"top.html"_s);
    // Put in the middle on purpose: the switch has to bring the cursor to the end, position 3, and
    // select nothing.
    text1()->setCursorPosition(1);
    click(check(u"Check2"_s));
    EXPECT_EQ(state().StyleFlags(kLinkSlot), 0);
    EXPECT_FALSE(text3()->isEnabled());
    // The box shows a hint again, which must not be taken for an address: the output has no link
    // although the box is not empty.
    EXPECT_EQ(text3()->text(), u"URLの入力場所です"_s);
    EXPECT_EQ(output(), kAbcBody);
    EXPECT_EQ(text1()->cursorPosition(), 3);
    EXPECT_FALSE(text1()->hasSelectedText());

    // A second round: the text no longer changes, the refresh still runs.
    click(check(u"Check2"_s));
    typeInto(text3(), u"x"_s);
    click(check(u"Check1_1"_s));
    click(check(u"Check2"_s));
    EXPECT_EQ(text3()->text(), u"URLの入力場所です"_s);
    // Bold was switched on while the link was there, and taking the link away leaves it in place.
    EXPECT_EQ(output(), u"<b>"_s + kAbcBody + u"</b>"_s);
}

TEST_F(LinkAndBackground, SwitchingTheBackgroundOnShowsABlackSwatchAndModeButtons) {
    type(u"ABC"_s);
    // Moved away from the end, so that position 3 at the bottom of the test is the handler's work.
    text1()->setCursorPosition(0);
    click(check(u"Check3"_s));
    const QLabel* swatch = label(u"Label7"_s);
    EXPECT_TRUE(swatch->isVisible());
    EXPECT_TRUE(swatch->isEnabled());
    EXPECT_EQ(swatch->text(), u"背景色"_s);
    EXPECT_EQ(BackgroundOf(swatch), QColor(0, 0, 0));
    EXPECT_EQ(TextColourOf(swatch), QColor(255, 255, 255));
    EXPECT_TRUE(option1(1)->isVisible());
    EXPECT_TRUE(option1(2)->isVisible());
    EXPECT_TRUE(option1(1)->isChecked());
    EXPECT_EQ(state().StyleFlags(kBackgroundSlot), 1);
    EXPECT_EQ(state().StyleFlags(kBackgroundModeSlot), 1);
    for (int c = kRed; c <= kBlue; ++c) {
        // Two digits for each channel even when it is zero, because the style needs the full
        // 000000.
        EXPECT_EQ(state().PickedHex(c), u"00");
    }
    // One span goes round the whole text, outside the font tags of the single characters.
    EXPECT_EQ(output(), u"<span style=\"background:#000000\">"_s + kAbcBody + u"</span>"_s);
    EXPECT_EQ(text1()->cursorPosition(), 3);
}

TEST_F(LinkAndBackground, InverseModeGreysTheSwatchAndNormalModeEnablesItAgain) {
    type(u"ABC"_s);
    click(check(u"Check3"_s));
    click(option1(2));
    EXPECT_EQ(state().StyleFlags(kBackgroundModeSlot), 2);
    EXPECT_TRUE(label(u"Label7"_s)->isVisible());
    EXPECT_FALSE(label(u"Label7"_s)->isEnabled());
    // The group is exclusive, so choosing the inverse unchecks the fixed mode without a click on
    // it.
    EXPECT_FALSE(option1(1)->isChecked());
    // Not even a black span may remain from the fixed mode.
    EXPECT_FALSE(output().contains(u"<span"_s));
    click(option1(1));
    EXPECT_EQ(state().StyleFlags(kBackgroundModeSlot), 1);
    EXPECT_TRUE(label(u"Label7"_s)->isEnabled());
    // Going back to the fixed mode brings the black background back, with no new choice of colour.
    EXPECT_TRUE(output().startsWith(u"<span style=\"background:#000000\">"_s));
}

TEST_F(LinkAndBackground, SwitchingTheBackgroundOffHidesAndClearsEverything) {
    type(u"ABC"_s);
    click(check(u"Check3"_s));
    // The inverse is chosen first, so that switching off has to undo that mode and not just the
    // fixed one.
    click(option1(2));
    click(check(u"Check3"_s));
    EXPECT_EQ(state().StyleFlags(kBackgroundSlot), 0);
    EXPECT_EQ(state().StyleFlags(kBackgroundModeSlot), 0);
    for (int c = kRed; c <= kBlue; ++c) {
        EXPECT_EQ(state().ColorTable(c, kBackgroundRole), 0);
        EXPECT_TRUE(state().PickedHex(c).empty());
    }
    EXPECT_FALSE(label(u"Label7"_s)->isVisible());
    EXPECT_FALSE(option1(1)->isVisible());
    EXPECT_FALSE(option1(2)->isVisible());
    EXPECT_FALSE(option1(1)->isChecked());
    EXPECT_FALSE(option1(2)->isChecked());
    // Goes through the 30 cells of the strip, not just the three in use, so a background left on
    // an empty cell is found too.
    for (int k = 1; k <= 30; ++k) {
        EXPECT_EQ(BackgroundOf(cell(k)), ButtonFace()) << "cell " << k;
    }
    EXPECT_EQ(output(), kAbcBody);
}

// The link and the background each hold one of the states of their tables
// after any sequence of switches.
class StateTables : public LinkAndBackground {
  protected:
    // The slot, the link box and the check box have to agree; one of them out of step fails here.
    void expectLink(bool on) const {
        EXPECT_EQ(state().StyleFlags(kLinkSlot), on ? 1 : 0);
        EXPECT_EQ(text3()->isEnabled(), on);
        EXPECT_EQ(check(u"Check2"_s)->isChecked(), on);
    }
    // mode 0 off, 1 one fixed colour, 2 inverse per character
    void expectBackground(int mode) const {
        EXPECT_EQ(state().StyleFlags(kBackgroundSlot), mode == 0 ? 0 : 1);
        EXPECT_EQ(state().StyleFlags(kBackgroundModeSlot), mode);
        EXPECT_EQ(label(u"Label7"_s)->isVisible(), mode != 0);
        // Whether a hidden swatch is enabled is left open; it matters only while the swatch can be
        // seen.
        if (mode != 0) {
            EXPECT_EQ(label(u"Label7"_s)->isEnabled(), mode == 1);
        }
        EXPECT_EQ(option1(1)->isVisible(), mode != 0);
        EXPECT_EQ(option1(2)->isVisible(), mode != 0);
        // In mode 0 neither button is checked, in the other modes exactly one.
        EXPECT_EQ(option1(1)->isChecked(), mode == 1);
        EXPECT_EQ(option1(2)->isChecked(), mode == 2);
    }
};

// The steps build on each other in one window, so each row gives the result of its own click and
// of those before it. The order of the rows cannot be changed without working out the expected
// values again.
TEST_F(StateTables, HoldAfterEverySwitch) {
    type(u"ABC"_s);
    struct Step {
        const char16_t* control;
        bool link;
        int background;
    };
    // The link column changes only at Check2 and the background column only at the other controls,
    // which shows that the two do not disturb each other. Check3 goes from the inverse 2 to 0 and
    // on the next click to 1, not back to 2.
    const Step steps[] = {
        {u"Check3", false, 1},   {u"Option1_2", false, 2}, {u"Check2", true, 2},
        {u"Check3", true, 0},    {u"Check3", true, 1},     {u"Option1_2", true, 2},
        {u"Option1_1", true, 1}, {u"Option1_2", true, 2},  {u"Check2", false, 2},
        {u"Check3", false, 0},   {u"Check2", true, 0},     {u"Check3", true, 1},
        {u"Check3", true, 0},    {u"Check2", false, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(QString::fromUtf16(step.control).toStdString());
        // Looks the control up by its object name, so check boxes and mode buttons go through the
        // same line.
        click(find(QString::fromUtf16(step.control)));
        expectLink(step.link);
        expectBackground(step.background);
    }
}

TEST_F(StateTables, SwitchingOnAgainAlwaysStartsBlackInModeOne) {
    type(u"ABC"_s);
    click(check(u"Check3"_s));
    // Leaves the inverse mode behind before switching off, so a remembered mode would show up as 2
    // after switching on again.
    click(option1(2));
    click(check(u"Check3"_s));
    click(check(u"Check3"_s));
    expectBackground(1);
    EXPECT_EQ(label(u"Label7"_s)->text(), u"背景色"_s);
    EXPECT_EQ(BackgroundOf(label(u"Label7"_s)), QColor(0, 0, 0));
    // The span is what proves the fixed mode in the output, as the inverse writes none.
    EXPECT_TRUE(output().startsWith(u"<span style=\"background:#000000\">"_s));
}

} // namespace
} // namespace honomitsu::testing
