#include "platform/qt_file_output.h"

#include "platform/file_identity.h"
#include "platform/posix_files.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace honomitsu::platform {

namespace {

constexpr int kOpenFlags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC; // a FIFO must never block the window

QString NotRegular(mode_t mode) {
    if (S_ISDIR(mode)) {
        return SystemReason(EISDIR);
    }
    const char* kind = S_ISFIFO(mode)   ? "名前付きパイプ (FIFO)"
                       : S_ISCHR(mode)  ? "キャラクタデバイス"
                       : S_ISBLK(mode)  ? "ブロックデバイス"
                       : S_ISSOCK(mode) ? "ソケット"
                                        : "特殊なファイル";
    return QStringLiteral("通常のファイルではありません: %1").arg(QString::fromUtf8(kind));
}

QString Changed() {
    return QStringLiteral("保存の途中でファイルが入れ替わりました");
}

/// A folder, opened for the *at() calls, and a name in it.
struct Place {
    FileDescriptor dir;
    QByteArray name;
    QByteArray path;
};

bool OpenPlace(const QByteArray& path, Place& place) {
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray dir = slash < 0    ? QByteArray(".")
                           : slash == 0 ? QByteArray("/")
                                        : path.left(slash);
    place.name = path.mid(slash + 1);
    place.path = path;
    place.dir.reset(::open(dir.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    return place.dir.valid();
}

/// Where the open file really lies: the kernel's own name for it, so that
/// symlinks are resolved exactly as the open resolved them.
QByteArray ResolvedPath(int fd, const QByteArray& path, bool viaLink) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    QByteArray target(4096, Qt::Uninitialized);
    const ssize_t size = ::readlink(link, target.data(), static_cast<size_t>(target.size()));
    if (size > 0 && size < target.size() && target.at(0) == '/') {
        target.truncate(size);
        return target;
    }
    if (!viaLink) {
        return path;
    }
    char* real = ::realpath(path.constData(), nullptr);
    const QByteArray resolved = real != nullptr ? QByteArray(real) : QByteArray();
    std::free(real);
    return resolved;
}

/// True while name in place is still the file opened as info.
bool StillThere(const Place& place, const struct stat& info) {
    struct stat now {};
    return ::fstatat(place.dir.get(), place.name.constData(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
           SameFile(now, info);
}

bool WriteAndSync(int fd, const QByteArray& bytes) {
    return WriteAllAt(fd, bytes.constData(), bytes.size()) && ::ftruncate(fd, bytes.size()) == 0 &&
           ::fsync(fd) == 0;
}

QString NoFolderRoom(int error) {
    return QStringLiteral("フォルダに一時ファイルを作れません: %1").arg(SystemReason(error));
}

// A path where nothing is yet: the whole document goes to a temporary file,
// which takes the name only if still nobody else has.
QString CreateNewFile(const QByteArray& path, const QByteArray& bytes) {
    Place place;
    if (!OpenPlace(path, place)) {
        return SystemReason(errno);
    }
    TemporaryFile temp(place.dir.get(), place.name, 0666);
    if (!temp.valid()) {
        return NoFolderRoom(errno);
    }
    if (!WriteAndSync(temp.fd(), bytes)) {
        return SystemReason(errno);
    }
    int moved = ::renameat2(place.dir.get(), temp.name().constData(), place.dir.get(),
                            place.name.constData(), RENAME_NOREPLACE);
    if (moved != 0 && errno == EINVAL) { // a file system without the no-replace rename
        moved = ::linkat(place.dir.get(), temp.name().constData(), place.dir.get(),
                         place.name.constData(), 0);
        if (moved != 0) {
            return SystemReason(errno);
        }
        return {}; // the temporary name goes with temp
    }
    if (moved != 0) {
        return errno == EEXIST ? Changed() : SystemReason(errno);
    }
    temp.keep();
    return {};
}

// Writes into the file itself, which keeps every link and its identity; a
// copy of the old content beside it puts the old bytes back if the write fails.
QString WriteInPlace(int fd, const struct stat& info, const Place& place, const QByteArray& bytes) {
    const FileDescriptor reader(
        ::openat(place.dir.get(), place.name.constData(), O_RDONLY | O_NOFOLLOW | kOpenFlags));
    struct stat readInfo {};
    if (!reader.valid()) {
        return QStringLiteral("元の内容の控えを作れません: %1").arg(SystemReason(errno));
    }
    if (::fstat(reader.get(), &readInfo) != 0 || !SameFile(readInfo, info)) {
        return Changed();
    }
    TemporaryFile copy(place.dir.get(), place.name, 0600);
    if (!copy.valid()) {
        return QStringLiteral("元の内容の控えを作れません: %1").arg(SystemReason(errno));
    }
    if (!CopyContent(reader.get(), copy.fd()) || ::fsync(copy.fd()) != 0) {
        return QStringLiteral("元の内容の控えを作れません: %1").arg(SystemReason(errno));
    }
    if (WriteAndSync(fd, bytes)) {
        return {};
    }
    const QString reason = SystemReason(errno);
    if (CopyContent(copy.fd(), fd) && ::fsync(fd) == 0) {
        return reason;
    }
    // The old bytes stay in the copy, which the user still needs.
    copy.keep();
    QByteArray dir = place.path.left(place.path.lastIndexOf('/') + 1);
    return QStringLiteral("%1\n元の内容は %2 に残してあります")
        .arg(reason, QFile::decodeName(dir + copy.name()));
}

// An existing regular file, open for writing: a temporary file with its
// identity renamed over it, or, where that cannot be, a write in place.
QString ReplaceExisting(int fd, const struct stat& info, const QByteArray& path, bool viaLink,
                        const QByteArray& bytes) {
    Place place;
    const QByteArray target = ResolvedPath(fd, path, viaLink);
    if (target.isEmpty() || info.st_nlink == 0) { // gone from every folder since the open
        return Changed();
    }
    if (!OpenPlace(target, place)) {
        return SystemReason(errno);
    }
    if (!StillThere(place, info)) {
        return Changed();
    }
    if (info.st_nlink == 1) {
        TemporaryFile temp(place.dir.get(), place.name, 0600);
        if (!temp.valid()) {
            return NoFolderRoom(errno);
        }
        if (!WriteAndSync(temp.fd(), bytes)) {
            return SystemReason(errno);
        }
        if (CarryIdentity(fd, info, temp.fd())) {
            if (!StillThere(place, info)) {
                return Changed();
            }
            if (::renameat(place.dir.get(), temp.name().constData(), place.dir.get(),
                           place.name.constData()) != 0) {
                return SystemReason(errno);
            }
            temp.keep();
            return {};
        }
    }
    return WriteInPlace(fd, info, place, bytes);
}

// The open made the file a failed save was meant for: nothing new stays. A
// file of this user's that is still empty and still at its name is the one
// the open made (or one made by this same user in that very moment, empty).
void RemoveMadeFile(int fd, const struct stat& info, const QByteArray& path, bool viaLink) {
    struct stat now {};
    if (::fstat(fd, &now) != 0 || now.st_size != 0 || now.st_uid != ::geteuid()) {
        return;
    }
    Place place;
    const int saved = errno;
    if (OpenPlace(ResolvedPath(fd, path, viaLink), place) && StillThere(place, info)) {
        ::unlinkat(place.dir.get(), place.name.constData(), 0);
    }
    errno = saved;
}

} // namespace

QString QtFileOutput::replaceFile(const QString& path, const QByteArray& bytes) {
    if (path.isEmpty()) {
        return SystemReason(ENOENT);
    }
    const QByteArray native = QFile::encodeName(path);
    struct stat entry {};
    if (::lstat(native.constData(), &entry) != 0) {
        return errno == ENOENT ? CreateNewFile(native, bytes) : SystemReason(errno);
    }
    // Something is there: it must be a regular file, which the kernel lets
    // this user open for writing. Nothing else is opened at all. Holding what
    // the path leads to now tells, after the open, whether the open made it.
    const bool viaLink = S_ISLNK(entry.st_mode);
    const FileDescriptor earlier(::open(native.constData(), O_PATH | O_CLOEXEC));
    struct stat earlierInfo {};
    if (earlier.valid() && ::fstat(earlier.get(), &earlierInfo) == 0 &&
        !S_ISREG(earlierInfo.st_mode)) {
        return NotRegular(earlierInfo.st_mode);
    }
    // O_CREAT as a shell's redirect has it: the kernel then also applies
    // fs.protected_regular and fs.protected_fifos, and a link to nothing yet
    // gets its target, where the symlink protections allow it.
    const FileDescriptor file(::open(native.constData(), O_WRONLY | O_CREAT | kOpenFlags, 0666));
    if (!file.valid()) {
        return SystemReason(errno);
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) {
        return SystemReason(errno);
    }
    if (!S_ISREG(info.st_mode)) {
        return NotRegular(info.st_mode);
    }
    const bool existed = earlier.valid() && SameFile(earlierInfo, info);
    const QString reason = ReplaceExisting(file.get(), info, native, viaLink, bytes);
    if (!reason.isEmpty() && !existed) {
        RemoveMadeFile(file.get(), info, native, viaLink);
    }
    return reason;
}

} // namespace honomitsu::platform
