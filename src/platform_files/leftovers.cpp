#include "platform_files/leftovers.h"

#include "platform_files/posix_files.h"

#include <QList>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace honomitsu::platform {

namespace {

/// The names in the folder that have the pattern of name's temporary files.
QList<QByteArray> Candidates(int dir, const QByteArray& name) {
    QList<QByteArray> found;
    const int listing = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) {
        return found;
    }
    DIR* entries = ::fdopendir(listing); // owns listing from here on
    if (entries == nullptr) {
        ::close(listing);
        return found;
    }
    while (const dirent* entry = ::readdir(entries)) {
        if (IsTemporaryNameOf(entry->d_name, name)) {
            found.append(entry->d_name);
        }
    }
    ::closedir(entries);
    return found;
}

/// Opens a leftover file of this user's and locks it. The lock fails while
/// the save that made the file is still running. Returns an invalid
/// descriptor when the entry is not such a file or is still in use.
FileDescriptor OpenUnused(int dir, const QByteArray& entry, struct stat& info) {
    if (::fstatat(dir, entry.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
        return {};
    }
    // A temporary file has the mode of the file it replaces, and that mode
    // may let this user write it but not read it.
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    short lockType = F_RDLCK;
    FileDescriptor file(::openat(dir, entry.constData(), O_RDONLY | kFlags));
    if (!file.valid()) {
        lockType = F_WRLCK;
        file.reset(::openat(dir, entry.constData(), O_WRONLY | kFlags));
    }
    struct stat opened {};
    if (!file.valid() || ::fstat(file.get(), &opened) != 0 || !SameFile(opened, info)) {
        return {};
    }
    struct flock whole {};
    whole.l_type = lockType;
    whole.l_whence = SEEK_SET;
    if (::fcntl(file.get(), F_OFD_SETLK, &whole) != 0) {
        return {};
    }
    return file;
}

} // namespace

void RemoveLeftovers(int dir, const QByteArray& name) {
    const int saved = errno;
    for (const QByteArray& entry : Candidates(dir, name)) {
        struct stat info {};
        const FileDescriptor unused = OpenUnused(dir, entry, info);
        struct stat now {};
        // Removed while the lock is held, and only if the name still leads
        // to the file that was locked.
        if (unused.valid() && ::fstatat(dir, entry.constData(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
            SameFile(now, info)) {
            ::unlinkat(dir, entry.constData(), 0);
        }
    }
    errno = saved;
}

} // namespace honomitsu::platform
