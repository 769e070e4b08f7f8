// 新規保存 and 上書保存 with a fake window, a scripted prompt and save dialog,
// and the real file output on a temporary folder.
#include "document/save_commands.h"
#include "document_core/document_texts.h"
#include "fake_document_host.h"
#include "fakes/fake_common_dialog.h"
#include "fakes/fake_message_boxes.h"
#include "fakes/fake_text_prompt.h"
#include "file_failures.h"
#include "generator/generator_state.h"
#include "platform_files/qt_file_output.h"
#include "qt_printers.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

namespace honomitsu {
namespace {

using testing::FakeCommonDialog;
using testing::FakeDocumentHost;
using testing::FakeMessageBoxes;
using testing::FakeTextPrompt;
using testing::ReadFile;
using testing::WriteFile;

// Drives SaveCommands through its two click methods and compares the saved file byte for byte with
// Expected. A test queues the answers for prompt and dialog before the click, because the command
// runs to its end within the call; an empty queue acts as Cancel. dialog.FileName carries the
// known file from one save to the next and so decides whether Save_Click asks or writes at once.
// state keeps the last title and content, even when the dialog was cancelled.
const QString kFilter = QStringLiteral("HTMLファイル(*.htm)|*.htm|HTMLファイル(*.html)|*.html");

// The saved file for a title and an output, spelt out line by line.
QByteArray Expected(const QByteArray& title, const QByteArray& content) {
    // Both arguments must already be Shift_JIS bytes, since they are joined in unchanged. With
    // both empty the frame is 257 bytes long, and no line end follows the closing html tag.
    return "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n"
           "<html>\r\n<head>\r\n"
           "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">\r\n"
           "<meta name=\"GENERATOR\" content=\"HONO Mitsu 1.41\">\r\n"
           "<title>" +
           title + "</title>\r\n</head>\r\n<body>\r\n" + content + "\r\n</body>\r\n</html>";
}

// Notes where the caret of Text1 stood when the title prompt opened.
class CaretWatchingPrompt final : public platform::TextPrompt {
  public:
    CaretWatchingPrompt(FakeTextPrompt& prompt, const FakeDocumentHost& host)
        : prompt_(prompt), host_(host) {}
    QString ask(QWidget* owner, const QString& caption, const QString& message) override {
        // Noted before forwarding, so the entry tells where the caret was when the command asked,
        // not where it ended up.
        caretAtEndWhenAsked.push_back(host_.caretAtEnd());
        return prompt_.ask(owner, caption, message);
    }
    std::vector<bool> caretAtEndWhenAsked;

  private:
    FakeTextPrompt& prompt_;
    // Both references point at fixture members declared before the watcher, so they outlive it.
    const FakeDocumentHost& host_;
};

class SaveCommandsTest : public ::testing::Test {
  protected:
    SaveCommandsTest() {
        // Must come before BuildDocumentTexts, so that the version is in place when the texts are
        // built; Expected has 1.41 in its GENERATOR line.
        state.VersionText = u"1.41";
        BuildDocumentTexts(state);
        // Gives Text1 some text, without which the start and the end of the input would be the
        // same caret position.
        host.typeInput(QStringLiteral("ABC"));
        // Set directly, so it need not be markup for the ABC typed above.
        host.output = QStringLiteral("<font color=\"#FF0000\">A</font>");
    }
    QString at(const QString& name) const { return dir.filePath(name); }
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
    // One 新規保存 that the user answers with title and path.
    void saveAs(const QString& title, const QString& path) {
        // Title and path are queued together because one click uses up both.
        prompt.answers.push_back(title);
        dialog.saveAnswers.emplace_back(path);
        commands.SaveAs_Click();
    }

    QTemporaryDir dir;
    GeneratorState state;
    FakeDocumentHost host;
    FakeTextPrompt prompt;
    CaretWatchingPrompt watchingPrompt{prompt, host};
    FakeCommonDialog dialog;
    platform::QtFileOutput fileOutput;
    FakeMessageBoxes messages;
    // Stands after the window, the fakes and the file output because it is built from them. It
    // gets watchingPrompt, while the tests script and inspect the prompt behind it.
    SaveCommands commands{state, host, {watchingPrompt, dialog, fileOutput, messages}};
    // The same markup as host.output; being plain ASCII, it has the same bytes in Shift_JIS.
    const QByteArray redA = "<font color=\"#FF0000\">A</font>";
};

TEST_F(SaveCommandsTest, NewSaveAsksForTitleAndFileThenWritesTheDocument) {
    const QString path = at(QStringLiteral("page.html"));
    saveAs(QStringLiteral("テスト"), path);

    ASSERT_EQ(prompt.asked.size(), 1U);
    EXPECT_EQ(prompt.asked[0].caption, QStringLiteral("ホノミツ"));
    EXPECT_EQ(prompt.asked[0].message, QStringLiteral("ＨＰのタイトル名は？"));
    ASSERT_EQ(dialog.saveOpenings.size(), 1U);
    // The index counts from one, so 2 is the *.html entry of kFilter.
    EXPECT_EQ(dialog.saveOpenings[0].filterIndex, 2);
    EXPECT_EQ(dialog.saveOpenings[0].filter, kFilter);
    EXPECT_EQ(dialog.saveOpenings[0].flags, 4);
    // No file has been saved yet, so the dialog has no name to propose.
    EXPECT_EQ(dialog.saveOpenings[0].fileName, QString());

    // The three characters of the title become six bytes: 83 65, 83 58 and 83 67.
    EXPECT_EQ(ReadFile(path), Expected("\x83\x65\x83\x58\x83\x67", redA));
    EXPECT_EQ(dialog.FileName, path);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SaveCommandsTest, CancelledTitleSavesAnEmptyTitle) {
    host.output.clear();
    const QString path = at(QStringLiteral("empty.htm"));
    dialog.saveAnswers.emplace_back(path); // the prompt's script is empty: Cancel
    commands.SaveAs_Click();
    const QByteArray saved = ReadFile(path);
    // The absolute count guards the frame itself, apart from how Expected puts it together.
    EXPECT_EQ(saved.size(), 257);
    EXPECT_EQ(saved, Expected("", ""));
}

TEST_F(SaveCommandsTest, ReplacesALongerFileWhole) {
    const QString path = at(QStringLiteral("old.html"));
    // 35 bytes repeated 50 times make 1750, against 257 + 1 + 30 = 288 for the new document.
    WriteFile(path, QByteArray("an older and much longer document\r\n").repeated(50));
    saveAs(QStringLiteral("t"), path);
    EXPECT_EQ(ReadFile(path), Expected("t", redA));
    EXPECT_EQ(files(), QStringList{QStringLiteral("old.html")});
}

TEST_F(SaveCommandsTest, OverwriteBeforeAnySaveAsksLikeNewSave) {
    const QString path = at(QStringLiteral("first.html"));
    prompt.answers.push_back(QStringLiteral("初"));
    dialog.saveAnswers.emplace_back(path);
    commands.Save_Click();
    EXPECT_EQ(prompt.asked.size(), 1U);
    EXPECT_EQ(dialog.saveOpenings.size(), 1U);
    // The one character of the title is the two bytes 8F 89.
    EXPECT_EQ(ReadFile(path), Expected("\x8F\x89", redA));
    EXPECT_EQ(dialog.FileName, path);
}

TEST_F(SaveCommandsTest, OverwriteAfterAConfirmedSaveWritesAtOnceWithTheCurrentOutput) {
    const QString path = at(QStringLiteral("page.html"));
    saveAs(QStringLiteral("title"), path);
    host.output = QStringLiteral("<b>later</b>");
    commands.Save_Click();
    // Still one prompt and one dialog, both from saveAs; the second save took title and path from
    // what that one left behind.
    EXPECT_EQ(prompt.asked.size(), 1U);
    EXPECT_EQ(dialog.saveOpenings.size(), 1U);
    // The title is the remembered one, but the content is read from the window again.
    EXPECT_EQ(ReadFile(path), Expected("title", "<b>later</b>"));
    EXPECT_EQ(state.DocContent, u"<b>later</b>");
}

TEST_F(SaveCommandsTest, CancelledDialogWritesNothingButKeepsTheNewTitle) {
    const QString path = at(QStringLiteral("page.html"));
    saveAs(QStringLiteral("first"), path);
    const QByteArray firstSave = ReadFile(path);

    // The dialog opens on the known file; Cancel, or an empty name, writes nothing.
    for (const std::optional<QString>& answer :
         {std::optional<QString>(), std::optional(QString())}) {
        host.output = QStringLiteral("<i>changed</i>");
        prompt.answers.push_back(QStringLiteral("second"));
        dialog.saveAnswers.push_back(answer);
        commands.SaveAs_Click();
        // The openings pile up over the test, so the latest is at the back.
        EXPECT_EQ(dialog.saveOpenings.back().fileName, path);
        EXPECT_EQ(dialog.FileName, path);
        EXPECT_EQ(ReadFile(path), firstSave);
        EXPECT_EQ(files(), QStringList{QStringLiteral("page.html")});
        // The title prompt comes before the dialog, so title and content are already replaced when
        // the user cancels there.
        EXPECT_EQ(state.TitleLine, u"<title>second</title>\r\n");
        EXPECT_EQ(state.DocContent, u"<i>changed</i>");
    }
    EXPECT_TRUE(messages.shown.empty());

    // 上書保存 then writes the known file with the title of the last prompt.
    commands.Save_Click();
    EXPECT_EQ(ReadFile(path), Expected("second", "<i>changed</i>"));
    // One prompt from the first save and one from each of the two cancelled ones; Save_Click added
    // none.
    EXPECT_EQ(prompt.asked.size(), 3U);
}

TEST_F(SaveCommandsTest, CancelledFirstSaveLeavesNoKnownName) {
    prompt.answers.push_back(QStringLiteral("x"));
    commands.SaveAs_Click(); // the dialog's script is empty: Cancel
    // A title alone does not make a file known, which is why the next Save_Click has to ask.
    EXPECT_EQ(dialog.FileName, QString());
    EXPECT_TRUE(files().isEmpty());
    commands.Save_Click(); // still no file chosen: asks again
    EXPECT_EQ(prompt.asked.size(), 2U);
    EXPECT_EQ(dialog.saveOpenings.size(), 2U);
}

TEST_F(SaveCommandsTest, FilterEntryAndFlagsAreSetAgainAtEverySave) {
    saveAs(QStringLiteral("a"), at(QStringLiteral("a.html")));
    dialog.FilterIndex = 1; // as if the user had picked *.htm, or the colour dialog had run
    dialog.Filter.clear();
    dialog.Flags = 0;
    saveAs(QStringLiteral("b"), at(QStringLiteral("b.htm")));
    ASSERT_EQ(dialog.saveOpenings.size(), 2U);
    EXPECT_EQ(dialog.saveOpenings[1].filterIndex, 2);
    EXPECT_EQ(dialog.saveOpenings[1].filter, kFilter);
    EXPECT_EQ(dialog.saveOpenings[1].flags, 4);
    // Unlike the three settings above, the file name is carried over from the previous save and
    // not reset.
    EXPECT_EQ(dialog.saveOpenings[1].fileName, at(QStringLiteral("a.html")));
    EXPECT_EQ(dialog.FileName, at(QStringLiteral("b.htm")));
}

// MiniMessage, BBCode or Minecraft code is pasted as text: a UTF-8 text file
// of the output with a final line feed, not a Shift_JIS page around it.
TEST_F(SaveCommandsTest, AFormatThatIsNotHtmlSavesUtf8TextWithoutATitle) {
    state.Output.format = OutputFormat::MiniMessage;
    host.output = QStringLiteral("<#FF0000>あ<#0000FF>😀");
    const QString path = at(QStringLiteral("line.txt"));
    dialog.saveAnswers.emplace_back(path);
    commands.SaveAs_Click();

    EXPECT_TRUE(prompt.asked.empty());
    ASSERT_EQ(dialog.saveOpenings.size(), 1U);
    EXPECT_EQ(dialog.saveOpenings[0].filter, QStringLiteral("テキストファイル(*.txt)|*.txt"));
    EXPECT_EQ(dialog.saveOpenings[0].filterIndex, 1);
    EXPECT_EQ(dialog.saveOpenings[0].flags, 4);
    EXPECT_EQ(dialog.saveOpenings[0].fileName, QStringLiteral("ホノミツ.txt"));
    EXPECT_EQ(ReadFile(path), QByteArray("<#FF0000>\xE3\x81\x82<#0000FF>\xF0\x9F\x98\x80\n"));
    EXPECT_TRUE(messages.shown.empty());

    host.output.clear(); // an empty output is one empty line
    commands.Save_Click();
    EXPECT_EQ(ReadFile(path), QByteArray("\n"));
    EXPECT_EQ(dialog.saveOpenings.size(), 1U);
}

// 上書保存 writes the known file only when it was saved as the kind the
// format makes; otherwise it asks, offering the name with the kind's ending.
TEST_F(SaveCommandsTest, OverwriteReusesTheKnownNameOnlyForTheSameKind) {
    const QString page = at(QStringLiteral("page.html"));
    const QString text = at(QStringLiteral("page.txt"));
    saveAs(QStringLiteral("t"), page);
    const QByteArray document = ReadFile(page);

    state.Output.format = OutputFormat::Minecraft;
    host.output = QStringLiteral("&#FF0000A");
    dialog.saveAnswers.emplace_back(text);
    commands.Save_Click();
    ASSERT_EQ(dialog.saveOpenings.size(), 2U);
    EXPECT_EQ(dialog.saveOpenings[1].fileName, text);
    EXPECT_EQ(ReadFile(text), QByteArray("&#FF0000A\n"));
    EXPECT_EQ(ReadFile(page), document);

    host.output = QStringLiteral("&#00FF00B");
    commands.Save_Click(); // the same kind: at once
    EXPECT_EQ(dialog.saveOpenings.size(), 2U);
    EXPECT_EQ(ReadFile(text), QByteArray("&#00FF00B\n"));

    // Back to a page: asked again, title and all, on page.html; cancelled,
    // the text file stays the known one.
    state.Output.format = OutputFormat::Span;
    prompt.answers.push_back(QStringLiteral("u"));
    commands.Save_Click();
    ASSERT_EQ(dialog.saveOpenings.size(), 3U);
    EXPECT_EQ(dialog.saveOpenings[2].fileName, page);
    EXPECT_EQ(dialog.saveOpenings[2].filter, kFilter);
    EXPECT_EQ(prompt.asked.size(), 2U);
    EXPECT_EQ(dialog.FileName, text);
    EXPECT_EQ(ReadFile(page), document);

    state.Output.format = OutputFormat::BBCode;
    host.output = QStringLiteral("[b]C[/b]");
    commands.Save_Click();
    EXPECT_EQ(dialog.saveOpenings.size(), 3U);
    EXPECT_EQ(ReadFile(text), QByteArray("[b]C[/b]\n"));
}

TEST_F(SaveCommandsTest, BothCommandsPutTheCaretAtTheEndFirst) {
    commands.SaveAs_Click(); // prompt and dialog cancelled
    EXPECT_TRUE(host.caretAtEnd());

    // Typing anew takes the caret away from the end, so the next check cannot pass on what the
    // first command did.
    host.typeInput(QStringLiteral("DEF"));
    commands.Save_Click(); // no known file yet: the prompt again
    EXPECT_TRUE(host.caretAtEnd());
    // One entry for each of the two commands so far, both noted at the moment of asking.
    EXPECT_EQ(watchingPrompt.caretAtEndWhenAsked, (std::vector<bool>{true, true}));

    saveAs(QStringLiteral("t"), at(QStringLiteral("t.html")));
    // Moves the caret away once more for the path without a prompt, where only the final position
    // can be checked.
    host.typeInput(QStringLiteral("GHIJ"));
    commands.Save_Click(); // known file: no prompt
    EXPECT_TRUE(host.caretAtEnd());
}

} // namespace
} // namespace honomitsu
