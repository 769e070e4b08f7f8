#include "platform_files/qt_file_output.h"

#include "platform_files/file_identity.h"
#include "platform_files/in_place_write.h"
#include "platform_files/leftovers.h"
#include "platform_files/posix_files.h"

#include <QFile>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace honomitsu::platform {

namespace {

constexpr int kOpenFlags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC; // a FIFO must never block the window

SaveResult System(int error) {
    return SaveResult::Failed(SaveProblem::System, error);
}

SaveResult NotRegular(mode_t mode) {
    if (S_ISDIR(mode)) {
        return System(EISDIR);
    }
    return SaveResult::NotRegular(S_ISFIFO(mode)   ? FileKind::Fifo
                                  : S_ISCHR(mode)  ? FileKind::CharacterDevice
                                  : S_ISBLK(mode)  ? FileKind::BlockDevice
                                  : S_ISSOCK(mode) ? FileKind::Socket
                                                   : FileKind::Other);
}

SaveResult Changed() {
    return SaveResult::Failed(SaveProblem::ChangedMeanwhile);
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

/// Where the open file really lies. We ask the kernel for its own name of the
/// file, so that symlinks are resolved exactly as the open resolved them.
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

/// True while the name in place still leads to the file described by info.
bool StillThere(const Place& place, const struct stat& info) {
    struct stat now {};
    return ::fstatat(place.dir.get(), place.name.constData(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
           SameFile(now, info);
}
/// Writes the pieces one after another into a fresh file, and remembers the
/// first failure.
class FileAppender final : public FileSink {
  public:
    explicit FileAppender(int fd) : fd_(fd) {}
    bool write(const char* data, qsizetype size) override {
        if (error_ != 0) {
            return false;
        }
        if (!WriteAllAt(fd_, offset_, data, size)) {
            error_ = errno;
            return false;
        }
        offset_ += size;
        return true;
    }
    [[nodiscard]] int error() const { return error_; }

  private:
    int fd_;
    off_t offset_ = 0;
    int error_ = 0;
};

/// Lets produce fill the fresh file fd, then flushes the file to the disk.
SaveResult Fill(int fd, const std::function<bool(FileSink&)>& produce) {
    FileAppender sink(fd);
    const bool produced = produce(sink);
    if (sink.error() != 0) {
        return System(sink.error());
    }
    if (!produced) {
        return SaveResult::Failed(SaveProblem::Abandoned);
    }
    return ::fsync(fd) == 0 ? SaveResult::Done() : System(errno);
}

// Saves to a path where nothing exists yet. The whole document is written to
// a temporary file first, which then takes the name only if nothing else has
// appeared there in the meantime.
SaveResult CreateNewFile(const QByteArray& path, const std::function<bool(FileSink&)>& produce) {
    Place place;
    if (!OpenPlace(path, place)) {
        return System(errno);
    }
    RemoveLeftovers(place.dir.get(), place.name);
    TemporaryFile temp(place.dir.get(), place.name, 0666);
    if (!temp.valid()) {
        return SaveResult::Failed(SaveProblem::NoTemporaryFile, errno);
    }
    if (const SaveResult filled = Fill(temp.fd(), produce); !filled.saved()) {
        return filled;
    }
    if (temp.nameless()) { // linking fails if something has taken the name meanwhile
        if (!temp.linkAs(place.name)) {
            return errno == EEXIST ? Changed() : System(errno);
        }
        return SaveResult::Done();
    }
    int moved = ::renameat2(place.dir.get(), temp.name().constData(), place.dir.get(),
                            place.name.constData(), RENAME_NOREPLACE);
    if (moved != 0 && errno == EINVAL) { // the file system has no RENAME_NOREPLACE
        moved = ::linkat(place.dir.get(), temp.name().constData(), place.dir.get(),
                         place.name.constData(), 0);
        if (moved != 0) {
            return errno == EEXIST ? Changed() : System(errno);
        }
        return SaveResult::Done(); // temp removes its own name when it goes
    }
    if (moved != 0) {
        return errno == EEXIST ? Changed() : System(errno);
    }
    temp.keep();
    return SaveResult::Done();
}

// Replaces an existing regular file that is open for writing. Normally a
// temporary file gets the old file's identity and is renamed over it; where
// that identity cannot be carried over, the file is written in place.
SaveResult ReplaceExisting(int fd, const struct stat& info, const QByteArray& path, bool viaLink,
                           const std::function<bool(FileSink&)>& produce) {
    Place place;
    const QByteArray target = ResolvedPath(fd, path, viaLink);
    if (target.isEmpty() || info.st_nlink == 0) { // removed from every folder since the open
        return Changed();
    }
    if (!OpenPlace(target, place)) {
        return System(errno);
    }
    if (!StillThere(place, info)) {
        return Changed();
    }
    RemoveLeftovers(place.dir.get(), place.name);
    TemporaryFile temp(place.dir.get(), place.name, 0600);
    if (!temp.valid()) {
        return SaveResult::Failed(SaveProblem::NoTemporaryFile, errno);
    }
    // Set the flags before writing: the no-copy-on-write flag can only be set
    // on an empty file.
    const unsigned flags = InodeFlagsToCarry(fd);
    const bool flagsCarried = flags == 0 || GiveInodeFlags(temp.fd(), flags);
    if (const SaveResult filled = Fill(temp.fd(), produce); !filled.saved()) {
        return filled;
    }
    // From here on the new content is read through the descriptor. The
    // temporary file then needs no name, so a save killed in the middle
    // leaves no hidden file behind.
    const auto inPlace = [&] {
        temp.forget();
        return WriteInPlace(fd, info, place.dir.get(), place.name, place.path, temp.fd());
    };
    if (info.st_nlink != 1 || !flagsCarried || !CarryIdentity(fd, info, temp.fd())) {
        return inPlace();
    }
    if (!StillThere(place, info)) {
        return Changed();
    }
    // A rename needs a name, so give the temporary file one as late as
    // possible. If the program is killed between these two steps, the next
    // save of this file removes the leftover.
    if (!temp.giveName()) {
        return SaveResult::Failed(SaveProblem::NoTemporaryFile, errno);
    }
    if (::renameat(place.dir.get(), temp.name().constData(), place.dir.get(),
                   place.name.constData()) != 0) {
        // A file that is bind-mounted onto the name cannot be renamed over,
        // but it can be written in place like any other file.
        return errno == EBUSY ? inPlace() : System(errno);
    }
    temp.keep();
    return SaveResult::Done();
}

// How long a save waits for another one writing the same file.
constexpr std::chrono::seconds kLockWait{5};

// Waits for the kernel's write lock on the whole file. Every save of this
// program takes it, so two saves into one file (two windows, or the window
// and the command line) write one after the other and never into each other.
// The lock belongs to the open file and is released with it, also when the
// program is killed. Returns false only when another save held the lock for
// all of kLockWait. On a file system without such locks the file is written
// unlocked. runWait is used only when the lock is taken at the first try.
bool LockWholeFile(int fd, const QtFileOutput::WaitRunner& runWait) {
    const auto tryLock = [fd] {
        struct flock whole {};
        whole.l_type = F_WRLCK;
        whole.l_whence = SEEK_SET;
        return ::fcntl(fd, F_OFD_SETLK, &whole) == 0 ||
               (errno != EAGAIN && errno != EACCES && errno != EINTR);
    };
    if (tryLock()) {
        return true;
    }
    bool locked = false;
    const auto wait = [&] {
        const auto deadline = std::chrono::steady_clock::now() + kLockWait;
        while (!(locked = tryLock()) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    };
    if (runWait) {
        runWait(wait);
    } else {
        wait();
    }
    return locked;
}

// A save to a new path creates the file when it opens it; when the save then
// fails, that empty file must not stay behind. We remove it only while it is
// still empty, still owned by this user and still at the same name, so it is
// the file this save created (or an empty one this same user created at that
// very moment, which loses nothing).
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

SaveResult QtFileOutput::replaceFileStreaming(const QString& path,
                                              const std::function<bool(FileSink&)>& produce) {
    if (path.isEmpty()) {
        return System(ENOENT);
    }
    const QByteArray native = QFile::encodeName(path);
    struct stat entry {};
    if (::lstat(native.constData(), &entry) != 0) {
        return errno == ENOENT ? CreateNewFile(native, produce) : System(errno);
    }
    // Something exists at the path. We save only to a regular file that the
    // kernel lets this user open for writing, and open nothing else. We hold
    // on to what the path leads to before the open, so that afterwards we can
    // tell whether the open itself created the file.
    const bool viaLink = S_ISLNK(entry.st_mode);
    for (int attempt = 1;; ++attempt) {
        const FileDescriptor earlier(::open(native.constData(), O_PATH | O_CLOEXEC));
        struct stat earlierInfo {};
        if (earlier.valid() && ::fstat(earlier.get(), &earlierInfo) == 0 &&
            !S_ISREG(earlierInfo.st_mode)) {
            return NotRegular(earlierInfo.st_mode);
        }
        // Open with O_CREAT, as a shell redirect does. The kernel then also
        // applies fs.protected_regular and fs.protected_fifos, and a dangling
        // symlink gets its target created where the symlink protections
        // allow it.
        const FileDescriptor file(
            ::open(native.constData(), O_WRONLY | O_CREAT | kOpenFlags, 0666));
        if (!file.valid()) {
            return System(errno);
        }
        struct stat info {};
        if (::fstat(file.get(), &info) != 0) {
            return System(errno);
        }
        if (!S_ISREG(info.st_mode)) {
            return NotRegular(info.st_mode);
        }
        if (!LockWholeFile(file.get(), runWait_)) {
            return SaveResult::Failed(SaveProblem::Busy);
        }
        // While we waited, the save that held the lock may have put a new
        // file at the name. In that case this save goes to the new file.
        struct stat now {};
        if (::fstat(file.get(), &info) != 0) {
            return System(errno);
        }
        if (attempt < 3 && ::stat(native.constData(), &now) == 0 && !SameFile(now, info)) {
            continue;
        }
        const bool existed = earlier.valid() && SameFile(earlierInfo, info);
        const SaveResult result = ReplaceExisting(file.get(), info, native, viaLink, produce);
        if (!result.saved() && !existed) {
            RemoveMadeFile(file.get(), info, native, viaLink);
        }
        return result;
    }
}

} // namespace honomitsu::platform
