// The input handlers on their own: the bare input controls, a state and a
// fake host, no window. The host notes what each refresh saw, so a test can
// tell which handler ran nested inside which.
#include "generator/generator_state.h"
#include "window/clickable_label.h"
#include "window/input_handlers.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace honomitsu::testing {
namespace {

using namespace Qt::StringLiterals;

// Records a snapshot at each refresh instead of only counting them. A handler that refreshes
// before it has finished setting the switches then shows up as a wrong snapshot.
class FakeInputHost final : public window::InputHandlersHost {
  public:
    /// What a refresh found: the switches it reads and the link box's text.
    struct Seen {
        int link;
        int background;
        int mode;
        QString linkText;
        // Lets a test compare the whole list of snapshots at once, and with it their number and
        // order.
        bool operator==(const Seen&) const = default;
    };

    FakeInputHost(const GeneratorState& state, const QLineEdit& text3)
        : state_(state), text3_(text3) {}

    // Copies the values at the moment of the call, so later changes to the state or the link box
    // do not alter what was noted.
    void refresh() override {
        refreshes.push_back({state_.StyleFlags(kLinkSlot), state_.StyleFlags(kBackgroundSlot),
                             state_.StyleFlags(kBackgroundModeSlot), text3_.text()});
    }
    void clearPreviewBackgrounds() override { ++backgroundClears; }

    std::vector<Seen> refreshes;
    int backgroundClears = 0;

  private:
    // References to the fixture's own state and link box, which must outlive this host.
    const GeneratorState& state_;
    const QLineEdit& text3_;
};

// Builds the controls as the handlers expect to find them at the start, then attaches the
// handlers. Tests drive the controls directly and look at the state and the host's snapshots.
class InputHandlersPart : public ::testing::Test {
  protected:
    InputHandlersPart() {
        // These boxes are children of the owner, which deletes them. The controls that are plain
        // members are declared after the owner and so go before it.
        for (QCheckBox*& box : check1) {
            box = new QCheckBox(&owner);
        }
        for (std::size_t i = 0; i < option1.size(); ++i) {
            option1[i] = new QRadioButton(&owner);
            // Hidden explicitly, because showing the owner would otherwise show the buttons with
            // it.
            option1[i]->setVisible(false);
            // The group's ids start at 1 while the array starts at 0: option1[0] has id 1 and
            // option1[1] has id 2.
            group.addButton(option1[i], static_cast<int>(i) + 1);
        }
        {
            const QSignalBlocker quiet(&combo1);
            combo1.addItems({u"無し"_s, u"1"_s, u"2"_s, u"3"_s});
            // Filling an empty combo box selects its first entry. Going back to -1 leaves nothing
            // chosen, so whichever entry a test picks first is a change.
            combo1.setCurrentIndex(-1);
        }
        text3.setText(u"URLの入力場所"_s);
        text3.setEnabled(false);
        label7.setVisible(false);
        // isVisible() is true only if the parent is shown too, so without this the visibility
        // checks on the label and the option buttons could not pass.
        owner.show();
        // Once every control exists: the part wires them as it starts.
        handlers.emplace(state, host,
                         window::InputHandlers::Controls{text1, text3, check1, check2, combo1,
                                                         check3, option1, group, label7});
    }

    QWidget owner;
    QLineEdit text1{&owner};
    QLineEdit text3{&owner};
    std::array<QCheckBox*, 4> check1{};
    QCheckBox check2{&owner};
    QComboBox combo1{&owner};
    QCheckBox check3{&owner};
    std::array<QRadioButton*, 2> option1{};
    QButtonGroup group;
    window::ClickableLabel label7{&owner};
    GeneratorState state;
    // Declared after the state and Text3 because it is built from references to them.
    FakeInputHost host{state, text3};
    // Optional so that it can be built at the end of the constructor body, after the loops have
    // created the boxes and buttons it is given.
    std::optional<window::InputHandlers> handlers;
};

// The text has 7 UTF-16 units but 3 characters: a letter, a thumb with its skin tone, and a kana
// with a combining mark. Each takes one position, counted from 1, and the whole text causes one
// refresh.
TEST_F(InputHandlersPart, TheInputIsStoredOneCharacterAsTheUserSeesItAPosition) {
    text1.setText(u"a👍🏽か\u3099"_s);
    EXPECT_EQ(state.TextLength, 3);
    EXPECT_EQ(state.CharTable(kCharRow, 1), u"a");
    EXPECT_EQ(state.CharTable(kCharRow, 2), u"👍🏽");
    EXPECT_EQ(state.CharTable(kCharRow, 3), u"か\u3099");
    EXPECT_EQ(host.refreshes.size(), 1U);
    text1.clear();
    EXPECT_EQ(state.TextLength, 0);
    EXPECT_EQ(host.refreshes.size(), 2U);
}

TEST_F(InputHandlersPart, EachDecorationSwitchesItsOwnSlot) {
    const int slots[] = {kBoldSlot, kItalicSlot, kUnderlineSlot, kStrikeSlot};
    for (std::size_t i = 0; i < check1.size(); ++i) {
        check1[i]->setChecked(true);
        // Looks at all four slots with one box on, so a box wired to another's slot, or to two
        // slots, is caught.
        for (std::size_t j = 0; j < check1.size(); ++j) {
            EXPECT_EQ(state.StyleFlags(slots[j]), j == i ? 1 : 0) << i << " on, slot " << j;
        }
        check1[i]->setChecked(false);
        EXPECT_EQ(state.StyleFlags(slots[i]), 0) << i;
    }
    EXPECT_EQ(host.refreshes.size(), 8U); // one for each change
}

// The first entry, 無し, means no size tag: its text is still stored in SizeText, and only the flag
// tells that no tag is wanted.
TEST_F(InputHandlersPart, TheSizeListChoosesTheSizeTag) {
    combo1.setCurrentIndex(3);
    EXPECT_EQ(state.SizeText, u"3");
    EXPECT_EQ(state.StyleFlags(kSizeSlot), 1);
    combo1.setCurrentIndex(0);
    EXPECT_EQ(state.SizeText, u"無し");
    EXPECT_EQ(state.StyleFlags(kSizeSlot), 0);
    EXPECT_EQ(host.refreshes.size(), 2U);
}

TEST_F(InputHandlersPart, TheLinkSwitchOpensTheLinkBoxEmptyAndRefreshesThroughIt) {
    text1.setText(u"AB"_s);
    // Puts the caret at the start, so its move to the end, 2, shows when the link is switched off.
    text1.setCursorPosition(0);
    host.refreshes.clear();

    // Text3 starts with its hint text, so emptying it is a real change and its Change runs. The
    // flag has to be set before that, or the one refresh would see the link off.
    check2.setChecked(true);
    EXPECT_EQ(state.StyleFlags(kLinkSlot), 1);
    EXPECT_TRUE(text3.isEnabled());
    EXPECT_TRUE(text3.text().isEmpty());
    // The only refresh is the Change of Text3, nested, seeing the link on.
    EXPECT_EQ(host.refreshes, (std::vector<FakeInputHost::Seen>{{1, 0, 0, QString()}}));

    text3.setText(u"https://example.org/"_s);
    host.refreshes.clear();
    check2.setChecked(false);
    EXPECT_EQ(state.StyleFlags(kLinkSlot), 0);
    EXPECT_FALSE(text3.isEnabled());
    // The hint put back is longer than the one the fixture starts with: it ends in です.
    EXPECT_EQ(text3.text(), u"URLの入力場所です"_s);
    EXPECT_EQ(host.refreshes.size(), 2U); // Text3's Change, then the switch's own
    EXPECT_EQ(text1.cursorPosition(), 2);
}

TEST_F(InputHandlersPart, TheBackgroundSwitchStartsOnABlackFixedBackground) {
    // Leaves a red of 12 hex, which is 18, in both the hex text and the colour table, so the test
    // can tell a reset from values that were zero all along.
    state.PickedHex(kRed) = u"12";
    state.ColorTable(kRed, kBackgroundRole) = 18; // a colour picked before
    check3.setChecked(true);

    EXPECT_EQ(state.StyleFlags(kBackgroundSlot), 1);
    EXPECT_EQ(state.StyleFlags(kBackgroundModeSlot), kFixedBackground);
    for (int c = kRed; c <= kBlue; ++c) {
        EXPECT_EQ(state.ColorTable(c, kBackgroundRole), 0) << c;
        EXPECT_EQ(state.PickedHex(c), u"00") << c;
    }
    EXPECT_TRUE(label7.isVisible());
    EXPECT_TRUE(label7.isEnabled());
    EXPECT_EQ(label7.text(), u"背景色"_s);
    EXPECT_EQ(label7.palette().color(QPalette::Active, QPalette::Window), QColor(0, 0, 0));
    EXPECT_EQ(label7.palette().color(QPalette::Active, QPalette::WindowText),
              QColor(255, 255, 255));
    EXPECT_TRUE(option1[0]->isChecked());
    EXPECT_TRUE(option1[0]->isVisible());
    EXPECT_TRUE(option1[1]->isVisible());
    // 通常背景's Click, nested, then the switch's own refresh.
    const FakeInputHost::Seen fixed{0, 1, kFixedBackground, u"URLの入力場所"_s};
    // Both snapshots already have the background and its mode on, so the flags are set before the
    // nested Click can refresh.
    EXPECT_EQ(host.refreshes, (std::vector<FakeInputHost::Seen>{fixed, fixed}));
    EXPECT_EQ(host.backgroundClears, 0);
}

TEST_F(InputHandlersPart, TheModeButtonsChooseFixedOrInverse) {
    check3.setChecked(true);
    // Checking the second button unchecks the first through the group, and both changes reach the
    // handlers.
    option1[1]->setChecked(true);
    EXPECT_EQ(state.StyleFlags(kBackgroundModeSlot), kInverseBackground);
    EXPECT_FALSE(label7.isEnabled()); // no colour to choose for the inverse
    EXPECT_EQ(host.refreshes.back().mode, kInverseBackground);
    option1[0]->setChecked(true);
    EXPECT_EQ(state.StyleFlags(kBackgroundModeSlot), kFixedBackground);
    EXPECT_TRUE(label7.isEnabled());
}

// Tab reaches only the chosen button: StrongFocus takes Tab and click, ClickFocus only the click.
// The policies must swap whenever the mode does.
TEST_F(InputHandlersPart, TheTabStopFollowsTheChosenMode) {
    check3.setChecked(true);
    EXPECT_EQ(option1[0]->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(option1[1]->focusPolicy(), Qt::ClickFocus);
    option1[1]->setChecked(true);
    EXPECT_EQ(option1[0]->focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(option1[1]->focusPolicy(), Qt::StrongFocus);
}

TEST_F(InputHandlersPart, SwitchingTheBackgroundOffClearsItEverywhere) {
    check3.setChecked(true);
    // Picks the inverse mode first, so switching off has to clear a mode other than the one that
    // switching on sets.
    option1[1]->setChecked(true);
    host.refreshes.clear();
    check3.setChecked(false);

    EXPECT_EQ(state.StyleFlags(kBackgroundSlot), 0);
    EXPECT_EQ(state.StyleFlags(kBackgroundModeSlot), 0);
    for (int c = kRed; c <= kBlue; ++c) {
        // Off leaves the hex texts empty, unlike the 00 of a black background, so the two states
        // can be told apart.
        EXPECT_TRUE(state.PickedHex(c).empty()) << c;
    }
    EXPECT_EQ(host.backgroundClears, 1);
    EXPECT_FALSE(label7.isVisible());
    // While a QButtonGroup is exclusive, which is its default, unchecking its checked button has
    // no effect. Leaving both unchecked therefore takes more than setChecked(false).
    EXPECT_FALSE(option1[0]->isChecked());
    EXPECT_FALSE(option1[1]->isChecked());
    EXPECT_FALSE(option1[0]->isVisible());
    EXPECT_FALSE(option1[1]->isVisible());
    // Clearing the mode buttons runs no Click: one refresh, with everything off.
    EXPECT_EQ(host.refreshes, (std::vector<FakeInputHost::Seen>{{0, 0, 0, u"URLの入力場所"_s}}));
}

} // namespace
} // namespace honomitsu::testing
