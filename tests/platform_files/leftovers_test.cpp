// The sweep a save makes beside its file for what killed saves left: their
// hidden temporary files go, and nothing else does.
#include "file_failures.h"
#include "platform_files/leftovers.h"
#include "platform_files/posix_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace honomitsu::platform {
namespace {

using testing::WriteFile;

// Plants one entry per table row in a temporary folder, runs the sweep over it, then checks which
// entries remain. The kind in each row decides how its entry is made, and the removed flag says
// whether it must be gone afterwards. A live TemporaryFile is named before the sweep and stays in
// scope through the last check, so leftovers and a running save are told apart in the same run.
// Rows that this process has no right to make are noted, passed over in the check and reported as
// a skip at the end.
enum class Kind { File, WriteOnlyFile, OtherUsersFile, Symlink, Folder, Fifo };

TEST(RemoveLeftoversTest, OnlyThisFilesUnheldTemporaryFilesOfThisUserGo) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Each 長 takes three bytes in UTF-8, so this name has 70 * 3 + 5 = 215 bytes. NameStart cuts
    // at 200 bytes without splitting a character and keeps 66 of them, 198 bytes. The leftover's
    // entry is built from that cut name, not from the full one.
    const QByteArray longName = QByteArray("長").repeated(70) + ".html";
    struct Case {
        const char* what;
        QByteArray beside; // the file saved
        QByteArray entry;
        Kind kind;
        bool removed;
    };
    const Case cases[] = {
        {"a leftover", "page.html", ".page.html.Ab3dE9", Kind::File, true},
        {"a leftover only its owner may write", "page.html", ".page.html.xY7zQ1",
         Kind::WriteOnlyFile, true},
        {"a leftover of a long name", longName, '.' + NameStart(longName) + ".q1W2e3", Kind::File,
         true},
        {"five letters", "page.html", ".page.html.Ab3dE", Kind::File, false},
        {"seven letters", "page.html", ".page.html.Ab3dE90", Kind::File, false},
        {"not a letter", "page.html", ".page.html.Ab-dE9", Kind::File, false},
        {"not hidden", "page.html", "page.html.Ab3dE8", Kind::File, false},
        {"another file's", "page.html", ".other.html.Ab3dE9", Kind::File, false},
        {"the backup", "page.html", "page.html.honomitsu-backup", Kind::File, false},
        {"a symlink", "page.html", ".page.html.Lnk001", Kind::Symlink, false},
        {"a folder", "page.html", ".page.html.Dir001", Kind::Folder, false},
        {"a named pipe", "page.html", ".page.html.Pipe01", Kind::Fifo, false},
        {"another user's file", "page.html", ".page.html.Usr001", Kind::OtherUsersFile, false},
    };
    const QString target = dir.filePath(QStringLiteral("target.txt"));
    WriteFile(target, "the symlink's target");
    QStringList notMade;
    for (const Case& c : cases) {
        const QString path = dir.filePath(QFile::decodeName(c.entry));
        const QByteArray native = QFile::encodeName(path);
        switch (c.kind) {
        case Kind::File:
            WriteFile(path, "left");
            break;
        case Kind::WriteOnlyFile:
            WriteFile(path, "left");
            // Mode 0200 lets the owner write but not read, so without root a sweep that had to
            // open the file for reading would leave this one behind.
            ASSERT_EQ(::chmod(native.constData(), 0200), 0);
            break;
        case Kind::OtherUsersFile:
            if (::geteuid() != 0) {
                notMade << QString::fromUtf8(c.what); // only root can give a file away
                // Goes on to the next case of the loop, not just out of the switch, so no entry is
                // made for this row.
                continue;
            }
            WriteFile(path, "left");
            ASSERT_EQ(::chown(native.constData(), 65534, 65534), 0);
            break;
        case Kind::Symlink:
            ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), native.constData()), 0);
            break;
        case Kind::Folder:
            ASSERT_TRUE(QDir().mkdir(path));
            break;
        case Kind::Fifo:
            ASSERT_EQ(::mkfifo(native.constData(), 0600), 0);
            break;
        }
    }
    const FileDescriptor folder(
        ::open(QFile::encodeName(dir.path()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    ASSERT_TRUE(folder.valid());
    // The temporary file of a save that is still running, already given the
    // name it needs for its rename.
    TemporaryFile living(folder.get(), "page.html", 0600);
    ASSERT_TRUE(living.valid());
    ASSERT_TRUE(living.giveName());

    RemoveLeftovers(folder.get(), "page.html");
    // A sweep serves one saved name, so the long name needs its own. Both run before the check, so
    // an entry that must stay has to survive the two of them.
    RemoveLeftovers(folder.get(), longName);

    for (const Case& c : cases) {
        if (notMade.contains(QString::fromUtf8(c.what))) {
            continue;
        }
        struct stat info {};
        // lstat looks at the entry itself, where stat would follow the symlink and report on its
        // target instead.
        const bool there =
            ::lstat(QFile::encodeName(dir.filePath(QFile::decodeName(c.entry))).constData(),
                    &info) == 0;
        EXPECT_EQ(there, !c.removed) << c.what;
    }
    EXPECT_TRUE(QFile::exists(dir.filePath(QFile::decodeName(living.name()))))
        << "a living save's file went";
    EXPECT_TRUE(QFile::exists(target));
    // Comes after the checks, so every case that could be made has been tested before the skip
    // names the rest.
    if (!notMade.isEmpty()) {
        GTEST_SKIP() << "could not be made here: " << notMade.join(u", ").toStdString();
    }
}

} // namespace
} // namespace honomitsu::platform
