// The start, end and background colour commands: the dialog they open, the
// hex digits of the choice, the swatch and the markup that follow it.
#include "form1_fixture.h"
#include "platform/qt_keystrokes.h"

#include <array>

namespace honomitsu::testing {
namespace {

using namespace Qt::StringLiterals;

enum class Command { Start, End, Background };

// What differs between the commands: the colour the dialog opens on, the column of the colour
// table that is filled, and the object name of the swatch.
struct CommandInfo {
    int preset;
    int role;
    const char16_t* swatch;
};

CommandInfo infoOf(Command command) {
    switch (command) {
    case Command::Start:
        return {255, kStartRole, u"Label4"};
    case Command::End:
        // 16711680 is 255 * 65536, pure blue.
        return {16711680, kEndRole, u"Label5"};
    case Command::Background:
        break;
    }
    // Outside the switch, so that the function returns a value on every path.
    return {0, kBackgroundRole, u"Label7"};
}

// Used for printing as well as for the test names, so it may give only letters and digits.
std::string nameOf(Command command) {
    switch (command) {
    case Command::Start:
        return "Start";
    case Command::End:
        return "End";
    case Command::Background:
        break;
    }
    return "Background";
}

void PrintTo(Command command, std::ostream* out) {
    *out << nameOf(command);
}

/// The markup of "AB": its first character in the start colour, its last in
/// the end colour, wrapped in the fixed background when that is on.
QString markupOfAB(const QString& start, const QString& end, const QString& background = {}) {
    // Both colours go into a single arg call, which fills %1 and %2 in one pass.
    const QString body =
        u"<font color=\"#%1\">A</font><font color=\"#%2\">B</font>"_s.arg(start, end);
    // An empty text means no background. Black is "000000", which is not empty, so it does get its
    // span.
    return background.isEmpty()
               ? body
               : u"<span style=\"background:#%1\">%2</span>"_s.arg(background, body);
}

class ColourChoice : public Form1Test {
  protected:
    void SetUp() override {
        // The base fixture is set up before anything is changed on top of it.
        Form1Test::SetUp();
        // The real keystroke service, so a swatch click really goes through
        // the window's shortcut handling.
        platform.keystrokes.deliver = [this](const QString& keys) { return keystrokes.send(keys); };
    }

    void switchFixedBackgroundOn() { click(check(u"Check3"_s)); }

    /// Runs a command the way the user reaches it: the menu item, or the
    /// swatch for the background, which has no menu item.
    void run(Command command) {
        switch (command) {
        case Command::Start:
            action(u"開始色"_s)->trigger();
            break;
        case Command::End:
            action(u"終了色"_s)->trigger();
            break;
        case Command::Background:
            click(label(u"Label7"_s));
            break;
        }
    }

    /// Everything a colour choice can change, to compare before and after.
    struct Snapshot {
        // Three channels for each of the three roles, one role after the other.
        std::array<int, 9> colours;
        std::array<int, 6> hexDigits;
        std::array<std::u16string, 3> pickedHex;
        std::array<QString, 3> captions;
        // Two entries per swatch, its background and then its text colour.
        std::array<QColor, 6> swatchColours;
        QString output;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot snapshot() const {
        // Value-initialised, so no member holds a stray value when two snapshots are compared.
        Snapshot s{};
        for (int role = 1; role <= 3; ++role) {
            for (int channel = 1; channel <= 3; ++channel) {
                // Roles and channels count from 1: role 2 with channel 3 lands at index (2 - 1) *
                // 3 + 3 - 1 = 5.
                s.colours[static_cast<std::size_t>((role - 1) * 3 + channel - 1)] =
                    state().ColorTable(channel, role);
            }
        }
        for (int k = 1; k <= 6; ++k) {
            s.hexDigits[static_cast<std::size_t>(k - 1)] = state().HexDigits(k);
        }
        for (int c = 1; c <= 3; ++c) {
            s.pickedHex[static_cast<std::size_t>(c - 1)] = state().PickedHex(c);
        }
        std::size_t i = 0;
        for (const char16_t* name : {u"Label4", u"Label5", u"Label7"}) {
            const QLabel* swatch = label(QString::fromUtf16(name));
            s.captions[i] = swatch->text();
            // The second swatch, with i = 1, fills entries 2 and 3.
            s.swatchColours[2 * i] = BackgroundOf(swatch);
            s.swatchColours[2 * i + 1] = TextColourOf(swatch);
            ++i;
        }
        s.output = text2()->text();
        return s;
    }

    // The handler installed in SetUp sends through this member, so a swatch click reaches the real
    // shortcut handling while the fake still records the keys.
    platform::QtKeystrokes keystrokes;
};

// One dialog answer, written out in the forms it takes further on. They are literals and not
// computed here, so a mistake in the conversion cannot hide in the expectation as well.
struct Choice {
    int value;
    const char16_t* caption;
    std::array<int, 3> channels;   // red, green, blue
    std::array<int, 6> hexDigits;  // blue high .. red low
    std::array<int, 3> textColour; // the inverse
};

// In the third row, 10 + 255 * 65536 is red 10, green 0 and blue 255. The caption keeps the
// leading zero of 0A, the digits run from the blue end as 15, 15, 0, 0, 0, 10, and the inverse is
// 245, 255, 0. The last row has three different channels, so mixing up any two of them would show.
const Choice kChoices[] = {
    {5649426, u"123456", {18, 52, 86}, {5, 6, 3, 4, 1, 2}, {237, 203, 169}},
    {255, u"FF0000", {255, 0, 0}, {0, 0, 0, 0, 15, 15}, {0, 255, 255}},
    {10 + 255 * 65536, u"0A00FF", {10, 0, 255}, {15, 15, 0, 0, 0, 10}, {245, 255, 0}},
    {0, u"000000", {0, 0, 0}, {0, 0, 0, 0, 0, 0}, {255, 255, 255}},
    {16777215, u"FFFFFF", {255, 255, 255}, {15, 15, 15, 15, 15, 15}, {0, 0, 0}},
    {0xC0FFEE, u"EEFFC0", {238, 255, 192}, {12, 0, 15, 15, 14, 14}, {17, 0, 63}},
};

void PrintTo(const Choice& c, std::ostream* out) {
    *out << c.value;
}

class ColourCommands : public ColourChoice,
                       public ::testing::WithParamInterface<std::tuple<Command, Choice>> {};

TEST_P(ColourCommands, StoreTheChoiceRepaintTheSwatchAndRefresh) {
    const auto& [command, choice] = GetParam();
    const CommandInfo info = infoOf(command);
    // The background swatch is hidden until the fixed background is switched on, and a hidden
    // swatch could not be clicked.
    if (command == Command::Background) {
        switchFixedBackgroundOn();
    }
    // Two characters are the shortest text that shows both ends: A takes the start colour and B
    // the end colour.
    type(u"AB"_s);
    // Leaves a selection away from the end, so the last two checks can tell that the command
    // itself moved the caret.
    text1()->setSelection(0, 1);
    platform.commonDialog.Flags = 7; // whatever an earlier use left
    platform.commonDialog.colourAnswers = {choice.value};

    run(command);

    ASSERT_EQ(platform.commonDialog.colourOpenings.size(), 1U);
    // The 7 from above must have been replaced before the dialog opened.
    EXPECT_EQ(platform.commonDialog.colourOpenings[0].flags, 1);
    EXPECT_EQ(platform.commonDialog.colourOpenings[0].color, info.preset);
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(state().HexDigits(k), choice.hexDigits[static_cast<std::size_t>(k - 1)]) << k;
    }
    const QString caption = QString::fromUtf16(choice.caption);
    for (int c = 1; c <= 3; ++c) {
        EXPECT_EQ(state().ColorTable(c, info.role),
                  choice.channels[static_cast<std::size_t>(c - 1)]);
        // The caption holds two digits per channel: for "123456" and channel 2, mid(2, 2) gives
        // "34", the green part.
        EXPECT_EQ(QString::fromStdU16String(state().PickedHex(c)), caption.mid(2 * (c - 1), 2));
    }
    const QLabel* swatch = label(QString::fromUtf16(info.swatch));
    EXPECT_EQ(swatch->text(), caption);
    EXPECT_EQ(BackgroundOf(swatch),
              QColor(choice.channels[0], choice.channels[1], choice.channels[2]));
    EXPECT_EQ(TextColourOf(swatch),
              QColor(choice.textColour[0], choice.textColour[1], choice.textColour[2]));
    // Only the chosen colour may change. The other ones keep their presets, red FF0000 for the
    // start and blue 0000FF for the end.
    switch (command) {
    case Command::Start:
        EXPECT_EQ(text2()->text(), markupOfAB(caption, u"0000FF"_s));
        break;
    case Command::End:
        EXPECT_EQ(text2()->text(), markupOfAB(u"FF0000"_s, caption));
        break;
    case Command::Background:
        EXPECT_EQ(text2()->text(), markupOfAB(u"FF0000"_s, u"0000FF"_s, caption));
        break;
    }
    // Two is the length of "AB", so the caret stands at the end.
    EXPECT_EQ(text1()->cursorPosition(), 2);
    EXPECT_FALSE(text1()->hasSelectedText());
}

INSTANTIATE_TEST_SUITE_P(
    EveryCommand, ColourCommands,
    ::testing::Combine(::testing::Values(Command::Start, Command::End, Command::Background),
                       ::testing::ValuesIn(kChoices)),
    [](const auto& info) {
        // The captions all differ, so each of the eighteen tests gets its own name, such as
        // "Start123456".
        return nameOf(std::get<0>(info.param)) +
               QString::fromUtf16(std::get<1>(info.param).caption).toStdString();
    });

class EachColourCommand : public ColourChoice, public ::testing::WithParamInterface<Command> {
  protected:
    // Adds the fixed background for the one command that needs it, after the common setup has run.
    void SetUp() override {
        ColourChoice::SetUp();
        if (GetParam() == Command::Background) {
            switchFixedBackgroundOn();
        }
    }
};

TEST_P(EachColourCommand, CancelChangesNothingButTheCaret) {
    type(u"AB"_s);
    // A first choice is accepted so that the cancel has something other than presets to spoil.
    platform.commonDialog.colourAnswers = {5649426};
    run(GetParam());
    const Snapshot chosen = snapshot();
    // Makes sure the choice arrived; otherwise the comparison below would only show that two
    // untouched states are equal.
    ASSERT_EQ(label(QString::fromUtf16(infoOf(GetParam()).swatch))->text(), u"123456"_s);
    // Selects everything, so that the caret checks at the end depend on what the cancelled command
    // does.
    text1()->setSelection(0, 2);

    platform.commonDialog.colourAnswers = {std::nullopt};
    run(GetParam());

    EXPECT_EQ(snapshot(), chosen);
    EXPECT_EQ(text1()->cursorPosition(), 2);
    EXPECT_FALSE(text1()->hasSelectedText());
}

TEST_P(EachColourCommand, TheDialogOpensOnThePresetNotOnTheLastChoice) {
    // The two answers differ from each other and from every preset. If the dialog opened on the
    // last choice, the second opening would show 5649426 and fail the loop below.
    platform.commonDialog.colourAnswers = {5649426, 0x00FF00};
    run(GetParam());
    run(GetParam());
    // Without this count the loop would also pass when no dialog had opened.
    ASSERT_EQ(platform.commonDialog.colourOpenings.size(), 2U);
    for (const auto& opened : platform.commonDialog.colourOpenings) {
        EXPECT_EQ(opened.flags, 1);
        EXPECT_EQ(opened.color, infoOf(GetParam()).preset);
    }
}

TEST_P(EachColourCommand, WorksOnAnEmptyInputAndTheOutputStaysEmpty) {
    platform.commonDialog.colourAnswers = {5649426};
    run(GetParam());
    const QLabel* swatch = label(QString::fromUtf16(infoOf(GetParam()).swatch));
    EXPECT_EQ(swatch->text(), u"123456"_s);
    EXPECT_EQ(BackgroundOf(swatch), QColor(18, 52, 86));
    EXPECT_EQ(state().ColorTable(kRed, infoOf(GetParam()).role), 18);
    // The choice is stored and the swatch painted even though there is nothing to make markup
    // from.
    EXPECT_TRUE(text2()->text().isEmpty());
    EXPECT_FALSE(text2()->isEnabled());
    // The stored colour is the one the next text gets.
    type(u"AB"_s);
    // "AB" shows the start, the end and, when switched on, the background colour, so the same
    // search works for all three commands.
    EXPECT_TRUE(text2()->text().contains(u"123456"_s));
}

INSTANTIATE_TEST_SUITE_P(Each, EachColourCommand,
                         ::testing::Values(Command::Start, Command::End, Command::Background),
                         [](const auto& info) { return nameOf(info.param); });

TEST_F(ColourChoice, BlackChosenAsBackgroundBecomesTheBackgroundText) {
    switchFixedBackgroundOn();
    type(u"AB"_s);
    // Before a choice the caption reads 背景色 and black is used too.
    EXPECT_EQ(text2()->text(), markupOfAB(u"FF0000"_s, u"0000FF"_s, u"000000"_s));
    // Black is the value 0. It must count as a choice: the caption changes to 000000, while the
    // markup stays the same because black was already in use.
    platform.commonDialog.colourAnswers = {0};
    click(label(u"Label7"_s));
    EXPECT_EQ(label(u"Label7"_s)->text(), u"000000"_s);
    EXPECT_EQ(text2()->text(), markupOfAB(u"FF0000"_s, u"0000FF"_s, u"000000"_s));
}

TEST_F(ColourChoice, TheBackgroundSwatchIsInertInInverseModeAndHiddenWhenOff) {
    EXPECT_FALSE(label(u"Label7"_s)->isVisible());
    switchFixedBackgroundOn();
    // The second option selects the inverse mode, in which the swatch stays visible but is
    // disabled.
    click(option1(2));
    ASSERT_TRUE(label(u"Label7"_s)->isVisible());
    ASSERT_FALSE(label(u"Label7"_s)->isEnabled());
    type(u"AB"_s);
    const Snapshot before = snapshot();
    // An answer is waiting, so if the dialog did open, the colour would change and the snapshots
    // would differ.
    platform.commonDialog.colourAnswers = {5649426};
    click(label(u"Label7"_s));
    EXPECT_TRUE(platform.commonDialog.colourOpenings.empty());
    EXPECT_EQ(snapshot(), before);

    // Back to the fixed background. The answer queued above has not been used, so this click
    // receives it and the dialog opens for the first time.
    click(option1(1));
    click(label(u"Label7"_s));
    EXPECT_EQ(platform.commonDialog.colourOpenings.size(), 1U);
    EXPECT_EQ(label(u"Label7"_s)->text(), u"123456"_s);
}

// A swatch, the menu action with the same effect and the keystrokes that link the two.
struct SwatchCase {
    const char16_t* swatch;
    const char16_t* action;
    const char16_t* keys;
};

void PrintTo(const SwatchCase& c, std::ostream* out) {
    *out << QString::fromUtf16(c.swatch).toStdString();
}

class SwatchClicks : public ColourChoice, public ::testing::WithParamInterface<SwatchCase> {};

// Two windows, one reached by the swatch and one by the menu, must end alike.
TEST_P(SwatchClicks, HaveExactlyTheMenuCommandsEffect) {
    const SwatchCase& c = GetParam();
    type(u"ABC"_s);
    text1()->setCursorPosition(0); // Ctrl+K reaching the box would delete to the end
    platform.commonDialog.colourAnswers = {5649426};
    click(label(QString::fromUtf16(c.swatch)));
    EXPECT_EQ(platform.keystrokes.sent, std::vector<QString>{QString::fromUtf16(c.keys)});
    // Includes the output text, so the whole visible result of the swatch can be set against the
    // menu's.
    const Snapshot bySwatch = snapshot();
    const auto openedBySwatch = platform.commonDialog.colourOpenings;
    EXPECT_EQ(text1()->text(), u"ABC"_s);
    EXPECT_EQ(text1()->cursorPosition(), 3);

    // The second window gets its own fakes, so the two sets of recorded dialogs stay apart. They
    // are declared before the window and therefore outlive it.
    FakePlatform menuPlatform;
    window::Form1 byMenu(menuPlatform.services);
    byMenu.load();
    // The same text as in the first window, since the output depends on the input as well as on
    // the colours.
    QTest::keyClicks(byMenu.findChild<QLineEdit*>(u"Text1"_s), u"ABC"_s);
    menuPlatform.commonDialog.colourAnswers = {5649426};
    byMenu.findChild<QAction*>(QString::fromUtf16(c.action))->trigger();

    // Both lists need their one entry before index 0 is compared.
    ASSERT_EQ(openedBySwatch.size(), 1U);
    ASSERT_EQ(menuPlatform.commonDialog.colourOpenings.size(), 1U);
    EXPECT_EQ(openedBySwatch[0].flags, menuPlatform.commonDialog.colourOpenings[0].flags);
    EXPECT_EQ(openedBySwatch[0].color, menuPlatform.commonDialog.colourOpenings[0].color);
    EXPECT_EQ(bySwatch.output, byMenu.findChild<window::OutputBox*>(u"Text2"_s)->text());
    const QLabel* swatch = byMenu.findChild<QLabel*>(QString::fromUtf16(c.swatch));
    EXPECT_EQ(label(QString::fromUtf16(c.swatch))->text(), swatch->text());
    EXPECT_EQ(BackgroundOf(label(QString::fromUtf16(c.swatch))), BackgroundOf(swatch));
    EXPECT_EQ(TextColourOf(label(QString::fromUtf16(c.swatch))), TextColourOf(swatch));
    // The whole table is compared, so a command that also touched another role's colours would be
    // noticed.
    for (int role = 1; role <= 3; ++role) {
        for (int channel = 1; channel <= 3; ++channel) {
            EXPECT_EQ(state().ColorTable(channel, role), byMenu.state().ColorTable(channel, role));
        }
    }
}

// Label7 is missing because the background has no menu item to compare with.
INSTANTIATE_TEST_SUITE_P(BothSwatches, SwatchClicks,
                         ::testing::Values(SwatchCase{u"Label4", u"開始色", u"^(k)"},
                                           SwatchCase{u"Label5", u"終了色", u"^(e)"}),
                         [](const auto& info) {
                             return QString::fromUtf16(info.param.swatch).toStdString();
                         });

TEST_F(ColourChoice, ASwatchClickInAnInactiveWindowRunsNothing) {
    type(u"ABC"_s);
    text1()->setCursorPosition(0);
    // The real keystroke service sends nothing without an active window, so the click on the
    // swatch comes to nothing.
    QApplication::setActiveWindow(nullptr);
    // Waits unused; it is there so that a dialog opened by mistake would have an answer and the
    // checks would still be reached.
    platform.commonDialog.colourAnswers = {5649426};
    click(label(u"Label4"_s));
    EXPECT_TRUE(platform.commonDialog.colourOpenings.empty());
    EXPECT_EQ(text1()->text(), u"ABC"_s); // no Ctrl+K delivered to the box either
}

} // namespace
} // namespace honomitsu::testing
