// The save commands with the real title prompt and save dialog (QInputDialog,
// QFileDialog, offscreen), answered the way a user would: what the dialogs
// show, and what each answer writes.
#include "document/save_commands.h"
#include "document_core/document_texts.h"
#include "fake_document_host.h"
#include "fakes/fake_message_boxes.h"
#include "file_failures.h"
#include "generator/generator_state.h"
#include "platform/no_settings_files.h"
#include "platform/qt_common_dialog.h"
#include "platform/qt_text_prompt.h"
#include "platform_files/qt_file_output.h"
#include "qt_printers.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace honomitsu {
namespace {

using testing::FakeDocumentHost;
using testing::FakeMessageBoxes;
using testing::ReadFile;
using testing::WriteFile;

// Answers modal dialogs in turn as they open: each answer gets the dialog and
// must close it. Anything still open when the answers run out is rejected,
// and counted, so that an unexpected question cannot hang the test; so is a
// dialog its answer left open for seconds. The dialog answered last is held
// by a QPointer, not by its address: the prompt and the save dialog live on
// the stack of sibling calls, so the second one can be made where the first
// one was, and would then never be answered.
class DialogAnswers {
  public:
    using Answer = std::function<void(QWidget*)>;
    explicit DialogAnswers(std::deque<Answer> answers) : answers_(std::move(answers)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start(10);
    }
    int unexpected = 0;

  private:
    // An answer closes its dialog at once; this only turns a hang into a failure.
    static constexpr qint64 kLeftOpenMs = 10000;

    void poll() {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr) {
            return;
        }
        if (dialog == answered_) {
            if (sinceAnswer_.elapsed() > kLeftOpenMs) {
                ADD_FAILURE() << "the answer left " << dialog->metaObject()->className() << " open";
                ++unexpected;
                QMetaObject::invokeMethod(dialog, "reject");
            }
            return;
        }
        answered_ = dialog;
        sinceAnswer_.start();
        if (answers_.empty()) {
            ++unexpected;
            QMetaObject::invokeMethod(dialog, "reject");
            return;
        }
        const Answer answer = answers_.front();
        answers_.pop_front();
        answer(dialog);
    }

    std::deque<Answer> answers_;
    QTimer timer_;
    QPointer<QWidget> answered_;
    QElapsedTimer sinceAnswer_;
};

QFileDialog* AsFileDialog(QWidget* dialog) {
    auto* fileDialog = qobject_cast<QFileDialog*>(dialog);
    EXPECT_NE(fileDialog, nullptr) << "expected the save dialog";
    return fileDialog;
}
QInputDialog* AsPrompt(QWidget* dialog) {
    auto* prompt = qobject_cast<QInputDialog*>(dialog);
    EXPECT_NE(prompt, nullptr) << "expected the title prompt";
    return prompt;
}
QString NameField(QFileDialog* dialog) {
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    return field != nullptr ? field->text() : QStringLiteral("<no name field>");
}

class SaveDialogsTest : public ::testing::Test {
  protected:
    SaveDialogsTest() {
        // As the window does: the dialog neither opens where the last run of
        // any Qt program on this account left it nor writes where it went.
        platform::KeepNoSettingsFiles();
        state.VersionText = u"1.41";
        BuildDocumentTexts(state);
        host.output = QStringLiteral("<font color=\"#FF0000\">A</font>");
    }
    DialogAnswers::Answer typeTitle(const QString& title) {
        return [this, title](QWidget* dialog) {
            QInputDialog* prompt = AsPrompt(dialog);
            if (prompt == nullptr) {
                return;
            }
            promptCaptions.push_back(prompt->windowTitle());
            promptLabels.push_back(prompt->labelText());
            promptStartTexts.push_back(prompt->textValue());
            if (title.isNull()) {
                prompt->reject();
            } else {
                prompt->setTextValue(title);
                prompt->accept();
            }
        };
    }
    // Checks the dialog as the save command sets it up, then types name (or
    // cancels for a null name).
    static DialogAnswers::Answer chooseFile(const QString& expectedName, const QString& name) {
        return [expectedName, name](QWidget* dialog) {
            QFileDialog* files = AsFileDialog(dialog);
            if (files == nullptr) {
                return;
            }
            EXPECT_EQ(files->acceptMode(), QFileDialog::AcceptSave);
            EXPECT_EQ(files->nameFilters(), (QStringList{QStringLiteral("HTMLファイル(*.htm)"),
                                                         QStringLiteral("HTMLファイル(*.html)")}));
            EXPECT_EQ(files->selectedNameFilter(), QStringLiteral("HTMLファイル(*.html)"));
            EXPECT_EQ(files->defaultSuffix(), QString());
            EXPECT_TRUE(files->testOption(QFileDialog::DontConfirmOverwrite));
            EXPECT_EQ(NameField(files), expectedName);
            if (name.isNull()) {
                files->reject();
                return;
            }
            // Into the name field, as typing puts it: selectFile() leaves the
            // field alone while it has the focus, which it has whenever the
            // dialog's window is active (after an earlier test activated a
            // window, for one), and the dialog would then save the folder.
            auto* field = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (field == nullptr) {
                ADD_FAILURE() << "no name field";
                files->reject();
                return;
            }
            field->setText(name);
            QMetaObject::invokeMethod(files, "accept");
        };
    }

    QTemporaryDir dir;
    GeneratorState state;
    FakeDocumentHost host;
    platform::QtTextPrompt prompt;
    platform::QtCommonDialog dialog;
    platform::QtFileOutput fileOutput;
    FakeMessageBoxes messages;
    SaveCommands commands{state, host, {prompt, dialog, fileOutput, messages}};
    QStringList promptCaptions;
    QStringList promptLabels;
    QStringList promptStartTexts;
};

// One modal dialog on the stack of the caller, as the prompt and the save
// dialog are made; not inlined, so that two calls in a row put their dialogs
// at one address.
[[gnu::noinline]] void ShowDialogOnTheStack(std::vector<const void*>& addresses) {
    QDialog dialog;
    addresses.push_back(&dialog);
    dialog.exec();
}

TEST(DialogAnswersTest, AnswersADialogMadeWhereTheLastOneWas) {
    int answered = 0;
    const DialogAnswers::Answer reject = [&answered](QWidget* dialog) {
        ++answered;
        QMetaObject::invokeMethod(dialog, "reject");
    };
    std::vector<const void*> addresses;
    DialogAnswers answers({reject, reject});
    ShowDialogOnTheStack(addresses);
    ShowDialogOnTheStack(addresses);
    EXPECT_EQ(answered, 2);
    EXPECT_EQ(answers.unexpected, 0);
    if (addresses[0] != addresses[1]) {
        GTEST_SKIP() << "this build put the two dialogs at different addresses";
    }
}

TEST_F(SaveDialogsTest, ThePromptAndTheDialogAsTheUserMeetsThem) {
    const QString page = dir.filePath(QStringLiteral("page")); // typed without an extension
    {
        DialogAnswers answers({typeTitle(QStringLiteral("一回目")), chooseFile(QString(), page)});
        commands.SaveAs_Click();
        EXPECT_EQ(answers.unexpected, 0);
    }
    EXPECT_EQ(dialog.FileName, page);
    EXPECT_TRUE(ReadFile(page).contains("<title>\x88\xEA\x89\xF1\x96\xDA</title>"));

    // Again: the prompt starts empty, Cancel there gives an empty title, and
    // the dialog opens on the file just saved and replaces it without asking.
    {
        DialogAnswers answers({typeTitle(QString()), chooseFile(QStringLiteral("page"), page)});
        commands.SaveAs_Click();
        EXPECT_EQ(answers.unexpected, 0);
    }
    EXPECT_TRUE(ReadFile(page).contains("\r\n<title></title>\r\n"));
    EXPECT_EQ(ReadFile(page).size(), 257 + 30);

    // Cancel in the dialog writes nothing and keeps the known name.
    const QByteArray before = ReadFile(page);
    host.output = QStringLiteral("<b>other</b>");
    {
        DialogAnswers answers(
            {typeTitle(QStringLiteral("三")), chooseFile(QStringLiteral("page"), QString())});
        commands.SaveAs_Click();
        EXPECT_EQ(answers.unexpected, 0);
    }
    EXPECT_EQ(ReadFile(page), before);
    EXPECT_EQ(dialog.FileName, page);

    EXPECT_EQ(promptCaptions, QStringList(3, QStringLiteral("ホノミツ")));
    EXPECT_EQ(promptLabels, QStringList(3, QStringLiteral("ＨＰのタイトル名は？")));
    EXPECT_EQ(promptStartTexts, QStringList(3, QString()));
    EXPECT_TRUE(messages.shown.empty());
}

// The full path of a file typed into the name field and Return, as a person
// does it: keys into the field, the dialog's completer and list following
// along. Several saves in a row, each dialog opening on the file saved last,
// and the path leads through folders the dialog passes on the way.
TEST_F(SaveDialogsTest, AFullPathTypedInTheNameFieldIsSavedEveryTime) {
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("a/b")));
    const QString first = dir.filePath(QStringLiteral("a/first.html"));
    const QString second = dir.filePath(QStringLiteral("a/b/second.html"));
    WriteFile(first, "earlier");
    WriteFile(second, "earlier");
    WriteFile(dir.filePath(QStringLiteral("a/first.htm")), "a name the typed one passes through");
    const auto typePath = [](const QString& path) {
        return [path](QWidget* widget) {
            QFileDialog* files = AsFileDialog(widget);
            auto* field = files != nullptr
                              ? files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                              : nullptr;
            if (field == nullptr) {
                ADD_FAILURE() << "no name field";
                QMetaObject::invokeMethod(widget, "reject");
                return;
            }
            field->selectAll();
            QTest::keyClicks(field, path);
            QTest::keyClick(field, Qt::Key_Return);
            // A dialog Return did not close would hang the save; close it.
            QTimer::singleShot(500, files, [files] {
                if (files->isVisible()) {
                    ADD_FAILURE() << "Return did not save";
                    files->reject();
                }
            });
        };
    };
    const QString paths[] = {first, second, first, first, second, second};
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        {
            DialogAnswers answers({typeTitle(QStringLiteral("t")), typePath(path)});
            commands.SaveAs_Click();
            EXPECT_EQ(answers.unexpected, 0);
        }
        EXPECT_EQ(dialog.FileName, path);
        EXPECT_TRUE(ReadFile(path).endsWith("</html>"));
    }
    EXPECT_TRUE(messages.shown.empty());
}

} // namespace
} // namespace honomitsu
