// Saving over what already lies at the path, through the window with the
// real file output, as root and as an ordinary user: every situation is made
// twice, one twin to ask the kernel whether this user may write it (as a
// shell's redirect would), the other to save to. Where the kernel says no,
// or the thing is no regular file, the save is refused with a message and
// changes nothing; where it says yes, the file gets the new document and
// keeps its owner, group, mode, ACL, xattrs and links.
#include "file_failures.h"
#include "file_situations.h"
#include "real_files_window.h"

#include <QCoreApplication>
#include <QProcess>
#include <QScopeGuard>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace honomitsu::testing {
namespace {

// Environment variable that hands the situations' root folder from AsAnOrdinaryUser to the child
// process it starts.
constexpr char kSituationsVariable[] = "HONOMITSU_SAVE_SITUATIONS";

// What must become of the receiver's inode. New, a whole replacement, is checked only after a save
// that succeeded; Same, a write in place, after a refusal too; Any leaves a successful save free
// to do either.
enum class Inode { Any, New, Same };

// One thing that may lie at the path: how to make it, what to save to and what to look at
// afterwards. The names are relative to the situation's own folder. Situations uses designated
// initialisers, which must keep the order of these fields.
struct Situation {
    const char* name;
    /// Makes it (as root) in the maker's folder; false where this system cannot.
    std::function<bool(const SituationMaker&)> make;
    QString path = QStringLiteral("page.html");     // what the user saves to
    // Differs from path when a link is involved; the link must then survive while the receiver
    // takes the bytes.
    QString receiver = QStringLiteral("page.html"); // the file the bytes go to
    QString secondName{};                           // another hard link of the receiver
    Inode inode = Inode::Any;
    rlim_t sizeLimit = 0; // a file-size limit during the save
};

// MakeSituations and saveToEverySituation each build this list, for the ordinary user in two
// processes, and match entries to folders by index alone. So the number and order of entries must
// not depend on the accounts or the process; what a system cannot make is told by make returning
// false, not by leaving the entry out.
std::vector<Situation> Situations(Account s, Account o) {
    // Fills a user's number into the ACL text: with uid 1000, u:%1:rw- becomes u:1000:rw-.
    const auto acl = [](const char* format, uid_t uid) {
        return QString::fromLatin1(format).arg(uid);
    };
    // Owner and mode are captured by value, because the returned function runs after Situations
    // has returned.
    const auto file = [](Account owner, mode_t mode) {
        return [owner, mode](const SituationMaker& m) {
            m.file(QStringLiteral("page.html"), owner, mode);
            return true;
        };
    };
    // A program file. Its set-ID bits and capabilities must end up as the
    // kernel leaves them after a write, whether the file has one name (atomic
    // replace) or two (written in place).
    const auto program = [](Account owner, mode_t mode, bool secondLink,
                            const QByteArray& capability = {}) {
        return [owner, mode, secondLink, capability](const SituationMaker& m) {
            m.file(QStringLiteral("page.html"), owner, mode);
            // The capability goes on once the file has its owner, because the kernel drops file
            // capabilities on a change of owner.
            if (!capability.isEmpty()) {
                m.xattr(QStringLiteral("page.html"), "security.capability", capability);
            }
            if (secondLink) {
                m.hardLink(QStringLiteral("page.html"), QStringLiteral("other-name.html"));
            }
            return true;
        };
    };
    // setcap's cap_net_raw=ep: revision 2, effective, permitted bit 13.
    const QByteArray netRaw("\x01\x00\x00\x02\x00\x20\x00\x00\0\0\0\0\0\0\0\0\0\0\0\0", 20);
    const QString second = QStringLiteral("other-name.html");
    const QString link = QStringLiteral("shared/page.html");
    return {
        {.name = "own file", .make = file(s, 0644), .inode = Inode::New},
        {.name = "own read-only file", .make = file(s, 0444)},
        {.name = "another user's file the saver's group may write",
         .make = file({o.uid, s.gid}, 0664)},
        {.name = "another user's file, 0640", .make = file(o, 0640)},
        {.name = "another user's read-only file", .make = file(o, 0444)},
        {.name = "another user's set-group-ID file in the saver's group",
         .make = file({o.uid, s.gid}, 02664)},
        {.name = "own set-user-ID program", .make = program(s, 04755, false)},
        {.name = "own set-user-ID program with a second hard link",
         .make = program(s, 04755, true),
         .secondName = second,
         .inode = Inode::Same},
        {.name = "own set-group-ID program", .make = program(s, 02775, false)},
        {.name = "own set-group-ID program with a second hard link",
         .make = program(s, 02775, true),
         .secondName = second,
         .inode = Inode::Same},
        {.name = "another user's set-group-ID program in the saver's group",
         .make = program({o.uid, s.gid}, 02774, false)},
        {.name = "another user's set-group-ID file anyone may write, in another group",
         .make = file(o, 02666)},
        {.name = "own program with a file capability", .make = program(s, 0755, false, netRaw)},
        {.name = "own program with a file capability and a second hard link",
         .make = program(s, 0755, true, netRaw),
         .secondName = second},
        {.name = "own file in a group the saver is not in", .make = file({s.uid, o.gid}, 0664)},
        {.name = "another user's file the saver may write by an ACL, with an xattr",
         .make =
             [s, acl](const SituationMaker& m) {
                 // Mode 0600 alone would keep an ordinary saver out; the ACL entry lets the write
                 // through. The mask m::rw- shows up as the group bits, so the file then reads as
                 // 0660 although g::--- gives its group nothing.
                 m.file(QStringLiteral("page.html"), m.other, 0600);
                 m.acl(QStringLiteral("page.html"),
                       acl("u::rw-,u:%1:rw-,g::---,m::rw-,o::---", s.uid));
                 m.xattr(QStringLiteral("page.html"), "user.origin", "theirs");
                 return true;
             }},
        {.name = "own file with an ACL and xattrs",
         .make =
             [s, o, acl](const SituationMaker& m) {
                 m.file(QStringLiteral("page.html"), s, 0640);
                 m.acl(QStringLiteral("page.html"),
                       acl("u::rw-,u:%1:r--,g::r--,m::r--,o::---", o.uid));
                 m.xattr(QStringLiteral("page.html"), "user.note", "kept");
                 if (s.uid == 0) { // only root sees trusted attributes
                     m.xattr(QStringLiteral("page.html"), "trusted.note", "root's");
                 }
                 return true;
             }},
        {.name = "own file with a second hard link",
         .make =
             [s](const SituationMaker& m) {
                 // Renaming a new file over page.html would leave other-name.html on the old inode
                 // with the old document, so the bytes have to go into the existing inode.
                 m.file(QStringLiteral("page.html"), s, 0644);
                 m.hardLink(QStringLiteral("page.html"), QStringLiteral("other-name.html"));
                 return true;
             },
         .secondName = QStringLiteral("other-name.html"),
         .inode = Inode::Same},
        {.name = "named pipe",
         .make =
             [s](const SituationMaker& m) {
                 m.fifo(QStringLiteral("page.html"), s);
                 return true;
             }},
        {.name = "character device",
         .make =
             [](const SituationMaker& m) {
                 return m.characterDevice(QStringLiteral("page.html"));
             }},
        {.name = "socket",
         .make =
             [s](const SituationMaker& m) {
                 m.socket(QStringLiteral("page.html"), s);
                 return true;
             }},
        {.name = "link to the saver's own file",
         .make =
             [s](const SituationMaker& m) {
                 // The expected new inode is that of target.html; the link at page.html stays as
                 // it is.
                 m.file(QStringLiteral("target.html"), s, 0644);
                 m.symlink(QStringLiteral("page.html"), m.at(QStringLiteral("target.html")), s);
                 return true;
             },
         .receiver = QStringLiteral("target.html"),
         .inode = Inode::New},
        {.name = "another user's link in a sticky world-writable folder",
         .make =
             [](const SituationMaker& m) {
                 // The target and its folder are open to everyone, so the link is the only
                 // obstacle: with fs.protected_symlinks on, Linux does not follow another user's
                 // link in such a folder, even for root. The twin's answer decides what is
                 // expected, so the test holds with the setting on or off.
                 m.folder(QStringLiteral("shared"), {0, 0}, 01777);
                 m.folder(QStringLiteral("theirs"), m.other, 0777);
                 m.file(QStringLiteral("theirs/page.html"), m.other, 0666);
                 m.symlink(QStringLiteral("shared/page.html"),
                           m.at(QStringLiteral("theirs/page.html")), m.other);
                 return true;
             },
         .path = link,
         .receiver = QStringLiteral("theirs/page.html")},
        {.name = "another user's dangling link in a sticky folder, into a private folder",
         .make =
             [](const SituationMaker& m) {
                 // The receiver does not exist yet and lies in a folder only root may enter. If
                 // the kernel lets root through the link, the save makes a new file, which must
                 // belong to the saver.
                 m.folder(QStringLiteral("shared"), {0, 0}, 01777);
                 m.folder(QStringLiteral("private"), {0, 0}, 0700);
                 m.symlink(QStringLiteral("shared/page.html"),
                           m.at(QStringLiteral("private/page.html")), m.other);
                 return true;
             },
         .path = link,
         .receiver = QStringLiteral("private/page.html")},
        {.name = "another user's world-writable file in a sticky world-writable folder",
         .make =
             [](const SituationMaker& m) {
                 // Mode 0666 lets anyone write, but the sticky bit keeps an ordinary user from
                 // renaming over another's file, and with fs.protected_regular Linux may also
                 // refuse an open with O_CREAT.
                 m.folder(QStringLiteral("shared"), {0, 0}, 01777);
                 m.file(QStringLiteral("shared/page.html"), m.other, 0666);
                 return true;
             },
         .path = link,
         .receiver = link},
        {.name = "own dangling link, the document beyond the file-size limit",
         .make =
             [s](const SituationMaker& m) {
                 // There is no target.html before the save, and there must be none after the
                 // refusal: an unfinished file counts as a change.
                 m.symlink(QStringLiteral("page.html"), m.at(QStringLiteral("target.html")), s);
                 return true;
             },
         .receiver = QStringLiteral("target.html"),
         .sizeLimit = 200},
        {.name = "own file named as the kernel names a deleted one",
         .make =
             [s](const SituationMaker& m) {
                 // Linux adds this suffix to the link under /proc/self/fd when an open file's name
                 // is gone. A file really called so must be saved like any other.
                 m.file(QStringLiteral("page.html (deleted)"), s, 0644);
                 return true;
             },
         .path = QStringLiteral("page.html (deleted)"),
         .receiver = QStringLiteral("page.html (deleted)")},
        {.name = "another user's writable file in a folder only they may write",
         .make =
             [](const SituationMaker& m) {
                 // For an ordinary saver KernelWriteAnswer gives 0, as the file is 0666, but
                 // KernelFolderAnswer gives EACCES, as the folder is another's with mode 0755. So
                 // a refusal is expected; root passes both.
                 m.folder(QStringLiteral("theirs"), m.other, 0755);
                 m.file(QStringLiteral("theirs/page.html"), m.other, 0666);
                 return true;
             },
         .path = QStringLiteral("theirs/page.html"),
         .receiver = QStringLiteral("theirs/page.html")},
        {.name = "own file, the document beyond the file-size limit",
         .make = file(s, 0644),
         .sizeLimit = 200},
        {.name = "own file with a second hard link, the document beyond the file-size limit",
         .make =
             [s](const SituationMaker& m) {
                 // With two names the file is written in place, so a write that stops at the limit
                 // may already have touched the old document. The old bytes must be there
                 // afterwards, with no copy left in the folder.
                 m.file(QStringLiteral("page.html"), s, 0644);
                 m.hardLink(QStringLiteral("page.html"), QStringLiteral("other-name.html"));
                 return true;
             },
         .secondName = QStringLiteral("other-name.html"),
         .inode = Inode::Same,
         .sizeLimit = 200},
    };
}

// The second user, taken from the system's accounts where it has a nobody, else by the number
// 65534.
Account Nobody() {
    const passwd* nobody = ::getpwnam("nobody");
    return nobody != nullptr ? Account{nobody->pw_uid, nobody->pw_gid} : Account{65534, 65534};
}

// With root /tmp/x, twin save and index 3 this gives /tmp/x/save/3. Maker and saver both build
// their paths here, which keeps them in step.
QString Folder(const QString& root, const char* twin, size_t index) {
    return root + u'/' + QLatin1StringView(twin) + u'/' + QString::number(index);
}

/// Makes every situation twice under root, for the saver.
void MakeSituations(const QString& root, Account saver) {
    const std::vector<Situation> situations = Situations(saver, Nobody());
    // The probe twin is opened, written and may gain files while the kernel is asked; the save
    // twin stays as made until the save.
    for (const char* twin : {"probe", "save"}) {
        ASSERT_TRUE(QDir().mkpath(root + u'/' + QLatin1StringView(twin)));
        for (size_t i = 0; i < situations.size(); ++i) {
            const QString folder = Folder(root, twin, i);
            ASSERT_TRUE(QDir().mkpath(folder));
            // mkpath made the folder root's. Without this an ordinary saver could create no file
            // in it, and the folder would be the reason for refusals meant to test the file.
            ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), saver.uid, saver.gid), 0);
            const SituationMaker maker(folder, saver, Nobody());
            if (!situations[i].make(maker)) {
                QDir(folder).removeRecursively(); // the saver skips what is not there
            }
        }
    }
}

/// The errno with which this user may not make a file in folder, else 0.
int KernelFolderAnswer(const QString& folder) {
    const QByteArray probe = QFile::encodeName(folder + QStringLiteral("/.probe"));
    // O_EXCL fails on a name that exists, so success means a new entry was really made; it is
    // removed again below.
    const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        return errno;
    }
    ::close(fd);
    ::unlink(probe.constData());
    return 0;
}

// Holds the saving half that both ways of running share: AsRoot calls it directly,
// AsAnOrdinaryUser through a child process that has become the user.
class SaveIdentityTest : public RealFilesWindowTest {
  protected:
    /// Saves to every situation made under root, as the user this process runs as.
    void saveToEverySituation(const QString& root) {
        // These must be the numbers the situations were made for, since owners and ACL texts are
        // built from them.
        const Account saver{::getuid(), ::getgid()};
        const std::vector<Situation> situations = Situations(saver, Nobody());
        QStringList notMade;
        type(QStringLiteral("保存"));
        for (size_t i = 0; i < situations.size(); ++i) {
            const Situation& s = situations[i];
            SCOPED_TRACE(s.name);
            const QString probe = Folder(root, "probe", i);
            const QString folder = Folder(root, "save", i);
            // MakeSituations removed this folder if the situation could not be made; the name is
            // kept for the skip message at the end.
            if (!QFileInfo::exists(folder)) {
                notMade << QString::fromUtf8(s.name);
                continue;
            }
            const QString path = folder + u'/' + s.path;
            const QString receiver = folder + u'/' + s.receiver;
            // May differ from the situation's own folder. A left-over file could turn up in
            // either, so both are listed before and after.
            const QString receiverFolder = QFileInfo(receiver).path();

            // What the kernel lets this user do, asked on the twin.
            const FileRecord probed = Record(probe + u'/' + s.path);
            // Read from the record, not found out by opening: opening a pipe for writing waits for
            // a reader, and a device like /dev/null would take the bytes although the save has to
            // refuse it.
            const bool special =
                probed.exists && probed.linkTarget.isEmpty() && !S_ISREG(probed.mode);
            // The first obstacle found is the expected one, in the order write, folder, size. An
            // own 0444 file gives EACCES for an ordinary user and 0 for root.
            int refusal = special ? 0 : KernelWriteAnswer(probe + u'/' + s.path);
            // A writable file is not enough: a refusal is also expected where the user can make no
            // file beside the receiver.
            if (!special && refusal == 0) {
                refusal = KernelFolderAnswer(QFileInfo(probe + u'/' + s.receiver).path());
            }
            // EFBIG is the errno of a write past the process's file-size limit.
            if (!special && refusal == 0 && s.sizeLimit != 0) {
                refusal = EFBIG;
            }

            // The path's record shows a link itself, the receiver's the file behind it; without a
            // link both describe the same file.
            const FileRecord pathBefore = Record(path);
            const FileRecord before = Record(receiver);
            // When both folders are the same its entries stand here twice, as they do after the
            // save, so the lists still compare equal.
            const QStringList entriesBefore = Entries(folder) + Entries(receiverFolder);
            // The index, as in save-3, marks the document as this save's and not an earlier one's.
            const QString title = QStringLiteral("save-%1").arg(i);
            messages().clear();
            {
                // The limit holds for the whole process, so this scope ends it before the log is
                // written and the next situation is saved.
                std::unique_ptr<FileSizeLimit> limit;
                if (s.sizeLimit != 0) {
                    limit = std::make_unique<FileSizeLimit>(s.sizeLimit);
                    ASSERT_TRUE(limit->active());
                }
                saveAs(path, title);
            }
            const FileRecord after = Record(receiver);
            // One line a situation in the log: what the kernel said and what the save did.
            std::printf("  %-75s %s\n", s.name,
                        messages().empty() ? "saved"
                                           : qPrintable(messages()[0].text.section(u'\n', 2)));
            // A refusal must name the path and the reason: the program's own words for a thing
            // that is no regular file, the system's text for an errno.
            if (special || refusal != 0) {
                ASSERT_EQ(messages().size(), 1U) << "no refusal";
                const QString& text = messages()[0].text;
                EXPECT_EQ(messages()[0].icon, platform::MessageIcon::Error);
                EXPECT_TRUE(text.contains(QDir::toNativeSeparators(path))) << text.toStdString();
                const QString reason = special ? QStringLiteral("通常のファイルではありません")
                                               : qt_error_string(refusal);
                EXPECT_TRUE(text.contains(reason))
                    << text.toStdString() << "\nwanted the reason: " << reason.toStdString();
                EXPECT_TRUE(after.sameIdentity(before))
                    << "before: " << before.describe() << "\nafter:  " << after.describe();
                EXPECT_EQ(after.content, before.content);
                // Catches a file that was replaced and then restored from a copy: same bytes,
                // other inode.
                EXPECT_EQ(after.inode, before.inode);
            } else {
                ASSERT_TRUE(messages().empty()) << messages()[0].text.toStdString();
                EXPECT_TRUE(after.content.contains("<title>" + title.toLatin1() + "</title>"))
                    << after.content.left(300).constData();
                EXPECT_TRUE(after.content.endsWith("</html>"));
                if (before.exists) {
                    // Set-ID bits and capabilities as a write into the twin left them.
                    FileRecord expected = before;
                    // Appends a byte to the probe twin; only the resulting mode and xattrs are
                    // taken over, the rest still comes from before. An own 04755 program should
                    // end as 0755 when an ordinary user saves, while root's write keeps the
                    // set-user-ID bit.
                    const FileRecord written = KernelWritten(probe + u'/' + s.path);
                    expected.mode = written.mode;
                    expected.xattrs = written.xattrs;
                    EXPECT_TRUE(after.sameIdentity(expected))
                        << "before: " << before.describe() << "\nwanted: " << expected.describe()
                        << "\nafter:  " << after.describe();
                } else {
                    EXPECT_EQ(after.uid, saver.uid) << "a new file is the saver's";
                }
                if (!s.secondName.isEmpty()) {
                    EXPECT_EQ(ReadFile(folder + u'/' + s.secondName), after.content)
                        << "the other name kept the old content";
                }
                if (s.inode == Inode::New) {
                    EXPECT_NE(after.inode, before.inode) << "not replaced whole";
                }
            }
            if (s.inode == Inode::Same) {
                EXPECT_EQ(after.inode, before.inode);
            }
            // A rename onto the path itself would put a regular file where the link was, and
            // linkTarget would then be empty.
            const FileRecord pathAfter = Record(path);
            EXPECT_EQ(pathAfter.linkTarget, pathBefore.linkTarget) << "the link itself changed";
            QStringList entriesAfter = Entries(folder) + Entries(receiverFolder);
            // A file newly made through a dangling link is a wanted entry, so it is taken out
            // before the lists are compared.
            if (!before.exists && after.exists) {
                entriesAfter.removeOne(QFileInfo(receiver).fileName());
            }
            EXPECT_EQ(entriesAfter, entriesBefore) << "a temporary file or safety copy is left";
        }

        // The window goes on, and saves again where it may.
        type(QStringLiteral("D"));
        EXPECT_TRUE(text2()->text().endsWith(QStringLiteral("\">D</font>")));
        messages().clear();
        saveAs(at(QStringLiteral("good.html")));
        EXPECT_TRUE(messages().empty());
        EXPECT_TRUE(ReadFile(at(QStringLiteral("good.html"))).contains("\">D</font>"));
        // Comes last because GTEST_SKIP returns at once; failures recorded above still count.
        if (!notMade.isEmpty()) {
            GTEST_SKIP() << "could not be made here: " << notMade.join(u", ").toStdString();
        }
    }
};

TEST_F(SaveIdentityTest, AsRoot) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root, to make other users' files";
    }
    const QTemporaryDir root;
    // An ASSERT inside MakeSituations returns only from that function; the wrapper stops this test
    // too, before anything is saved to half-made situations.
    ASSERT_NO_FATAL_FAILURE(MakeSituations(root.path(), {0, 0}));
    saveToEverySituation(root.path());
}

// The same situations made by root for an ordinary system user, who saves
// through the window in a copy of this program started with setpriv.
TEST_F(SaveIdentityTest, AsAnOrdinaryUser) {
    // The steps: make the user, make the situations for it, copy this program to where the user
    // can run it, run the disabled test below as that user, and judge its exit and output.
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root, to make other users' files and become another user";
    }
    // A user of this run's own, removed again at the end; useradd and userdel
    // refuse while another run holds the lock on /etc/passwd, so they retry.
    const QString userName =
        QStringLiteral("honomitsu-save-%1").arg(QCoreApplication::applicationPid());
    // Up to 100 tries with 100 ms after each, so about 10 seconds of waiting besides the commands'
    // own time. A command that cannot be started counts as a failed try.
    const auto retried = [](const QString& command, const QStringList& arguments) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            if (QProcess::execute(command, arguments) == 0) {
                return true;
            }
            QThread::msleep(100);
        }
        return false;
    };
    // The name has 15 characters before the process number, which on Linux has at most 7 digits:
    // 22 in all, within useradd's limit of 32.
    ASSERT_TRUE(retried(QStringLiteral("useradd"),
                        {QStringLiteral("--system"), QStringLiteral("--user-group"),
                         QStringLiteral("--no-create-home"), QStringLiteral("--home-dir"),
                         QStringLiteral("/nonexistent"), QStringLiteral("--shell"),
                         QStringLiteral("/usr/sbin/nologin"), userName}))
        << "useradd could not make " << userName.toStdString();
    // Set up as soon as the user exists, so that a failing ASSERT below also removes it. Declared
    // before root and child, it is destroyed after them, when no process of the user is left to
    // make userdel refuse.
    const auto removeUser = qScopeGuard([&] { retried(QStringLiteral("userdel"), {userName}); });
    const passwd* user = ::getpwnam(userName.toLatin1().constData());
    ASSERT_NE(user, nullptr) << "no user " << userName.toStdString() << " after useradd";
    // Copied at once, because Nobody() calls getpwnam again and may overwrite the record.
    const Account saver{user->pw_uid, user->pw_gid};

    // Outside any private folder, so that the user reaches the program and the situations.
    QTemporaryDir root(QStringLiteral("/tmp/honomitsu-save-XXXXXX"));
    ASSERT_TRUE(root.isValid());
    // QTemporaryDir makes its folder with mode 0700, which would shut the user out of everything
    // in it.
    ASSERT_EQ(::chmod(QFile::encodeName(root.path()).constData(), 0755), 0);
    ASSERT_NO_FATAL_FAILURE(MakeSituations(root.path() + QStringLiteral("/situations"), saver));
    const QString program = root.filePath(QStringLiteral("hardening_tests"));
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(), program));
    // The copy belongs to root, so the user comes under the permissions for others and needs both
    // reading and running.
    ASSERT_TRUE(QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOther |
                                                   QFile::ReadOther));
    // Serves as HOME and working directory; root's home, inherited otherwise, may be closed to the
    // user.
    const QString home = root.filePath(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(home));
    ASSERT_EQ(::chown(QFile::encodeName(home).constData(), saver.uid, saver.gid), 0);

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kSituationsVariable),
                       root.filePath(QStringLiteral("situations")));
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // A runtime folder of the user's own: without one Qt makes /tmp/runtime-USER.
    const QString runtime = root.filePath(QStringLiteral("runtime"));
    ASSERT_TRUE(QDir().mkpath(runtime));
    ASSERT_EQ(::chown(QFile::encodeName(runtime).constData(), saver.uid, saver.gid), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(runtime).constData(), 0700), 0);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    // The sanitizer build's leak suppressions may lie where the user cannot read them.
    QStringList lsan = environment.value(QStringLiteral("LSAN_OPTIONS")).split(u':');
    for (QString& option : lsan) {
        if (option.startsWith(QStringLiteral("suppressions="))) {
            // The path follows the 13 characters of suppressions=, so suppressions=/a/b.supp gives
            // /a/b.supp. The other options keep their values and order.
            const QString copy = root.filePath(QStringLiteral("lsan.supp"));
            ASSERT_TRUE(QFile::copy(option.mid(13), copy)) << option.toStdString();
            ASSERT_TRUE(QFile::setPermissions(copy, QFile::permissions(copy) | QFile::ReadOther));
            option = QStringLiteral("suppressions=") + copy;
        }
    }
    // Splitting an unset variable gives one empty string, so without this check the child would
    // get an empty LSAN_OPTIONS that this process does not have.
    if (environment.contains(QStringLiteral("LSAN_OPTIONS"))) {
        environment.insert(QStringLiteral("LSAN_OPTIONS"), lsan.join(u':'));
    }
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.setWorkingDirectory(home);
    // setpriv changes the IDs and then runs the program. With root's supplementary groups left in
    // place, the kernel's answers would not be an ordinary user's, hence --clear-groups.
    // googletest runs a test named DISABLED_ only with the extra flag, and the filter keeps all
    // others out.
    child.start(
        QStringLiteral("setpriv"),
        {QStringLiteral("--reuid=%1").arg(saver.uid), QStringLiteral("--regid=%1").arg(saver.gid),
         QStringLiteral("--clear-groups"), QStringLiteral("--"), program,
         QStringLiteral("--gtest_also_run_disabled_tests"),
         QStringLiteral(
             "--gtest_filter=SaveIdentityTest.DISABLED_AsTheUserTheSituationsWereMadeFor")});
    ASSERT_TRUE(child.waitForFinished(120000)) << "the user's run did not end";
    const QByteArray output = child.readAll();
    // Checked before the exit code, which means nothing after a crash.
    ASSERT_EQ(child.exitStatus(), QProcess::NormalExit) << output.constData();
    EXPECT_EQ(child.exitCode(), 0) << output.constData();
    std::fputs(output.constData(), stdout); // the user's situations, line by line
    // With a filter that matches no test googletest can still exit with 0, so the output must show
    // that one test passed.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.constData();
    if (output.contains("[  SKIPPED ]")) {
        GTEST_SKIP() << output.mid(output.indexOf("could not be made")).constData();
    }
}

// The user's side of AsAnOrdinaryUser; run by it, never on its own.
TEST_F(SaveIdentityTest, DISABLED_AsTheUserTheSituationsWereMadeFor) {
    const QString root = qEnvironmentVariable(kSituationsVariable);
    ASSERT_FALSE(root.isEmpty()) << kSituationsVariable << " names no situations";
    // Root may write nearly everything, so refusals meant for an ordinary user would not come up.
    ASSERT_NE(::geteuid(), 0U) << "meant to run as an ordinary user";
    saveToEverySituation(root);
}

} // namespace
} // namespace honomitsu::testing
