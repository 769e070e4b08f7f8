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

// A full disk in the middle of the new bytes: the file has the first part of
// the new document over the old one until the backup's bytes go back.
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

} // namespace
} // namespace honomitsu::platform
