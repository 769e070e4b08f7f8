// The edit commands on the clipboard: what each leaves on the clipboard, in
// the input and output boxes and the preview strip, and where the focus and
// caret stand; and what a refusing clipboard leaves.
#include "form1_fixture.h"

#include <QSignalSpy>

namespace honomitsu::testing {
namespace {

using namespace Qt::StringLiterals;

// Three letters run from red to blue, one colour each. The middle one is half way: 255 / 2 is
// 127.5, which appears as 80 hex (128) in both red and blue.
const QString kAbcMarkup =
    u"<font color=\"#FF0000\">A</font><font color=\"#800080\">B</font><font color=\"#0000FF\">C</font>"_s;
const QString kXyzMarkup =
    u"<font color=\"#FF0000\">X</font><font color=\"#800080\">Y</font><font color=\"#0000FF\">Z</font>"_s;

// Runs the commands through the real form's actions, so the Change of Text1, the generator and the
// preview strip all take part. The clipboard and message boxes are the platform's fakes.
class EditCommands : public Form1Test {
  protected:
    // Finds the action by its object name, which is the Japanese caption, and triggers it without
    // a mouse or key, so the focus moves only if the command moves it.
    void run(const QString& item) { action(item)->trigger(); }

    /// Types ABC and puts the focus elsewhere, so a command that moves it shows.
    void typeAbcAndLeave() {
        type(u"ABC"_s);
        // Makes sure there was markup to lose or copy before the command runs. Without it, an
        // output that was empty from the start could pass for one the command emptied.
        ASSERT_EQ(text2()->text(), kAbcMarkup);
        combo1()->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), combo1());
    }

    // The state after a cut or a delete. The focus must be on Text1, which after typeAbcAndLeave()
    // means the command moved it there from Combo1.
    void expectEmptied() {
        EXPECT_TRUE(text1()->text().isEmpty());
        EXPECT_TRUE(text2()->text().isEmpty());
        EXPECT_FALSE(text2()->isEnabled());
        EXPECT_EQ(state().TextLength, 0);
        EXPECT_EQ(QApplication::focusWidget(), text1());
        // The preview cells are numbered from 1, as in their object names Label6_1 to Label6_30.
        for (int k = 1; k <= 30; ++k) {
            EXPECT_TRUE(cell(k)->text().isEmpty()) << k;
        }
    }

    // The state with ABC still in place, or brought back by undo. Focus and caret are left out
    // because the callers differ on them: a copy moves the caret, and a refused command is not
    // checked for it.
    void expectAbcKept() {
        EXPECT_EQ(text1()->text(), u"ABC"_s);
        EXPECT_EQ(text2()->text(), kAbcMarkup);
        EXPECT_TRUE(text2()->isEnabled());
        EXPECT_EQ(state().TextLength, 3);
        EXPECT_EQ(cell(2)->text(), u"B"_s);
    }

    FakeClipboard& clipboard() { return platform.clipboard; }
};

TEST_F(EditCommands, CutPutsTheMarkupOnTheClipboardAndEmptiesBothBoxes) {
    typeAbcAndLeave();
    clipboard().content = u"earlier"_s;
    run(u"切り取り"_s);
    EXPECT_EQ(clipboard().content, kAbcMarkup);
    // The exact list of calls also shows that a plain cut never reads the old text.
    EXPECT_EQ(clipboard().calls, (std::vector<QString>{u"clear"_s, u"setMarkup"_s}));
    expectEmptied();
}

TEST_F(EditCommands, CutWithBreakAppendsToWhatTheClipboardHeld) {
    typeAbcAndLeave();
    clipboard().content = u"earlier"_s;
    run(u"改行切取"_s);
    EXPECT_EQ(clipboard().content, u"earlier<br>"_s + kAbcMarkup);
    EXPECT_EQ(state().ScratchText, u"earlier");
    // The reading has to come before the clearing, or the earlier text would be gone before it
    // could be joined.
    EXPECT_EQ(clipboard().calls, (std::vector<QString>{u"text"_s, u"clear"_s, u"setMarkup"_s}));
    expectEmptied();
}

// Text that starts with U+FEFF or U+FFFE is the user's text, not a
// byte-order mark: it comes back unit for unit.
TEST_F(EditCommands, CutWithBreakKeepsEarlierTextThatLooksLikeAByteOrderMark) {
    // QString::fromUtf16 would drop a leading U+FEFF as a mark and swap the bytes of what follows
    // U+FFFE, so the held text needs a conversion that looks for no mark. The second pass can type
    // ABC again because the first cut emptied the input.
    for (const QString& earlier : {u"\uFEFFearlier"_s, u"\uFFFEearlier"_s}) {
        typeAbcAndLeave();
        clipboard().content = earlier;
        run(u"改行切取"_s);
        EXPECT_EQ(clipboard().content, earlier + u"<br>"_s + kAbcMarkup);
    }
}

TEST_F(EditCommands, CutWithBreakOnAnEmptyClipboardStartsWithTheBreak) {
    typeAbcAndLeave();
    run(u"改行切取"_s);
    // The break is put in even when nothing stands before it, so the result does not begin with
    // the markup itself.
    EXPECT_EQ(clipboard().content, u"<br>"_s + kAbcMarkup);
}

TEST_F(EditCommands, TwoCutsWithBreakGatherAndEndInABreak) {
    typeAbcAndLeave();
    run(u"改行切取"_s);
    // The input is already empty here, so this cut adds a break and no markup.
    run(u"改行切取"_s);
    EXPECT_EQ(clipboard().content, u"<br>"_s + kAbcMarkup + u"<br>"_s);
    type(u"XYZ"_s);
    run(u"改行切取"_s);
    // Two breaks stand before XYZ: one left by the cut of the empty input and one put in by this
    // cut.
    EXPECT_EQ(clipboard().content, u"<br>"_s + kAbcMarkup + u"<br><br>"_s + kXyzMarkup);
}

TEST_F(EditCommands, CopyLeavesEverythingButTheCaret) {
    typeAbcAndLeave();
    text1()->setSelection(0, 2);
    clipboard().content = u"earlier"_s;
    run(u"コピー"_s);
    EXPECT_EQ(clipboard().content, kAbcMarkup);
    EXPECT_EQ(clipboard().calls, (std::vector<QString>{u"clear"_s, u"setMarkup"_s}));
    expectAbcKept();
    // Unlike the cuts and the delete, a copy does not take the focus to Text1.
    EXPECT_EQ(QApplication::focusWidget(), combo1());
    EXPECT_EQ(text1()->cursorPosition(), 3);
    EXPECT_FALSE(text1()->hasSelectedText());
}

// With no output there is still a clearing: the earlier text goes and nothing takes its place.
TEST_F(EditCommands, CopyOfAnEmptyOutputEmptiesTheClipboard) {
    clipboard().content = u"earlier"_s;
    run(u"コピー"_s);
    EXPECT_TRUE(clipboard().content.isEmpty());
    EXPECT_EQ(clipboard().text(), QString());
}

TEST_F(EditCommands, PasteReplacesTheWholeInputAndRegenerates) {
    typeAbcAndLeave();
    type(u"DEF"_s);
    // The input is ABCDEF with CD selected. A paste into the selection would give ABXYZEF, so the
    // plain XYZ below shows that the whole input is replaced.
    text1()->setSelection(2, 2);
    clipboard().content = u"XYZ"_s;
    run(u"貼り付け"_s);
    EXPECT_EQ(text1()->text(), u"XYZ"_s);
    EXPECT_EQ(text2()->text(), kXyzMarkup);
    EXPECT_EQ(state().TextLength, 3);
    EXPECT_EQ(cell(1)->text(), u"X"_s);
    EXPECT_EQ(text1()->cursorPosition(), 3);
    EXPECT_FALSE(text1()->hasSelectedText());
    EXPECT_EQ(clipboard().content, u"XYZ"_s);
    // Paste reads through textForInput and not through text, the call that a cut with break uses.
    EXPECT_EQ(clipboard().calls, std::vector<QString>{u"textForInput"_s});
}

TEST_F(EditCommands, PasteKeepsFocusWhereItWas) {
    typeAbcAndLeave();
    clipboard().content = u"XYZ"_s;
    run(u"貼り付け"_s);
    EXPECT_EQ(QApplication::focusWidget(), combo1());
}

TEST_F(EditCommands, PasteOfTheSameTextChangesNothingVisible) {
    typeAbcAndLeave();
    // Puts the caret away from the end, so its move to 3 shows even though the text stays the
    // same.
    text1()->setCursorPosition(1);
    clipboard().content = u"ABC"_s;
    run(u"貼り付け"_s);
    expectAbcKept();
    EXPECT_EQ(text1()->cursorPosition(), 3);
}

// An empty clipboard counts as an empty text, not as nothing to do. expectEmptied() does not fit
// here, as it wants the focus on Text1 and a paste leaves the focus alone.
TEST_F(EditCommands, PasteWithAnEmptyClipboardEmptiesInputAndOutput) {
    typeAbcAndLeave();
    run(u"貼り付け"_s);
    EXPECT_TRUE(text1()->text().isEmpty());
    EXPECT_TRUE(text2()->text().isEmpty());
    EXPECT_FALSE(text2()->isEnabled());
    EXPECT_EQ(state().TextLength, 0);
}

// A paste near the limit of 255 UTF-16 units. What is kept is limited in units, while positions
// counts characters, each of which gets a colour of its own.
struct LongPaste {
    const char* name;
    QString pasted;
    QString kept;
    int positions;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name. Without it a
// failure would show the struct as raw bytes.
void PrintTo(const LongPaste& c, std::ostream* out) {
    *out << c.name;
}

class LongPastes : public EditCommands, public ::testing::WithParamInterface<LongPaste> {};

TEST_P(LongPastes, KeepTheFirst255UnitsWithoutPartingAPair) {
    const LongPaste& c = GetParam();
    clipboard().content = c.pasted;
    run(u"貼り付け"_s);
    EXPECT_EQ(text1()->text(), c.kept);
    EXPECT_EQ(state().TextLength, c.positions);
    // With no option on, each position yields one opening font tag, so the tags count the
    // characters the generator saw.
    EXPECT_EQ(text2()->text().count(u"<font color="_s), c.positions);
    EXPECT_EQ(text1()->cursorPosition(), c.kept.size());
}

// One character but two UTF-16 units, a surrogate pair.
const QString kEmoji = u"😀"_s;

// PairAcrossTheLimit would have its emoji at units 255 and 256, so the emoji is dropped and 254
// letters stay. PairJustInside has it at 254 and 255: all 255 units are kept, which makes 253 + 1
// = 254 positions.
INSTANTIATE_TEST_SUITE_P(
    Cases, LongPastes,
    ::testing::Values(LongPaste{"ThreeHundredLetters", QString(300, u'a'), QString(255, u'a'), 255},
                      LongPaste{"Exactly255", QString(255, u'b'), QString(255, u'b'), 255},
                      LongPaste{"PairAcrossTheLimit", QString(254, u'a') + kEmoji + u"z"_s,
                                QString(254, u'a'), 254},
                      LongPaste{"PairJustInside", QString(253, u'a') + kEmoji + u"zz"_s,
                                QString(253, u'a') + kEmoji, 254},
                      LongPaste{"EmojiAndKanaAreOnePositionEach", kEmoji + u"あ"_s,
                                kEmoji + u"あ"_s, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// A pasted text with line breaks becomes the input's one line: a trailing
// break dropped, each other one a space, as the box shows it. The input then
// holds what the markup is made from, and the markup is that of the joined
// text pasted as it is.
struct LineBreakPaste {
    const char* name;
    QString pasted;
    QString line;
};

void PrintTo(const LineBreakPaste& c, std::ostream* out) {
    *out << c.name;
}

class LineBreakPastes : public EditCommands,
                        public ::testing::WithParamInterface<LineBreakPaste> {};

// Pastes the expected line first to learn its markup, then the text with its breaks, and compares
// the two results.
TEST_P(LineBreakPastes, GiveTheInputOneLine) {
    const LineBreakPaste& c = GetParam();
    clipboard().content = c.line;
    run(u"貼り付け"_s);
    const QString joinedMarkup = text2()->text();
    // Empties the input between the pastes. Otherwise the second paste could find the same text
    // already there and change nothing, and the comparison would prove nothing.
    run(u"削除"_s);

    clipboard().content = c.pasted;
    run(u"貼り付け"_s);
    EXPECT_EQ(text1()->text(), c.line);
    EXPECT_EQ(text2()->text(), joinedMarkup);
    EXPECT_FALSE(text2()->text().contains(u'\r') || text2()->text().contains(u'\n'));
    // Rebuilds the text from the character row, positions 1 to TextLength, to show that the
    // generator was given what the box shows and not the text with its breaks.
    QString generatorInput;
    for (int p = 1; p <= state().TextLength; ++p) {
        generatorInput += QString::fromStdU16String(state().CharTable(kCharRow, p));
    }
    EXPECT_EQ(generatorInput, text1()->text());
    EXPECT_EQ(text1()->cursorPosition(), c.line.size());
}

// 600 units with the breaks. Joined, they make 399: 200 letters and 199 spaces, the last break
// being dropped. Cutting the raw text to 255 first would leave only 85 letters.
const QString kCrLfLetters = u"A\r\n"_s.repeated(200);

// A CR LF pair counts as one break, so it gives one space and not two. Only the last break is
// dropped: in AB with two line feeds the first still becomes a space, and a lone break leaves an
// empty input.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineBreakPastes,
    ::testing::Values(LineBreakPaste{"TwoLinesLf", u"AB\nCD\n"_s, u"AB CD"_s},
                      LineBreakPaste{"TwoLinesCrLf", u"AB\r\nCD\r\n"_s, u"AB CD"_s},
                      LineBreakPaste{"TwoLinesCr", u"AB\rCD\r"_s, u"AB CD"_s},
                      LineBreakPaste{"EveryKindAndATrailingOne", u"A\nB\r\nC\rD\r\n"_s,
                                     u"A B C D"_s},
                      LineBreakPaste{"OnlyOneTrailingBreakDropped", u"AB\n\n"_s, u"AB "_s},
                      LineBreakPaste{"TabKept", u"A\tB\n"_s, u"A\tB"_s},
                      LineBreakPaste{"OnlyABreak", u"\r\n"_s, u""_s},
                      // Made one line before the cut, from more of the
                      // clipboard than the cut keeps.
                      LineBreakPaste{"LongerThanTheInputOnceJoined", kCrLfLetters,
                                     u"A "_s.repeated(128).left(255)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditCommands, DeleteEmptiesBothBoxesAndLeavesTheClipboard) {
    typeAbcAndLeave();
    clipboard().content = u"kept"_s;
    run(u"削除"_s);
    expectEmptied();
    EXPECT_EQ(clipboard().content, u"kept"_s);
    // Delete makes no clipboard call at all, not even a read.
    EXPECT_TRUE(clipboard().calls.empty());
}

// A command that changes the input is one edit of the input's own: one
// Ctrl+Z in the input gives back what it held, and the Change of Text1 runs
// once for the command and once for the undo.
struct Undone {
    const char* name;
    const char16_t* item;
    const char16_t* clipboardBefore;
};

void PrintTo(const Undone& c, std::ostream* out) {
    *out << c.name;
}

// Both tests below run for each command in the list, so each command is tried with an undo
// straight away and with typing in between.
class UndoAfterCommand : public EditCommands, public ::testing::WithParamInterface<Undone> {};

TEST_P(UndoAfterCommand, OneCtrlZBringsBackTheInput) {
    const Undone& c = GetParam();
    type(u"ABC"_s);
    clipboard().content = QString::fromUtf16(c.clipboardBefore);
    // Starts listening after ABC is typed, so only the command and the undo are counted. A command
    // that emptied the box and then filled it in two edits would give two signals.
    QSignalSpy changes(text1(), &QLineEdit::textChanged);
    run(QString::fromUtf16(c.item));
    ASSERT_NE(text1()->text(), u"ABC"_s);
    EXPECT_EQ(changes.count(), 1);
    const QString clipboardAfter = clipboard().content;

    QTest::keyClick(text1(), Qt::Key_Z, Qt::ControlModifier);
    // The markup, TextLength and preview must be back too, which takes the Change of Text1 that
    // the undo sets off.
    expectAbcKept();
    EXPECT_EQ(changes.count(), 2);
    // Undo belongs to the input alone: what a cut put on the clipboard stays there.
    EXPECT_EQ(clipboard().content, clipboardAfter);
    EXPECT_TRUE(platform.messageBoxes.shown.empty());
}

// Typing after the command starts a step of its own: the first Ctrl+Z takes
// back only the typing, the second the command.
TEST_P(UndoAfterCommand, TypingAfterwardsIsAStepOfItsOwn) {
    const Undone& c = GetParam();
    type(u"ABC"_s);
    clipboard().content = QString::fromUtf16(c.clipboardBefore);
    run(QString::fromUtf16(c.item));
    const QString afterCommand = text1()->text();
    // The new letters must land after what the command left, as in XYZQR after a paste, so the
    // caret has to stand at the end.
    type(u"QR"_s);
    ASSERT_EQ(text1()->text(), afterCommand + u"QR"_s);

    QTest::keyClick(text1(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text1()->text(), afterCommand);
    QTest::keyClick(text1(), Qt::Key_Z, Qt::ControlModifier);
    expectAbcKept();
}

// Each command here must turn ABC into something else, or the tests' first assertion fails.
// PasteOfNothing does so by emptying the input.
INSTANTIATE_TEST_SUITE_P(EveryCommandThatChangesTheInput, UndoAfterCommand,
                         ::testing::Values(Undone{"Paste", u"貼り付け", u"XYZ"},
                                           Undone{"PasteOfNothing", u"貼り付け", u""},
                                           Undone{"Cut", u"切り取り", u"earlier"},
                                           Undone{"CutWithBreak", u"改行切取", u"earlier"},
                                           Undone{"Delete", u"削除", u"earlier"}),
                         [](const auto& info) { return std::string(info.param.name); });

// An empty input does not make the cut a no-op: the earlier text is cleared, and the focus still
// ends on Text1.
TEST_F(EditCommands, CutOfAnEmptyInputStillEmptiesTheClipboard) {
    clipboard().content = u"earlier"_s;
    run(u"切り取り"_s);
    EXPECT_TRUE(clipboard().content.isEmpty());
    expectEmptied();
}

// A clipboard that another program holds: one message, and the command stops
// before it could lose the input or what the clipboard held.
struct Refusal {
    const char* name;
    const char16_t* item;
    bool onlySetText; // clearing and reading work, setting the text refuses
    // What the clipboard holds afterwards. It is empty where only setting the text refuses,
    // because the clearing before it has already worked.
    const char16_t* clipboardAfter;
};

void PrintTo(const Refusal& c, std::ostream* out) {
    *out << c.name;
}

class RefusingClipboard : public EditCommands, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusingClipboard, ReportsOnceAndKeepsTheInput) {
    const Refusal& c = GetParam();
    typeAbcAndLeave();
    clipboard().content = u"earlier"_s;
    // Exactly one of the two switches is on in each case: the clipboard refuses everything, or it
    // refuses only the setting of text.
    clipboard().failing = !c.onlySetText;
    clipboard().failingSetText = c.onlySetText;
    run(QString::fromUtf16(c.item));
    ASSERT_EQ(platform.messageBoxes.shown.size(), 1U);
    EXPECT_EQ(platform.messageBoxes.shown[0].text, u"クリップボードを使えませんでした。"_s);
    EXPECT_EQ(platform.messageBoxes.shown[0].icon, platform::MessageIcon::Error);
    expectAbcKept();
    EXPECT_EQ(clipboard().content, QString::fromUtf16(c.clipboardAfter));
}

// With everything refused the earlier text stays. In the SetTextOnly cases it is gone from the
// clipboard, but the input and output are still whole, so the user can run the command again.
INSTANTIATE_TEST_SUITE_P(EveryClipboardCommand, RefusingClipboard,
                         ::testing::Values(Refusal{"Cut", u"切り取り", false, u"earlier"},
                                           Refusal{"CutSetTextOnly", u"切り取り", true, u""},
                                           Refusal{"CutWithBreak", u"改行切取", false, u"earlier"},
                                           Refusal{"CutWithBreakSetTextOnly", u"改行切取", true,
                                                   u""},
                                           Refusal{"Copy", u"コピー", false, u"earlier"},
                                           Refusal{"CopySetTextOnly", u"コピー", true, u""},
                                           Refusal{"Paste", u"貼り付け", false, u"earlier"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Delete needs no clipboard, so a refusing one must neither stop it nor bring up the message.
TEST_F(EditCommands, DeleteWorksWhileTheClipboardRefuses) {
    typeAbcAndLeave();
    clipboard().failing = true;
    run(u"削除"_s);
    expectEmptied();
    EXPECT_TRUE(platform.messageBoxes.shown.empty());
}

// A refused cut must leave nothing behind that hinders the next: the second finds ABC still there
// and does the whole job.
TEST_F(EditCommands, TheCommandsWorkAgainOnceTheClipboardIsFree) {
    typeAbcAndLeave();
    clipboard().failing = true;
    run(u"切り取り"_s);
    clipboard().failing = false;
    run(u"切り取り"_s);
    EXPECT_EQ(clipboard().content, kAbcMarkup);
    expectEmptied();
}

} // namespace
} // namespace honomitsu::testing
