// The preview, the help and the version message with a fake window, fake
// browsers and a fake program folder.
#include "document/viewer_commands.h"
#include "fake_document_host.h"
#include "fakes/fake_browser.h"
#include "fakes/fake_message_boxes.h"
#include "fakes/fake_program_folder.h"
#include "file_failures.h"
#include "generator/generator_state.h"
#include "platform/qt_program_folder.h"
#include "qt_printers.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

namespace honomitsu {
namespace {

using testing::FakeBrowserFactory;
using testing::FakeDocumentHost;
using testing::FakeMessageBoxes;
using testing::FakeProgramFolder;

// Notes where the caret of Text1 stood while each message box was open.
class CaretWatchingMessages final : public platform::MessageBoxes {
  public:
    // Keeps references only, so the boxes and the host must outlive this object.
    CaretWatchingMessages(FakeMessageBoxes& boxes, const FakeDocumentHost& host)
        : boxes_(boxes), host_(host) {}
    void show(QWidget* owner, const QString& text, platform::MessageIcon icon) override {
        // The caret is read before the call is passed on, so the note tells where it stood as the
        // box opened, not what the command did with it afterwards.
        caretAtEndWhileShown.push_back(host_.caretAtEnd());
        boxes_.show(owner, text, icon);
    }
    // One entry for each message, in the order in which the wrapped boxes received them.
    std::vector<bool> caretAtEndWhileShown;

  private:
    FakeMessageBoxes& boxes_;
    const FakeDocumentHost& host_;
};

// Sets up ViewerCommands with fakes for all it reaches outside itself. Messages pass through
// watchingMessages into messages, so the tests read them from messages.shown as usual and can also
// ask where the caret stood.
class ViewerCommandsTest : public ::testing::Test {
  protected:
    ViewerCommandsTest() { state.VersionText = u"1.41"; }
    // An input of length positions, and markup for it in Text2.
    void input(int length) {
        // No generator runs here, so the typed text, TextLength and the output are set by hand and
        // have to agree. The markup is the same single character for any length above 0; what
        // differs between 30 and 31 is therefore the length, not the output.
        host.typeInput(QString(length, u'あ'));
        state.TextLength = length;
        host.output = length == 0 ? QString() : QStringLiteral("<font color=\"#FF0000\">あ</font>");
    }
    void expectOnlyMessage(const QString& text) {
        // Stops this helper before shown[0] is read from an empty list; the calling test goes on.
        ASSERT_EQ(messages.shown.size(), 1U);
        EXPECT_EQ(messages.shown[0].text, text);
        EXPECT_EQ(messages.shown[0].icon, platform::MessageIcon::Error);
    }

    GeneratorState state;
    FakeDocumentHost host;
    FakeBrowserFactory browsers;
    FakeProgramFolder folder;
    FakeMessageBoxes messages;
    // Refers to messages and host, and commands in turn refers to this, so the order of these
    // declarations matters.
    CaretWatchingMessages watchingMessages{messages, host};
    ViewerCommands commands{state, host, {browsers, folder, watchingMessages}};
};

TEST_F(ViewerCommandsTest, PreviewOpensTheMarkupAsAnAboutAddress) {
    host.output = QStringLiteral("<font color=\"#FF0000\">A</font>");
    state.TextLength = 1;
    commands.Preview_Click();
    ASSERT_EQ(browsers.created.size(), 1U);
    // Comparing the whole list also shows that the browser was made visible exactly once.
    EXPECT_EQ(browsers.created[0]->visibility, std::vector<bool>{true});
    // The markup follows "about:" as it is, without percent-encoding of the quotes, the angle
    // brackets or the #.
    EXPECT_EQ(browsers.created[0]->addresses,
              std::vector<QString>{QStringLiteral("about:<font color=\"#FF0000\">A</font>")});
    EXPECT_NE(commands.BrowserObject(), nullptr);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ViewerCommandsTest, PreviewNeedsOutputAndAtMostThirtyPositions) {
    struct Case {
        int length;
        bool opens;
    };
    // 30 and 31 are the two sides of the upper limit. 0 has no output to show, and 1 is the
    // shortest input that opens.
    for (const Case c : {Case{30, true}, Case{31, false}, Case{0, false}, Case{1, true}}) {
        browsers.created.clear();
        messages.shown.clear();
        input(c.length);
        commands.Preview_Click();
        EXPECT_EQ(browsers.created.size(), c.opens ? 1U : 0U) << c.length << " positions";
        if (!c.opens) {
            expectOnlyMessage(QStringLiteral("プレビューできません！"));
        }
    }
}

TEST_F(ViewerCommandsTest, PreviewIsForTheHtmlFormatsAndSaysWhyNotForTheOthers) {
    // Takes the formats from the program's own table, so a format added there is tested here too.
    // Those not offered in the window are passed over.
    for (const FormatTraits& traits : kFormats) {
        if (!traits.window) {
            continue;
        }
        SCOPED_TRACE(std::string(traits.name));
        browsers.created.clear();
        messages.shown.clear();
        state.Output.format = traits.format;
        // Three positions are well within the limit of 30, so a refusal can only come from the
        // format.
        input(3);
        commands.Preview_Click();
        EXPECT_EQ(browsers.created.size(), traits.html ? 1U : 0U);
        if (traits.html) {
            EXPECT_TRUE(messages.shown.empty());
            continue;
        }
        ASSERT_EQ(messages.shown.size(), 1U);
        EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("HTML ではない")));
        EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("span タグ")));
    }
}

TEST_F(ViewerCommandsTest, EveryPreviewMakesANewBrowser) {
    input(3);
    commands.Preview_Click();
    const platform::Browser* first = commands.BrowserObject();
    commands.Preview_Click();
    ASSERT_EQ(browsers.created.size(), 2U);
    EXPECT_NE(commands.BrowserObject(), first);
    // One address in each record shows that the second preview didn't go to the first browser
    // again.
    for (const auto& record : browsers.created) {
        EXPECT_EQ(record->addresses.size(), 1U);
    }
}

TEST_F(ViewerCommandsTest, ABrowserThatCannotStartIsReported) {
    // Set before the click, since the browser is made and started within the command.
    browsers.failure = QStringLiteral("xdg-open が見つかりません");
    input(2);
    commands.Preview_Click();
    expectOnlyMessage(QStringLiteral("ブラウザを起動できませんでした:\nxdg-open が見つかりません"));
    messages.shown.clear();
    // Help must find its file here; otherwise it would report the missing file and never get as
    // far as a browser.
    folder.files.insert(QStringLiteral("/opt/honomitsu/readme.html"));
    commands.Help_Click();
    EXPECT_EQ(messages.shown.size(), 1U);
    // A browser that fails to start is recorded as well: one from the preview and one from the
    // help.
    EXPECT_EQ(browsers.created.size(), 2U);
}

TEST_F(ViewerCommandsTest, ALauncherThatFailsLaterIsReportedThen) {
    input(2);
    commands.Preview_Click();
    ASSERT_TRUE(messages.shown.empty()) << "the command does not wait for the launcher";
    ASSERT_EQ(browsers.created.size(), 1U);
    // Checked before the call below, as there would be nothing to call if the command had not set
    // a handler.
    ASSERT_TRUE(browsers.created[0]->launchFailed);
    browsers.created[0]->launchFailed();
    // The late failure brings no reason along, so the message ends with a full stop where the
    // immediate one has a colon and the reason.
    expectOnlyMessage(QStringLiteral("ブラウザを起動できませんでした。"));
}

TEST_F(ViewerCommandsTest, HelpOpensReadmeFromTheProgramsFolder) {
    folder.files.insert(QStringLiteral("/opt/honomitsu/readme.html"));
    commands.Help_Click();
    ASSERT_EQ(browsers.created.size(), 1U);
    EXPECT_EQ(browsers.created[0]->visibility, std::vector<bool>{true});
    EXPECT_EQ(browsers.created[0]->addresses,
              std::vector<QString>{QStringLiteral("/opt/honomitsu/readme.html")});
    // ScratchText holds the bare file name after a successful lookup and is empty after a failed
    // one, as the next test shows.
    EXPECT_EQ(state.ScratchText, u"readme.html");
    commands.Help_Click();
    EXPECT_EQ(browsers.created.size(), 2U);
}

TEST_F(ViewerCommandsTest, HelpWithoutTheFileSaysSo) {
    // A readme in another folder must not be found.
    folder.files.insert(QStringLiteral("/elsewhere/readme.html"));
    // Filled beforehand so that the check below sees the command empty it, not merely leave it
    // empty.
    state.ScratchText = u"stale";
    commands.Help_Click();
    EXPECT_TRUE(browsers.created.empty());
    EXPECT_TRUE(state.ScratchText.empty());
    expectOnlyMessage(QStringLiteral("ヘルプファイルがありません！"));
}

TEST_F(ViewerCommandsTest, VersionShowsTheVersionThenMovesTheCaret) {
    host.typeInput(QStringLiteral("ABCDE"));
    commands.Version_Click();
    ASSERT_EQ(messages.shown.size(), 1U);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("ホノミツ バージョン 1.41"));
    EXPECT_EQ(messages.shown[0].icon, platform::MessageIcon::Information);
    // A single false means one box, opened while the caret was not yet at the end. With the next
    // check this fixes the order: first the message, then the caret.
    EXPECT_EQ(watchingMessages.caretAtEndWhileShown, std::vector<bool>{false});
    EXPECT_TRUE(host.caretAtEnd());
    EXPECT_TRUE(browsers.created.empty());
}

// A program folder on disk, looked up the way the program does it.
class TemporaryProgramFolder final : public platform::ProgramFolder {
  public:
    TemporaryProgramFolder() = default;
    [[nodiscard]] QString path() const override { return dir.path(); }
    // Only the folder's path is replaced; the question whether a file is ordinary goes to the real
    // QtProgramFolder.
    [[nodiscard]] bool isOrdinaryFile(const QString& path) const override {
        return lookup.isOrdinaryFile(path);
    }
    QTemporaryDir dir;

  private:
    platform::QtProgramFolder lookup;
};

TEST(HelpOnDisk, OnlyAnOrdinaryReadmeCounts) {
    TemporaryProgramFolder folder;
    GeneratorState state;
    FakeDocumentHost host;
    FakeBrowserFactory browsers;
    FakeMessageBoxes messages;
    ViewerCommands commands{state, host, {browsers, folder, messages}};
    const QString readme = folder.dir.filePath(QStringLiteral("readme.html"));

    commands.Help_Click(); // nothing there
    ASSERT_TRUE(QDir(folder.dir.path()).mkdir(QStringLiteral("readme.html")));
    commands.Help_Click(); // a folder of that name
    EXPECT_TRUE(browsers.created.empty());
    // One message from each of the two calls. The list is not cleared, so it must still hold two
    // after the successful call at the end.
    ASSERT_EQ(messages.shown.size(), 2U);
    for (const auto& shown : messages.shown) {
        EXPECT_EQ(shown.text, QStringLiteral("ヘルプファイルがありません！"));
    }

    // The folder has to go first, because the file written next takes the same name.
    ASSERT_TRUE(QDir(folder.dir.path()).rmdir(QStringLiteral("readme.html")));
    testing::WriteFile(readme, "<!DOCTYPE html>");
    commands.Help_Click();
    ASSERT_EQ(browsers.created.size(), 1U);
    EXPECT_EQ(browsers.created[0]->addresses, std::vector<QString>{readme});
    EXPECT_EQ(messages.shown.size(), 2U);
}

} // namespace
} // namespace honomitsu
