// The write into the user's file itself, on a real file system: the old
// bytes stay safe in a backup until the new ones are down, and come back
// when the write fails part-way.
#include "file_failures.h"
#include "platform_files/in_place_write.h"
#include "platform_files/posix_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

namespace honomitsu::platform {
namespace {

using testing::FileSizeLimit;
using testing::ReadFile;
using testing::WriteFile;

/// A nameless file holding bytes, as the save's new content is held.
FileDescriptor Content(const QByteArray& bytes) {
    FileDescriptor content(::memfd_create("content", MFD_CLOEXEC));
    if (!content.valid() || !WriteAllAt(content.get(), 0, bytes.constData(), bytes.size())) {
        ADD_FAILURE() << "cannot hold the content: " << SystemReason(errno).toStdString();
    }
    return content;
}

class InPlaceWriteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        WriteFile(page, oldContent);
        folder.reset(
            ::open(QFile::encodeName(dir.path()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        ASSERT_TRUE(folder.valid());
    }

    /// Opens page.html for writing as the save does, runs meanwhile, then
    /// writes content into the file opened.
    SaveResult writeInPlace(const FileDescriptor& content,
                            const std::function<void()>& meanwhile = {}) {
        const QByteArray native = QFile::encodeName(page);
        const FileDescriptor file(::open(native.constData(), O_WRONLY | O_CLOEXEC));
        struct stat info {};
        if (!file.valid() || ::fstat(file.get(), &info) != 0) {
            ADD_FAILURE() << "cannot open " << page.toStdString();
            return {};
        }
        inode = info.st_ino;
        if (meanwhile) {
            meanwhile();
        }
        return WriteInPlace(file.get(), info, folder.get(), "page.html", native, content.get());
    }

    [[nodiscard]] ino_t inodeNow() const {
        struct stat info {};
        return ::stat(QFile::encodeName(page).constData(), &info) == 0 ? info.st_ino : 0;
    }
    // Every entry, hidden ones too: no backup or temporary file stays.
    [[nodiscard]] QStringList entries() const {
        return QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
    }

    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("page.html"));
    FileDescriptor folder;
    ino_t inode = 0;
    const QByteArray oldContent =
        QByteArray("earlier document, longer than the new one\r\n").repeated(20);
};

TEST_F(InPlaceWriteTest, AShorterDocumentLeavesNoOldByteAndNoBackup) {
    const FileDescriptor content = Content("<html>new</html>");
    const SaveResult result = writeInPlace(content);
    EXPECT_TRUE(result.saved());
    EXPECT_EQ(ReadFile(page), QByteArray("<html>new</html>"));
    EXPECT_EQ(inodeNow(), inode) << "the file was replaced, not written";
    EXPECT_EQ(entries(), QStringList{QStringLiteral("page.html")});
}

// The disk fills up in the middle of the new bytes. The file then holds the
// start of the new document over the old one, until the backup's bytes are
// put back.
TEST_F(InPlaceWriteTest, AWriteThatFailsPartWayPutsTheOldBytesBack) {
    const FileDescriptor content = Content(QByteArray("new ").repeated(1024));
    SaveResult result;
    {
        // Room for the backup of the old 860 bytes, not for the new 4096.
        const FileSizeLimit limit(1000);
        ASSERT_TRUE(limit.active());
        result = writeInPlace(content);
    }
    EXPECT_EQ(result.problem, SaveProblem::System);
    EXPECT_EQ(result.error, EFBIG);
    EXPECT_EQ(ReadFile(page), oldContent);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("page.html")}) << "the backup stayed";
}

TEST_F(InPlaceWriteTest, AFileReplacedSinceItsOpenIsNotWritten) {
    const QString other = dir.filePath(QStringLiteral("other.html"));
    WriteFile(other, "another program's file");
    const FileDescriptor content = Content("new");
    const SaveResult result = writeInPlace(content, [&] {
        ASSERT_EQ(
            ::rename(QFile::encodeName(other).constData(), QFile::encodeName(page).constData()), 0);
    });
    EXPECT_EQ(result.problem, SaveProblem::ChangedMeanwhile);
    EXPECT_EQ(ReadFile(page), QByteArray("another program's file"));
    EXPECT_EQ(entries(), QStringList{QStringLiteral("page.html")});
}

// A file this user may write but not read (mode 0200): its old bytes cannot
// be copied aside, so nothing is written into it.
TEST_F(InPlaceWriteTest, AFileThatCannotBeReadIsNotWritten) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root reads a file of any mode";
    }
    ASSERT_EQ(::chmod(QFile::encodeName(page).constData(), 0200), 0);
    const FileDescriptor content = Content("new");
    const SaveResult result = writeInPlace(content);
    ASSERT_EQ(::chmod(QFile::encodeName(page).constData(), 0600), 0);
    EXPECT_EQ(result.problem, SaveProblem::NoBackup);
    EXPECT_EQ(result.error, EACCES);
    EXPECT_EQ(ReadFile(page), oldContent);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("page.html")});
}

// Names planted beside the file (in a shared folder, by another user): the
// save takes the first free one, and where none is free it writes nothing
// and says which names are taken, and by whose files.
TEST_F(InPlaceWriteTest, TakenBackupNames) {
    struct Case {
        const char* what;
        int planted; // BackupName 1 to this
        uid_t owner; // of the planted files; 0 for this user
        SaveProblem problem;
        bool takenByOthers;
    };
    const Case cases[] = {
        {"all but the last, this user's", kMaxBackups - 1, 0, SaveProblem::None, false},
        {"all, this user's", kMaxBackups, 0, SaveProblem::BackupNamesTaken, false},
        {"all, another user's", kMaxBackups, 65534, SaveProblem::BackupNamesTaken, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.owner != 0 && ::geteuid() != 0) {
            continue; // only root can give a file to another user
        }
        WriteFile(page, oldContent);
        for (int number = 1; number <= c.planted; ++number) {
            const QString planted =
                dir.filePath(QFile::decodeName(BackupName("page.html", number)));
            WriteFile(planted, "planted");
            if (c.owner != 0) {
                ASSERT_EQ(::chown(QFile::encodeName(planted).constData(), c.owner, c.owner), 0);
            }
        }
        const FileDescriptor content = Content("new");
        const SaveResult result = writeInPlace(content);
        EXPECT_EQ(result.problem, c.problem);
        if (c.problem == SaveProblem::BackupNamesTaken) {
            EXPECT_EQ(result.backupPath,
                      dir.filePath(QStringLiteral("page.html.honomitsu-backup")));
            EXPECT_EQ(result.takenByOthers, c.takenByOthers);
            EXPECT_EQ(ReadFile(page), oldContent);
        } else {
            EXPECT_EQ(ReadFile(page), QByteArray("new"));
        }
        QStringList planted;
        for (const QString& entry : entries()) {
            if (entry != QStringLiteral("page.html")) {
                EXPECT_EQ(ReadFile(dir.filePath(entry)), QByteArray("planted"))
                    << entry.toStdString();
                EXPECT_EQ(QFile::remove(dir.filePath(entry)), true);
                planted << entry;
            }
        }
        EXPECT_EQ(planted.size(), c.planted) << "a backup stayed, or a planted file went";
    }
}

} // namespace
} // namespace honomitsu::platform
