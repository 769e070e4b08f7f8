// The colour choice on its own: three swatches, a fake dialog and a fake
// host, no window.
#include "fakes/fake_common_dialog.h"
#include "fakes/fake_keystrokes.h"
#include "generator/generator_state.h"
#include "window/clickable_label.h"
#include "window/colour_choice.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace honomitsu::testing {
namespace {

using namespace Qt::StringLiterals;

/// Counts what the colour choice asks of the window.
class FakeColourHost final : public window::ColourChoiceHost {
  public:
    int caretMoves = 0;
    int refreshes = 0;
    QWidget owner;

    void moveText1CaretToEnd() override { ++caretMoves; }
    void refresh() override { ++refreshes; }
    [[nodiscard]] QWidget* dialogOwner() override { return &owner; }
};

// Reads the colour set in the palette rather than painted pixels, so the result does not depend on
// style or screen.
QColor backgroundOf(const QLabel& swatch) {
    return swatch.palette().color(QPalette::Active, QPalette::Window);
}
QColor textColourOf(const QLabel& swatch) {
    return swatch.palette().color(QPalette::Active, QPalette::WindowText);
}

class ColourChoicePart : public ::testing::Test {
  protected:
    ColourChoicePart() {
        for (window::ClickableLabel* swatch : {&start, &end, &background}) {
            swatch->setAutoFillBackground(true);
        }
        start.setCaption(u"開始色"_s);
        end.setCaption(u"終了色"_s);
        background.setCaption(u"背景色"_s);
        host.owner.show(); // a hidden swatch takes no click
    }

    // The order of these members matters. The swatches are children of host.owner and are
    // destroyed before it, so they leave their parent in time; the other way round, the parent
    // would try to delete members of this fixture. The choice comes last because it is built from
    // references to the members above it.
    FakeColourHost host;
    window::ClickableLabel start{&host.owner};
    window::ClickableLabel end{&host.owner};
    window::ClickableLabel background{&host.owner};
    FakeCommonDialog dialog;
    FakeKeystrokes keystrokes;
    GeneratorState state;
    window::ColourChoice choice{state, host, {start, end, background}, {dialog, keystrokes}};
};

enum class Command { Start, End, Background };

struct CommandCase {
    const char* what;
    Command command;
    int preset; // the colour the dialog opens on
    // Second index into ColorTable; the first picks red, green or blue.
    int role;
};

// The value carries red in its lowest byte, then green, then blue, while the caption is written
// red first: 0x563412 is red 12, green 34, blue 56 and shows as 123456.
struct ChoiceCase {
    const char* what;
    int value;
    QString caption;
    QColor colour;
};

class ColourCommand : public ColourChoicePart,
                      public ::testing::WithParamInterface<std::tuple<CommandCase, ChoiceCase>> {
  protected:
    void run(Command command) {
        switch (command) {
        case Command::Start:
            choice.StartColour_Click();
            return;
        case Command::End:
            choice.EndColour_Click();
            return;
        case Command::Background:
            // Goes through the swatch's own click, so it reaches the dialog only while the
            // background mode is fixed; the test sets that before it calls run.
            background.activate(); // the background has no menu item
            return;
        }
    }
    window::ClickableLabel& swatchOf(Command command) {
        return command == Command::Start ? start : command == Command::End ? end : background;
    }
};

TEST_P(ColourCommand, ShowsTheChoiceInItsSwatchAndRefreshes) {
    const auto& [command, picked] = GetParam();
    state.StyleFlags(kBackgroundSlot) = 1;
    state.StyleFlags(kBackgroundModeSlot) = kFixedBackground;
    // Queued before the command runs, because the fake dialog answers from this list as soon as it
    // is opened.
    dialog.colourAnswers.emplace_back(picked.value);
    run(command.command);

    // An assertion that stops the test, since the next lines index the first opening.
    ASSERT_EQ(dialog.colourOpenings.size(), 1U);
    EXPECT_EQ(dialog.colourOpenings[0].color, command.preset);
    EXPECT_EQ(dialog.colourOpenings[0].flags, 1); // opens with the colour selected
    // For the oversized 0x1C0FFEE this expects red EE, green FF and blue C0; the leading 1 lies
    // above the three bytes and must not reach any channel.
    EXPECT_EQ(state.ColorTable(kRed, command.role), picked.colour.red());
    EXPECT_EQ(state.ColorTable(kGreen, command.role), picked.colour.green());
    EXPECT_EQ(state.ColorTable(kBlue, command.role), picked.colour.blue());
    const window::ClickableLabel& swatch = swatchOf(command.command);
    EXPECT_EQ(swatch.text(), picked.caption);
    EXPECT_EQ(backgroundOf(swatch), picked.colour);
    // The caption takes the inverse of each channel: on 12 34 56 hex, which is 18, 52, 86, the
    // text is 237, 203, 169.
    EXPECT_EQ(textColourOf(swatch), QColor(255 - picked.colour.red(), 255 - picked.colour.green(),
                                           255 - picked.colour.blue()));
    EXPECT_EQ(host.caretMoves, 1);
    EXPECT_EQ(host.refreshes, 1);
}

// Three commands times four choices give twelve tests. The presets use the same byte order as the
// choices: 255 is red, 255 * 65536 is blue and 0 is black.
INSTANTIATE_TEST_SUITE_P(
    EveryCommand, ColourCommand,
    ::testing::Combine(
        ::testing::Values(CommandCase{"Start", Command::Start, 255, kStartRole},
                          CommandCase{"End", Command::End, 255 * 65536, kEndRole},
                          CommandCase{"Background", Command::Background, 0, kBackgroundRole}),
        ::testing::Values(ChoiceCase{"Mixed", 0x563412, u"123456"_s, QColor(0x12, 0x34, 0x56)},
                          ChoiceCase{"Black", 0, u"000000"_s, QColor(0, 0, 0)},
                          ChoiceCase{"White", 0xFFFFFF, u"FFFFFF"_s, QColor(255, 255, 255)},
                          // More than a colour value holds: every channel stays in 0..255.
                          ChoiceCase{"Oversized", 0x1C0FFEE, u"EEFFC0"_s, QColor(238, 255, 192)})),
    [](const auto& info) {
        // Joins both names, as in StartMixed, which keeps each test name unique and free of
        // characters gtest does not accept.
        return std::string(std::get<0>(info.param).what) + std::get<1>(info.param).what;
    });

TEST_F(ColourChoicePart, CancelKeepsTheEarlierChoice) {
    dialog.colourAnswers.emplace_back(0x00FF00);
    choice.StartColour_Click();
    ASSERT_EQ(start.text(), u"00FF00"_s);
    // An empty optional stands for the dialog being cancelled.
    dialog.colourAnswers.emplace_back(std::nullopt);
    choice.StartColour_Click();

    EXPECT_EQ(dialog.colourOpenings.size(), 2U);
    EXPECT_EQ(dialog.colourOpenings[1].color, 255); // opened on the preset, red
    // The table must still hold the green picked first, neither the red preset nor a cleared
    // entry.
    EXPECT_EQ(state.ColorTable(kGreen, kStartRole), 255);
    EXPECT_EQ(state.ColorTable(kRed, kStartRole), 0);
    EXPECT_EQ(start.text(), u"00FF00"_s);
    EXPECT_EQ(backgroundOf(start), QColor(0, 255, 0));
    EXPECT_EQ(host.refreshes, 1); // the cancelled command made nothing again
    // One move for the choice and one for the cancel: the caret goes to the end of the text
    // whatever the dialog returns, while the refresh depends on a colour being picked.
    EXPECT_EQ(host.caretMoves, 2);
}

TEST_F(ColourChoicePart, TheBackgroundSwatchOpensNothingUnlessTheBackgroundIsFixed) {
    // Covers no mode chosen and the inverse mode; neither uses a picked colour.
    for (const int mode : {0, kInverseBackground}) {
        state.StyleFlags(kBackgroundModeSlot) = mode;
        choice.Label7_Click();
    }
    EXPECT_TRUE(dialog.colourOpenings.empty());
    EXPECT_EQ(host.refreshes, 0);
    EXPECT_EQ(host.caretMoves, 0);
    // Still the caption given in the fixture's constructor, so no hex value was written over it.
    EXPECT_EQ(background.text(), u"背景色"_s);
}

TEST_F(ColourChoicePart, StartAndEndSwatchesSendTheirMenuShortcuts) {
    // The shortcut runs the menu item in the window; here nobody answers it.
    start.activate();
    end.activate();
    // Compares the whole list, so order and number count too: one shortcut per click, start before
    // end.
    EXPECT_EQ(keystrokes.sent, (std::vector<QString>{u"^(k)"_s, u"^(e)"_s}));
    EXPECT_TRUE(dialog.colourOpenings.empty());
}

TEST_F(ColourChoicePart, TheHexDigitsOfTheChoiceAreKeptForTheMarkup) {
    dialog.colourAnswers.emplace_back(0xABCDEF); // red EF, green CD, blue AB
    choice.EndColour_Click();
    const int digits[] = {10, 11, 12, 13, 14, 15}; // BBGGRR, one digit each
    for (int k = 1; k <= 6; ++k) {
        // HexDigits counts from 1 and the array from 0. Digit 1 is the A of blue's AB, which is
        // 10, and digit 6 is the F of red's EF, which is 15.
        EXPECT_EQ(state.HexDigits(k), digits[k - 1]) << "digit " << k;
    }
    // The pairs come out in reverse of the digit order: red is digits 5 and 6, green 3 and 4, blue
    // 1 and 2.
    EXPECT_EQ(state.PickedHex(kRed), u"EF");
    EXPECT_EQ(state.PickedHex(kGreen), u"CD");
    EXPECT_EQ(state.PickedHex(kBlue), u"AB");
}

} // namespace
} // namespace honomitsu::testing
