/*
 * Builds files, folders, links and special files with chosen owners, modes and attributes, and
 * records what is at a path so that two moments can be compared. SituationMaker's methods take
 * names and resolve them with at(), while the free functions take full paths. A failed ASSERT
 * leaves only the method it is in, so the calling test goes on unless it checks for the failure
 * itself.
 */
#include "file_situations.h"

#include "file_failures.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/acl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace honomitsu::testing {

namespace {
QByteArray Native(const QString& path) {
    return QFile::encodeName(path);
}
} // namespace

// The path is part of the content, so files made under different names differ in their bytes.
// chmod comes after chown because a change of owner can clear the set-user-ID and set-group-ID
// bits.
void SituationMaker::file(const QString& name, Account owner, mode_t mode) const {
    const QByteArray path = Native(at(name));
    WriteFile(at(name), QByteArray("<html>the earlier document of ") + path + "</html>");
    ASSERT_EQ(::chown(path.constData(), owner.uid, owner.gid), 0) << path.constData();
    ASSERT_EQ(::chmod(path.constData(), mode), 0) << path.constData();
}

// mkdir's mode is cut down by the umask, so the wanted mode is set by chmod at the end.
void SituationMaker::folder(const QString& name, Account owner, mode_t mode) const {
    const QByteArray path = Native(at(name));
    ASSERT_EQ(::mkdir(path.constData(), 0700), 0) << path.constData();
    ASSERT_EQ(::chown(path.constData(), owner.uid, owner.gid), 0);
    ASSERT_EQ(::chmod(path.constData(), mode), 0);
}

// The target is stored as given, without at(), so it may be relative or lead nowhere. lchown
// changes the link itself; chown would follow it.
void SituationMaker::symlink(const QString& name, const QString& target, Account owner) const {
    const QByteArray path = Native(at(name));
    ASSERT_EQ(::symlink(Native(target).constData(), path.constData()), 0) << path.constData();
    ASSERT_EQ(::lchown(path.constData(), owner.uid, owner.gid), 0);
}

void SituationMaker::hardLink(const QString& existing, const QString& name) const {
    ASSERT_EQ(::link(Native(at(existing)).constData(), Native(at(name)).constData()), 0);
}

void SituationMaker::acl(const QString& name, const QString& text) const {
    acl_t acl = acl_from_text(text.toUtf8().constData());
    ASSERT_NE(acl, nullptr) << text.toStdString();
    // The result is kept so that the ACL is freed before an assertion can return.
    const int set = acl_set_file(Native(at(name)).constData(), ACL_TYPE_ACCESS, acl);
    acl_free(acl);
    ASSERT_EQ(set, 0) << "setting the ACL " << text.toStdString() << ": " << std::strerror(errno);
}

void SituationMaker::xattr(const QString& name, const char* attribute,
                           const QByteArray& value) const {
    ASSERT_EQ(::setxattr(Native(at(name)).constData(), attribute, value.constData(),
                         static_cast<size_t>(value.size()), 0),
              0)
        << attribute << ": " << std::strerror(errno);
}

void SituationMaker::fifo(const QString& name, Account owner) const {
    const QByteArray path = Native(at(name));
    ASSERT_EQ(::mkfifo(path.constData(), 0666), 0);
    ASSERT_EQ(::chown(path.constData(), owner.uid, owner.gid), 0);
    ASSERT_EQ(::chmod(path.constData(), 0666), 0);
}

// Reports failure instead of asserting, since making a device node needs a privilege the process
// may not have; the caller can decide what to do.
bool SituationMaker::characterDevice(const QString& name) const {
    const QByteArray path = Native(at(name));
    return ::mknod(path.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0 &&
           ::chmod(path.constData(), 0666) == 0;
}

// bind creates the entry in the file system, and it stays there after the descriptor is closed.
// The strict length check leaves room for the terminating zero that the zeroed address provides.
void SituationMaker::socket(const QString& name, Account owner) const {
    const QByteArray path = Native(at(name));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.size(), qsizetype(sizeof address.sun_path)) << "socket path too long";
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    const int bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    ::close(fd);
    ASSERT_EQ(bound, 0) << std::strerror(errno);
    ASSERT_EQ(::chown(path.constData(), owner.uid, owner.gid), 0);
    ASSERT_EQ(::chmod(path.constData(), 0666), 0);
}

// Leaves out inode and content on purpose of comparison: a file replaced by a new one with other
// bytes still counts as the same if its type, mode, owner, links, ACL and attributes match.
bool FileRecord::sameIdentity(const FileRecord& other) const {
    return exists == other.exists && linkTarget == other.linkTarget && mode == other.mode &&
           uid == other.uid && gid == other.gid && links == other.links && acl == other.acl &&
           xattrs == other.xattrs;
}

std::string FileRecord::describe() const {
    if (!exists) {
        return "nothing";
    }
    std::ostringstream out;
    out << std::oct << "mode " << mode << std::dec << ", owner " << uid << ':' << gid << ", "
        << links << " link(s), inode " << inode;
    if (!linkTarget.isEmpty()) {
        out << ", reached through a link to " << linkTarget.constData();
    }
    out << ", ACL [" << acl.simplified().toStdString() << "], xattrs {";
    for (auto i = xattrs.cbegin(); i != xattrs.cend(); ++i) {
        out << i.key().constData() << '=' << i.value().constData() << ' ';
    }
    out << "}, " << content.size() << " bytes";
    return out.str();
}

// lstat looks at the entry itself and finds a link's target; stat then follows the link, so mode,
// owner and content are those of the file behind it. Anything but a regular file returns before
// the content is read, since reading a FIFO could block.
FileRecord Record(const QString& path) {
    FileRecord record;
    const QByteArray native = Native(path);
    struct stat entry {};
    if (::lstat(native.constData(), &entry) != 0) {
        return record;
    }
    if (S_ISLNK(entry.st_mode)) {
        QByteArray target(4096, Qt::Uninitialized);
        const ssize_t size = ::readlink(native.constData(), target.data(), 4096);
        // readlink adds no terminating zero, so the returned length decides where the target ends.
        target.truncate(size > 0 ? size : 0);
        record.linkTarget = target;
    }
    struct stat info {};
    if (::stat(native.constData(), &info) != 0) {
        record.exists = !record.linkTarget.isEmpty(); // a link to nothing
        return record;
    }
    record.exists = true;
    record.mode = info.st_mode;
    record.uid = info.st_uid;
    record.gid = info.st_gid;
    record.links = info.st_nlink;
    record.inode = info.st_ino;
    if (!S_ISREG(info.st_mode)) {
        return record;
    }
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        record.content = ReadFile(path);
    } else {
        // Without read permission, size and modification time stand in for the bytes, so a change
        // can still show up in a comparison.
        record.content = "unreadable, " + QByteArray::number(qlonglong(info.st_size)) +
                         " bytes, changed " + QByteArray::number(qlonglong(info.st_mtim.tv_sec)) +
                         '.' + QByteArray::number(qlonglong(info.st_mtim.tv_nsec));
    }
    if (acl_t acl = acl_get_file(native.constData(), ACL_TYPE_ACCESS); acl != nullptr) {
        char* text = acl_to_text(acl, nullptr);
        record.acl = QString::fromUtf8(text);
        acl_free(text);
        acl_free(acl);
    }
    // listxattr returns the names one after another, each ended by a zero byte, so the split
    // leaves an empty last piece that the loop skips. A value longer than 4096 bytes makes
    // getxattr fail and is recorded as unreadable.
    QByteArray names(65536, Qt::Uninitialized);
    const ssize_t size = ::listxattr(native.constData(), names.data(), 65536);
    for (const QByteArray& name : names.left(size > 0 ? size : 0).split('\0')) {
        if (name.isEmpty() || name.startsWith("system.")) { // the ACL is compared as text above
            continue;
        }
        QByteArray value(4096, Qt::Uninitialized);
        const ssize_t length = ::getxattr(native.constData(), name.constData(), value.data(), 4096);
        record.xattrs.insert(name, length >= 0 ? value.left(length) : QByteArray("<unreadable>"));
    }
    return record;
}

// QDir::System is needed for FIFOs, sockets and dangling links to be listed; sorting by name makes
// two listings comparable.
QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Returns 0 if the kernel lets this process open the path for writing, otherwise the errno.
// Existing content stays, but a missing file is created empty. O_NONBLOCK makes a FIFO without a
// reader fail at once with ENXIO instead of waiting.
int KernelWriteAnswer(const QString& path) {
    const int fd = ::open(Native(path).constData(),
                          O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        return errno;
    }
    ::close(fd);
    return 0;
}

// Appends one byte and records the file afterwards, which shows what a plain write does to the
// metadata, such as clearing a set-user-ID bit. The file must already exist. EXPECT is used
// because ASSERT cannot return from a function with a result.
FileRecord KernelWritten(const QString& path) {
    const int fd = ::open(Native(path).constData(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC);
    EXPECT_GE(fd, 0) << path.toStdString() << ": " << std::strerror(errno);
    if (fd >= 0) {
        EXPECT_EQ(::write(fd, "x", 1), 1) << path.toStdString() << ": " << std::strerror(errno);
        ::close(fd);
    }
    return Record(path);
}

} // namespace honomitsu::testing
