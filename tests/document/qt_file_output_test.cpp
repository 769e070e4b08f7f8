// QtFileOutput on a real file system: whole-file replace, kept permissions,
// and every way a save can fail leaving the earlier file as it was.
#include "file_failures.h"
#include "platform_files/qt_file_output.h"
#include "qt_printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace honomitsu {
namespace {

using testing::FileSizeLimit;
using testing::Immutable;
using testing::ReadFile;
using testing::WriteFile;

// Each test gets a fresh fixture, and so its own temporary folder, removed when the test ends. The
// earlier content is 43 bytes repeated 20 times, 860 in all, so leftovers of it would show after a
// shorter save.
class QtFileOutputTest : public ::testing::Test {
  protected:
    QString at(const QString& name) const { return dir.filePath(name); }
    // Nothing but the named entries: no temporary file was left behind.
    QStringList entries() const {
        // Hidden entries are listed too, because a temporary file may have a name starting with a
        // dot.
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir dir;
    platform::QtFileOutput output;
    const QByteArray oldContent =
        QByteArray("earlier document, longer than the new one\r\n").repeated(20);
};

TEST_F(QtFileOutputTest, CreatesANewFileWithExactlyTheBytes) {
    // The length 17 is 6 for the opening tag, 2 for the line end, 2 for the Shift_JIS character
    // and 7 for the closing tag. The byte 0x83 is not valid UTF-8 here, so any conversion of text
    // or line ends on the way would change the result.
    const QByteArray bytes("<html>\r\n\x83\x65</html>", 17);
    EXPECT_TRUE(output.replaceFile(at(QStringLiteral("new.html")), bytes).saved());
    EXPECT_EQ(ReadFile(at(QStringLiteral("new.html"))), bytes);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("new.html")});
}

// Another program's lock on the file: the wait for it goes through the
// runner the window gives (which paints meanwhile), and the save goes on
// once the lock is let go. A file nobody holds is saved without a wait.
TEST_F(QtFileOutputTest, WaitsForAHeldLockThroughTheRunner) {
    const QString path = at(QStringLiteral("held.html"));
    WriteFile(path, oldContent);
    // Opened for writing as well, since a write lock needs a writable descriptor.
    const int holder = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    // Start and length stay zero, which with SEEK_SET covers the file from its first byte to its
    // end, however long it is.
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    // An open file description lock belongs to this open, not to the process, so it conflicts with
    // the save although both run in one process. A classic F_SETLK lock would not.
    ASSERT_EQ(::fcntl(holder, F_OFD_SETLK, &whole), 0);

    int waits = 0;
    platform::QtFileOutput waiting([&](const std::function<void()>& wait) {
        ++waits;
        // The other program lets go while the save waits.
        std::thread other([holder] {
            // Gives wait() time to start while the lock is still held. Closing the descriptor then
            // releases it.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            ::close(holder);
        });
        wait();
        // The thread must be joined before it goes out of scope, or its destructor would terminate
        // the process.
        other.join();
    });
    EXPECT_TRUE(waiting.replaceFile(path, "new").saved());
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(ReadFile(path), QByteArray("new"));

    // The holder is closed by now, so this save must not call the runner and the count stays at 1.
    EXPECT_TRUE(waiting.replaceFile(path, "newer").saved());
    EXPECT_EQ(waits, 1) << "waited for a file nobody held";
}

TEST_F(QtFileOutputTest, ReplacesALongerFileLeavingNoOldByte) {
    const QString path = at(QStringLiteral("doc.htm"));
    WriteFile(path, oldContent);
    // Twelve bytes over 860: writing in place without cutting the file would leave 848 old bytes
    // behind.
    EXPECT_TRUE(output.replaceFile(path, "short</html>").saved());
    EXPECT_EQ(ReadFile(path), QByteArray("short</html>"));
    EXPECT_EQ(entries(), QStringList{QStringLiteral("doc.htm")});
}

TEST_F(QtFileOutputTest, ReplacingKeepsTheFilesPermissions) {
    const QString path = at(QStringLiteral("doc.html"));
    WriteFile(path, oldContent);
    const QByteArray native = QFile::encodeName(path);
    // 0640 is neither the 0600 usual for a private temporary file nor the 0644 that a umask of 022
    // gives, so a match means that the mode was carried over.
    ASSERT_EQ(::chmod(native.constData(), 0640), 0);
    EXPECT_TRUE(output.replaceFile(path, "new").saved());
    struct stat info {};
    ASSERT_EQ(::stat(native.constData(), &info), 0);
    // The mask drops the file type bits, which st_mode holds as well.
    EXPECT_EQ(info.st_mode & 07777, 0640U);
    EXPECT_EQ(ReadFile(path), QByteArray("new"));
}

TEST_F(QtFileOutputTest, AnEmptyDocumentMakesAnEmptyFile) {
    const QString path = at(QStringLiteral("empty.html"));
    WriteFile(path, oldContent);
    EXPECT_TRUE(output.replaceFile(path, QByteArray()).saved());
    // Checked separately because ReadFile also returns empty bytes for a file that is missing.
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(ReadFile(path), QByteArray());
}

// Each failure must give a reason and leave the earlier file byte for byte.
TEST_F(QtFileOutputTest, PathsThatCannotBeWrittenGiveAReason) {
    // Serves twice: as the earlier file that must survive, and as the file wrongly used as a
    // folder in the second case.
    WriteFile(at(QStringLiteral("plain.txt")), oldContent);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.html")));
    struct Case {
        const char* what;
        QString path;
    };
    const Case cases[] = {
        {"missing folder", at(QStringLiteral("no-such-folder/doc.html"))},
        {"path under a file", at(QStringLiteral("plain.txt/doc.html"))},
        {"a folder of that name", at(QStringLiteral("folder.html"))},
        {"empty path", QString()},
    };
    // EXPECT lets the remaining cases run after a failure, and the label tells which one failed.
    for (const Case& c : cases) {
        EXPECT_FALSE(output.replaceFile(c.path, "new").saved()) << c.what;
    }
    EXPECT_EQ(ReadFile(at(QStringLiteral("plain.txt"))), oldContent);
    EXPECT_TRUE(QFileInfo(at(QStringLiteral("folder.html"))).isDir());
    EXPECT_EQ(entries().size(), 2);
}

TEST_F(QtFileOutputTest, AFullDiskLeavesTheEarlierFileWhole) {
    const QString path = at(QStringLiteral("doc.html"));
    WriteFile(path, oldContent);
    const QByteArray bigger = QByteArray("x").repeated(4096);
    platform::SaveResult reason;
    {
        // The limit holds for the whole process, so the block ends it before the checks. The 4096
        // new bytes exceed it, while the 860 old ones were written before it began.
        const FileSizeLimit limit(1000);
        // Without a working limit the save would simply succeed and the test would show nothing
        // about a full disk.
        ASSERT_TRUE(limit.active());
        reason = output.replaceFile(path, bigger);
    }
    EXPECT_FALSE(reason.saved());
    EXPECT_EQ(ReadFile(path), oldContent);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("doc.html")}) << "temporary file left behind";
}

TEST_F(QtFileOutputTest, AFullDiskOnANewFileLeavesNoFile) {
    const QString path = at(QStringLiteral("new.html"));
    platform::SaveResult reason;
    {
        const FileSizeLimit limit(100);
        ASSERT_TRUE(limit.active());
        // 257 bytes is the size of a page with empty title and content for version 1.41, so even
        // such a page goes past the limit of 100.
        reason = output.replaceFile(path, QByteArray("y").repeated(257));
    }
    EXPECT_FALSE(reason.saved());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(entries().isEmpty());
}

TEST_F(QtFileOutputTest, AReadOnlyFileIsLeftAlone) {
    const QString path = at(QStringLiteral("locked.html"));
    WriteFile(path, oldContent);
    // Must come after WriteFile, which could not write to the locked file. It is a local, so it
    // ends before the fixture removes the temporary folder.
    const Immutable locked(path);
    if (!locked.active()) {
        GTEST_SKIP() << "chattr +i is not available here; cannot make a file read-only for root";
    }
    EXPECT_FALSE(output.replaceFile(path, "new").saved());
    EXPECT_EQ(ReadFile(path), oldContent);
}

TEST_F(QtFileOutputTest, AReadOnlyFolderGetsNoFile) {
    const QString folder = at(QStringLiteral("locked"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("locked")));
    const QString path = folder + QStringLiteral("/doc.html");
    WriteFile(path, oldContent);
    const Immutable locked(folder);
    if (!locked.active()) {
        GTEST_SKIP() << "chattr +i is not available here; cannot make a folder read-only for root";
    }
    // Only the folder is locked and the file keeps its own mode, so the refusal comes from the
    // folder. The next call tries the same with a name that does not exist yet.
    EXPECT_FALSE(output.replaceFile(path, "new").saved());
    EXPECT_FALSE(output.replaceFile(folder + QStringLiteral("/other.html"), "new").saved());
    EXPECT_EQ(ReadFile(path), oldContent);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("doc.html")});
}

} // namespace
} // namespace honomitsu
