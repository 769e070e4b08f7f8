// The document commands inside the real Form1, on fake platform services:
// the menu items and shortcuts reach them, and they see the real Text1 and
// Text2.
#include "build_version.h"
#include "generator/generator_state.h"
#include "qt_printers.h"
#include "window/form1_fixture.h"

#include <cerrno>

namespace honomitsu::testing {
namespace {

using DocumentInForm1 = Form1Test;

// Presses a shortcut where the user would: in the focused input box.
void Press(QWidget* target, Qt::Key key) {
    // The key event is delivered synchronously, so the whole command has run when this returns.
    // Scripted answers must therefore be queued before the press, and results can be checked right
    // after it.
    QTest::keyClick(target, key, Qt::ControlModifier);
}

// DocHead stops after the GENERATOR line and DocBodyOpen starts with </head>, which leaves the
// place between them for the title line. That line stays empty until a save has asked for a title.
TEST_F(DocumentInForm1, StartUpBuildsTheFixedDocumentTexts) {
    EXPECT_EQ(
        state().DocHead,
        u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n<html>\r\n"
        u"<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">"
        u"\r\n<meta name=\"GENERATOR\" content=\"HONO Mitsu " +
            BuildVersionText16() + u"\">\r\n");
    EXPECT_EQ(state().DocBodyOpen, u"</head>\r\n<body>\r\n");
    EXPECT_EQ(state().DocTail, u"\r\n</body>\r\n</html>");
    EXPECT_TRUE(state().TitleLine.empty());
}

TEST_F(DocumentInForm1, CtrlNAndCtrlSSaveTheOutputOfText2) {
    type(QStringLiteral("ABC"));
    // Selects AB and so leaves the caret before C. Finding it at 3 with no selection afterwards
    // proves that the command moved it.
    text1()->setSelection(0, 2);
    platform.textPrompt.answers.push_back(QStringLiteral("題"));
    platform.commonDialog.saveAnswers.emplace_back(QStringLiteral("/home/user/page.html"));
    Press(text1(), Qt::Key_N);

    EXPECT_EQ(text1()->cursorPosition(), 3);
    EXPECT_FALSE(text1()->hasSelectedText());
    // Comparing Latin-1 bytes with a Shift_JIS file works because the markup for ABC is ASCII,
    // which both encode alike.
    const QByteArray body = text2()->text().toLatin1();
    // With an empty body the endsWith check below would also accept a page that lost its output.
    ASSERT_FALSE(body.isEmpty());
    const QByteArray& saved = platform.fileOutput.files[QStringLiteral("/home/user/page.html")];
    EXPECT_TRUE(saved.contains("\r\n<title>\x91\xE8</title>\r\n")) << "題 in Shift_JIS";
    EXPECT_TRUE(saved.endsWith("<body>\r\n" + body + "\r\n</body>\r\n</html>"));

    type(QStringLiteral("D"));
    // Away from the end again, so that position 4, after ABCD, can only come from the save
    // command.
    text1()->setCursorPosition(0);
    Press(text1(), Qt::Key_S);
    EXPECT_EQ(text1()->cursorPosition(), 4);
    // Still one prompt and one dialog but two writes: Ctrl+S reused the title and file name given
    // to Ctrl+N.
    EXPECT_EQ(platform.textPrompt.asked.size(), 1U);
    EXPECT_EQ(platform.commonDialog.saveOpenings.size(), 1U);
    EXPECT_EQ(platform.fileOutput.writes.size(), 2U);
    EXPECT_TRUE(platform.fileOutput.files[QStringLiteral("/home/user/page.html")].contains(
        text2()->text().toLatin1() + "\r\n</body>"));
}

TEST_F(DocumentInForm1, AFailedSaveIsShownAndTheWindowGoesOn) {
    type(QStringLiteral("A"));
    platform.fileOutput.failure =
        platform::SaveResult::Failed(platform::SaveProblem::System, ENOSPC);
    // No title is queued, which the fake prompt treats as Cancel. The save still goes on with an
    // empty title and reaches the failing write.
    platform.commonDialog.saveAnswers.emplace_back(QStringLiteral("/full/page.html"));
    Press(text1(), Qt::Key_N);
    ASSERT_EQ(platform.messageBoxes.shown.size(), 1U);
    // The reason in the words the process gives for ENOSPC now: English, or
    // Japanese once a real dialog has installed Qt's translations.
    EXPECT_EQ(platform.messageBoxes.shown[0].text,
              QStringLiteral("ファイルを保存できませんでした:\n/full/page.html\n") +
                  qt_error_string(ENOSPC));
    EXPECT_EQ(platform.messageBoxes.shown[0].icon, platform::MessageIcon::Error);
    // The second character must still arrive after the error, giving a TextLength of 2.
    type(QStringLiteral("B"));
    EXPECT_EQ(state().TextLength, 2);
}

TEST_F(DocumentInForm1, CtrlPPreviewsWhatText2Shows) {
    type(QStringLiteral("AB"));
    Press(text1(), Qt::Key_P);
    ASSERT_EQ(platform.browsers.created.size(), 1U);
    // The preview passes the generated markup itself in the address, not the name of a saved file.
    EXPECT_EQ(platform.browsers.created[0]->addresses,
              std::vector<QString>{QStringLiteral("about:") + text2()->text()});
    EXPECT_EQ(text1()->text(), QStringLiteral("AB"));
}

// Thirty emoji are thirty positions, sixty UTF-16 units: still previewed.
TEST_F(DocumentInForm1, PreviewCountsPositionsAsTheUserSeesThem) {
    for (int i = 0; i < 30; ++i) {
        typeCharacter(text1(), QStringLiteral("😀"));
    }
    ASSERT_EQ(state().TextLength, 30);
    Press(text1(), Qt::Key_P);
    EXPECT_EQ(platform.browsers.created.size(), 1U);
    EXPECT_TRUE(platform.messageBoxes.shown.empty());

    // The thirty-first position is one too many: the browser count stays at 1 and a message
    // appears instead.
    typeCharacter(text1(), QStringLiteral("😀"));
    Press(text1(), Qt::Key_P);
    EXPECT_EQ(platform.browsers.created.size(), 1U);
    ASSERT_EQ(platform.messageBoxes.shown.size(), 1U);
    EXPECT_EQ(platform.messageBoxes.shown[0].text, QStringLiteral("プレビューできません！"));
}

// Ctrl+H is also the backspace control character, which a text box may take as an erase. The
// unchanged ABC shows that the key reached the help command instead.
TEST_F(DocumentInForm1, CtrlHInText1OpensHelpAndErasesNothing) {
    platform.programFolder.files.insert(QStringLiteral("/opt/honomitsu/readme.html"));
    type(QStringLiteral("ABC"));
    Press(text1(), Qt::Key_H);
    EXPECT_EQ(text1()->text(), QStringLiteral("ABC"));
    ASSERT_EQ(platform.browsers.created.size(), 1U);
    EXPECT_EQ(platform.browsers.created[0]->addresses,
              std::vector<QString>{QStringLiteral("/opt/honomitsu/readme.html")});
}

TEST_F(DocumentInForm1, VersionShowsTheVersionAndPutsTheCaretAtTheEnd) {
    type(QStringLiteral("ABCDE"));
    // Selects BC with the caret at 3, so the final position 5 without a selection must be the
    // command's doing.
    text1()->setSelection(1, 2);
    action(QStringLiteral("バージョン"))->trigger();
    ASSERT_EQ(platform.messageBoxes.shown.size(), 1U);
    EXPECT_EQ(platform.messageBoxes.shown[0].text,
              QStringLiteral("ホノミツ バージョン ") +
                  QString::fromStdU16String(BuildVersionText16()));
    EXPECT_EQ(platform.messageBoxes.shown[0].icon, platform::MessageIcon::Information);
    EXPECT_EQ(text1()->cursorPosition(), 5);
    EXPECT_FALSE(text1()->hasSelectedText());
}

} // namespace
} // namespace honomitsu::testing
