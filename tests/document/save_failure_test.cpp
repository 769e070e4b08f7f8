// A save that cannot be written: the message, the earlier file untouched, the
// known file name, and the program carrying on.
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
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace honomitsu {
namespace {

using testing::FakeCommonDialog;
using testing::FakeDocumentHost;
using testing::FakeMessageBoxes;
using testing::FakeTextPrompt;
using testing::FileSizeLimit;
using testing::Immutable;
using testing::ReadFile;
using testing::WriteFile;

// Runs SaveCommands with faked prompts, dialogs and message boxes but with the real QtFileOutput,
// which writes into a temporary folder. The fixture lays out the files and folders that a save is
// to fail on. A test makes a path unwritable where needed and calls saveAs, then checks the report
// with expectOneMessageFor and the disk with expectEarlierFilesUntouched. The list of shown
// messages grows from save to save, so a test with several saves either clears it in between or
// counts the earlier entry in.
class SaveFailureTest : public ::testing::Test {
  protected:
    SaveFailureTest() {
        state.VersionText = u"1.41";
        BuildDocumentTexts(state);
        host.output = QStringLiteral("<font color=\"#FF0000\">A</font>");
        WriteFile(at(QStringLiteral("earlier.html")), earlier);
        WriteFile(at(QStringLiteral("plain.txt")), earlier);
        QDir(dir.path()).mkdir(QStringLiteral("folder.html"));
        QDir(dir.path()).mkdir(QStringLiteral("locked"));
        WriteFile(at(QStringLiteral("locked/earlier.html")), earlier);
    }
    QString at(const QString& name) const { return dir.filePath(name); }
    void saveAs(const QString& path) {
        // Both answers must be queued before the click, because the click asks for the title and
        // the path and finishes the save before it returns.
        prompt.answers.push_back(QStringLiteral("title"));
        dialog.saveAnswers.emplace_back(path);
        commands.SaveAs_Click();
    }
    // The message for path, with some reason from the system after it.
    void expectOneMessageFor(const QString& path) {
        // The ASSERT leaves only this helper, not the calling test, and keeps shown[0] from being
        // read when the list is empty.
        ASSERT_EQ(messages.shown.size(), 1U);
        const QString prefix = QStringLiteral("ファイルを保存できませんでした:\n") + path + u'\n';
        EXPECT_TRUE(messages.shown[0].text.startsWith(prefix))
            << messages.shown[0].text.toStdString();
        // The wording of the reason depends on the system, so only its presence is checked: a text
        // that stopped at the prefix would still pass startsWith.
        EXPECT_GT(messages.shown[0].text.size(), prefix.size()) << "no reason given";
        EXPECT_EQ(messages.shown[0].icon, platform::MessageIcon::Error);
    }
    void expectEarlierFilesUntouched() {
        EXPECT_EQ(ReadFile(at(QStringLiteral("earlier.html"))), earlier);
        EXPECT_EQ(ReadFile(at(QStringLiteral("plain.txt"))), earlier);
        EXPECT_EQ(ReadFile(at(QStringLiteral("locked/earlier.html"))), earlier);
        EXPECT_TRUE(QFileInfo(at(QStringLiteral("folder.html"))).isDir());
        // The four entries are earlier.html, plain.txt, folder.html and locked. Hidden names are
        // listed too, so a leftover starting with a dot counts. A test that has saved a new file
        // at the top level can't use this helper.
        EXPECT_EQ(QDir(dir.path())
                      .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                      .size(),
                  4)
            << "a temporary file was left behind";
        EXPECT_EQ(QDir(at(QStringLiteral("locked"))).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("earlier.html")});
    }

    // Declared first and so destroyed last: the folder is still there while the other members go.
    QTemporaryDir dir;
    GeneratorState state;
    FakeDocumentHost host;
    FakeTextPrompt prompt;
    FakeCommonDialog dialog;
    platform::QtFileOutput fileOutput;
    FakeMessageBoxes messages;
    // The commands work on the members above, so those have to be declared before it.
    SaveCommands commands{state, host, {prompt, dialog, fileOutput, messages}};
    // 22 bytes repeated 40 times give 880 bytes, so a file cut off at the 100 bytes of the
    // full-disk test can't be taken for the whole one. The constructor body may use it although it
    // is declared last, as all members are initialized by then.
    const QByteArray earlier = QByteArray("the earlier document\r\n").repeated(40);
};

TEST_F(SaveFailureTest, PathsThatCannotBeWritten) {
    const QString cases[] = {
        at(QStringLiteral("no-such-folder/page.html")), // missing folder
        at(QStringLiteral("plain.txt/page.html")),      // a file where a folder should be
        at(QStringLiteral("folder.html")),              // a folder of that name
    };
    for (const QString& path : cases) {
        messages.shown.clear();
        saveAs(path);
        expectOneMessageFor(path);
        // The name was confirmed in the dialog, so it is the known name now.
        EXPECT_EQ(dialog.FileName, path);
        expectEarlierFilesUntouched();
    }
}

TEST_F(SaveFailureTest, AFullDiskKeepsTheEarlierFile) {
    const QString path = at(QStringLiteral("earlier.html"));
    {
        // The limit holds only inside this block, so the checks and the second save below run
        // without it.
        const FileSizeLimit limit(100); // the document needs well over 200 bytes
        // Without a working limit the save would succeed and the test would show nothing about a
        // full disk.
        ASSERT_TRUE(limit.active());
        saveAs(path);
    }
    expectOneMessageFor(path);
    expectEarlierFilesUntouched();

    // Once there is room again, 上書保存 writes the same file without asking.
    messages.shown.clear();
    // Works without a dialog because the failed save has already made the confirmed path the known
    // name.
    commands.Save_Click();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(ReadFile(path).endsWith("</html>"));
    // The one question is the title asked for by saveAs; Save_Click adds none.
    EXPECT_EQ(prompt.asked.size(), 1U);
}

TEST_F(SaveFailureTest, ReadOnlyFileAndFolder) {
    struct Case {
        QString locked;
        QString path;
    };
    // In turn: the file itself is locked, its folder is locked around an existing file, and the
    // folder is locked against a new file.
    const Case cases[] = {
        {at(QStringLiteral("earlier.html")), at(QStringLiteral("earlier.html"))},
        {at(QStringLiteral("locked")), at(QStringLiteral("locked/earlier.html"))},
        {at(QStringLiteral("locked")), at(QStringLiteral("locked/new.html"))},
    };
    for (const Case& c : cases) {
        messages.shown.clear();
        {
            // The lock is held only while saving, so it is gone before the next case begins.
            const Immutable readOnly(c.locked);
            if (!readOnly.active()) {
                GTEST_SKIP()
                    << "chattr +i is not available here; cannot make a file read-only for root";
            }
            saveAs(c.path);
        }
        expectOneMessageFor(c.path);
        expectEarlierFilesUntouched();
        EXPECT_FALSE(QFileInfo::exists(at(QStringLiteral("locked/new.html"))));
    }
}

TEST_F(SaveFailureTest, TheProgramGoesOnToTheNextSave) {
    saveAs(at(QStringLiteral("no-such-folder/page.html")));
    ASSERT_EQ(messages.shown.size(), 1U);
    const QString good = at(QStringLiteral("good.html"));
    saveAs(good);
    // The list was not cleared, so a count still at 1 shows that the second save reported nothing.
    EXPECT_EQ(messages.shown.size(), 1U);
    EXPECT_TRUE(ReadFile(good).endsWith("</html>"));
    EXPECT_EQ(dialog.FileName, good);
}

} // namespace
} // namespace honomitsu
