// The edit commands on their own: the input box, a fake clipboard and a fake
// host standing for the output box and the refresh, no window.
#include "fakes/fake_clipboard.h"
#include "fakes/fake_message_boxes.h"
#include "generator/generator_state.h"
#include "window/edit_commands.h"

#include <QApplication>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace honomitsu::testing {
namespace {

using namespace Qt::StringLiterals;

/// The output box as a text, and a count of the refreshes asked for.
class FakeEditHost final : public window::EditCommandsHost {
  public:
    // A marker that Text1's ABC could not produce, so a clipboard holding it shows that the
    // command took its markup from text2() and did not build it from the input.
    QString output = u"<markup>"_s;
    int refreshes = 0;
    // Parent of the fixture's Text1 as well as the owner for message boxes. Text1 is a plain
    // member and not on the heap, so it must be destroyed before this widget, which would
    // otherwise delete it as its child.
    QWidget owner;

    [[nodiscard]] QString text2() const override { return output; }
    void emptyText2() override { output.clear(); }
    void refresh() override { ++refreshes; }
    [[nodiscard]] QWidget* dialogOwner() override { return &owner; }
};

// Wires EditCommands to fakes only. Nothing listens to Text1 here, so TextLength and the refresh
// count change only when a command sets them itself.
class EditCommandsPart : public ::testing::Test {
  protected:
    // setText() leaves an empty undo history, so ABC is the text that undo must come back to. The
    // caret stands at 1, neither end, so a command that moves it to 3 shows.
    EditCommandsPart() {
        text1.setMaxLength(255);
        text1.setText(u"ABC"_s);
        text1.setCursorPosition(1);
        // Set by hand because no Change handler is connected to Text1 in this fixture.
        state.TextLength = 3;
    }

    // Wants exactly one refresh, so a command that refreshed once per emptied box would fail here.
    void expectEmptied() const {
        EXPECT_TRUE(text1.text().isEmpty());
        EXPECT_TRUE(host.output.isEmpty());
        EXPECT_EQ(state.TextLength, 0);
        EXPECT_EQ(host.refreshes, 1);
        EXPECT_TRUE(boxes.shown.empty());
    }

    // The order of these members matters: the host comes before Text1, its child, and everything
    // the commands are built from comes before the commands. Destruction runs the other way round.
    FakeEditHost host;
    QLineEdit text1{&host.owner};
    FakeClipboard clipboard;
    FakeMessageBoxes boxes;
    GeneratorState state;
    window::EditCommands commands{state, host, text1, {clipboard, boxes}};
};

TEST_F(EditCommandsPart, CutTakesTheMarkupAndEmptiesBothBoxesUndoably) {
    clipboard.content = u"earlier"_s;
    commands.Cut_Click();
    EXPECT_EQ(clipboard.content, u"<markup>"_s);
    expectEmptied();
    // Works only if the command empties the box as an edit. setText() with an empty string would
    // drop the undo history, and the input could not come back.
    text1.undo(); // Ctrl+Z brings the input back
    EXPECT_EQ(text1.text(), u"ABC"_s);
}

TEST_F(EditCommandsPart, CutWithBreakAppendsTheMarkupToWhatTheClipboardHeld) {
    clipboard.content = u"earlier"_s;
    commands.CutWithBreak_Click();
    EXPECT_EQ(clipboard.content, u"earlier<br><markup>"_s);
    // The earlier text is kept alone, without the break or the markup that were joined to it for
    // the clipboard.
    EXPECT_EQ(state.ScratchText, u"earlier");
    expectEmptied();
}

TEST_F(EditCommandsPart, CopyLeavesTheInputAndPutsTheCaretAtItsEnd) {
    // Selects AB and leaves the caret at 2, so both the move to 3 and the dropped selection are
    // visible afterwards.
    text1.setSelection(0, 2);
    commands.Copy_Click();
    EXPECT_EQ(clipboard.content, u"<markup>"_s);
    EXPECT_EQ(text1.text(), u"ABC"_s);
    EXPECT_EQ(text1.cursorPosition(), 3);
    EXPECT_FALSE(text1.hasSelectedText());
    EXPECT_EQ(host.output, u"<markup>"_s);
    EXPECT_EQ(host.refreshes, 0);
}

TEST_F(EditCommandsPart, EraseEmptiesBothBoxesUndoably) {
    commands.Erase_Click();
    expectEmptied();
    EXPECT_TRUE(clipboard.calls.empty());
    text1.undo();
    EXPECT_EQ(text1.text(), u"ABC"_s);
}

// One text to paste and what must come of it. The input is measured in UTF-16 units and textLength
// in characters, so the two can differ.
struct PasteCase {
    const char* what;
    QString pasted;
    QString input;  // what Text1 then holds
    int textLength; // characters as the user sees them
};

class EditCommandsPartPaste : public EditCommandsPart,
                              public ::testing::WithParamInterface<PasteCase> {};

TEST_P(EditCommandsPartPaste, TheInputTakesTheClipboardCutToTheLimit) {
    const PasteCase& c = GetParam();
    clipboard.content = c.pasted;
    commands.Paste_Click();
    EXPECT_EQ(text1.text(), c.input);
    EXPECT_EQ(state.TextLength, c.textLength);
    // The caret counts UTF-16 units. For Clusters it stands at 7 (1 + 4 + 2) while TextLength is
    // 3.
    EXPECT_EQ(text1.cursorPosition(), c.input.size());
    EXPECT_TRUE(boxes.shown.empty());
    text1.undo(); // one Ctrl+Z gives the typed text back
    EXPECT_EQ(text1.text(), u"ABC"_s);
}

// In PairAtTheLimit the text has 254 + 2 = 256 units. A plain cut at 255 would fall between the
// two surrogates, so the whole emoji goes and 254 units stay.
INSTANTIATE_TEST_SUITE_P(
    Texts, EditCommandsPartPaste,
    ::testing::Values(PasteCase{"Plain", u"xyz"_s, u"xyz"_s, 3},
                      PasteCase{"Clusters", u"a👍🏽か\u3099"_s, u"a👍🏽か\u3099"_s, 3},
                      PasteCase{"Long", QString(300, u'x'), QString(255, u'x'), 255},
                      // The cut keeps no half of an emoji at the limit.
                      PasteCase{"PairAtTheLimit", QString(254, u'x') + u"😀"_s, QString(254, u'x'),
                                254}),
    [](const ::testing::TestParamInfo<PasteCase>& info) { return std::string(info.param.what); });

TEST_F(EditCommandsPart, PastingTheSameTextChangesNothingButTheCaret) {
    clipboard.content = u"ABC"_s;
    state.TextLength = 7; // whatever it held, the paste counts again
    commands.Paste_Click();
    EXPECT_EQ(text1.text(), u"ABC"_s);
    EXPECT_EQ(state.TextLength, 3);
    EXPECT_EQ(text1.cursorPosition(), 3);
    // The history was empty after the fixture's setText(), so an undo step here could only come
    // from the paste rewriting the same text.
    EXPECT_FALSE(text1.isUndoAvailable());
}

using Command = void (window::EditCommands::*)();

// A command and the way the clipboard refuses it: every call when onlySetTextFails is false, only
// the setting of text when it is true.
struct RefusalCase {
    const char* what;
    Command command;
    bool onlySetTextFails;
};

class EditCommandsPartRefused : public EditCommandsPart,
                                public ::testing::WithParamInterface<RefusalCase> {};

// Runs each command against a refusing clipboard. The command has to learn of the refusal before
// it touches the boxes, since input, output, TextLength and refresh count must all be as they
// were.
TEST_P(EditCommandsPartRefused, StopsTheCommandWithAMessageAndLosesNothing) {
    const RefusalCase& c = GetParam();
    clipboard.content = u"earlier"_s;
    (c.onlySetTextFails ? clipboard.failingSetText : clipboard.failing) = true;
    (commands.*c.command)();
    // An assertion and not an expectation, because the next lines index shown[0].
    ASSERT_EQ(boxes.shown.size(), 1U);
    EXPECT_EQ(boxes.shown[0].text, u"クリップボードを使えませんでした。"_s);
    EXPECT_EQ(boxes.shown[0].icon, platform::MessageIcon::Error);
    EXPECT_EQ(text1.text(), u"ABC"_s);
    EXPECT_EQ(host.output, u"<markup>"_s);
    EXPECT_EQ(state.TextLength, 3);
    EXPECT_EQ(host.refreshes, 0);
}

// The cuts appear twice because they can be refused at an early step or only when the new text is
// set. Paste sets no text on the clipboard, so it has one case.
INSTANTIATE_TEST_SUITE_P(
    Commands, EditCommandsPartRefused,
    ::testing::Values(RefusalCase{"Cut", &window::EditCommands::Cut_Click, false},
                      RefusalCase{"CutSetText", &window::EditCommands::Cut_Click, true},
                      RefusalCase{"CutWithBreak", &window::EditCommands::CutWithBreak_Click, false},
                      RefusalCase{"CutWithBreakSetText", &window::EditCommands::CutWithBreak_Click,
                                  true},
                      RefusalCase{"Copy", &window::EditCommands::Copy_Click, false},
                      RefusalCase{"Paste", &window::EditCommands::Paste_Click, false}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.what); });

} // namespace
} // namespace honomitsu::testing
