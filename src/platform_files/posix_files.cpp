#include "platform_files/posix_files.h"

#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace honomitsu::platform {

void FileDescriptor::reset(int fd) {
    if (fd_ >= 0) {
        ::close(fd_);
    }
    fd_ = fd;
}

QString SystemReason(int error) {
    return qt_error_string(error);
}

bool WriteAllAt(int fd, off_t offset, const char* data, qsizetype size) {
    qsizetype done = 0;
    while (done < size) {
        const ssize_t written =
            ::pwrite(fd, data + done, static_cast<size_t>(size - done), offset + done);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (written == 0) {
            errno = EIO; // the system neither wrote nor said why
            return false;
        }
        done += written;
    }
    return true;
}

bool CopyContent(int from, int to) {
    char buffer[65536];
    off_t offset = 0;
    for (;;) {
        const ssize_t got = ::pread(from, buffer, sizeof buffer, offset);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (got == 0) {
            break;
        }
        if (!WriteAllAt(to, offset, buffer, got)) {
            return false;
        }
        offset += got;
    }
    return ::ftruncate(to, offset) == 0;
}

QByteArray NameStart(const QByteArray& name) {
    qsizetype end = std::min<qsizetype>(name.size(), 200);
    // UTF-8 continuation bytes (10xxxxxx, at most three) at the cut end the
    // character before it: that character goes whole.
    for (int back = 0;
         back < 3 && end < name.size() && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80;
         ++back) {
        --end;
    }
    return name.left(end);
}

namespace {

constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr int kRandomLetters = 6;

QByteArray Stem(const QByteArray& beside) {
    return '.' + NameStart(beside) + '.';
}

QByteArray RandomName(const QByteArray& stem) {
    QByteArray name = stem;
    for (int i = 0; i < kRandomLetters; ++i) {
        name += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)];
    }
    return name;
}

QByteArray SelfLink(int fd) {
    return "/proc/self/fd/" + QByteArray::number(fd);
}

/// Takes a write lock on the whole file for as long as fd stays open. Returns
/// false only when another open file already holds a lock. For a freshly
/// created file that happens only when another save's sweep mistook it for a
/// leftover (see RemoveLeftovers). On a file system without such locks the
/// file is used unlocked.
bool HoldWhole(int fd) {
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &whole) == 0 || (errno != EAGAIN && errno != EACCES);
}

} // namespace

bool IsTemporaryNameOf(const QByteArray& entry, const QByteArray& beside) {
    const QByteArray stem = Stem(beside);
    if (entry.size() != stem.size() + kRandomLetters || !entry.startsWith(stem)) {
        return false;
    }
    const char* const end = kLetters + sizeof kLetters - 1;
    return std::all_of(entry.cbegin() + stem.size(), entry.cend(),
                       [end](char letter) { return std::find(kLetters, end, letter) != end; });
}

TemporaryFile::TemporaryFile(int dir, const QByteArray& beside, mode_t mode)
    : dir_(dir), stem_(Stem(beside)) {
    // Without /proc a nameless file could never be linked under a name.
    if (::access("/proc/self/fd", X_OK) == 0) {
        file_.reset(::openat(dir, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode));
        if (file_.valid()) {
            HoldWhole(file_.get()); // nobody else can lock a file that has no name
            return;
        }
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = RandomName(stem_);
        FileDescriptor file(::openat(dir, name.constData(),
                                     O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (!file.valid()) {
            if (errno != EEXIST) {
                return;
            }
            continue;
        }
        // Between the open and the lock, another save's sweep may have found
        // the file unlocked and removed it (the sweep removes a file only
        // while holding its lock). The file then has no name any more, so we
        // try another one.
        struct stat info {};
        if (HoldWhole(file.get()) && ::fstat(file.get(), &info) == 0 && info.st_nlink > 0) {
            file_ = std::move(file);
            name_ = name;
            return;
        }
    }
    errno = EEXIST;
}

bool TemporaryFile::linkAs(const QByteArray& name) const {
    return ::linkat(AT_FDCWD, SelfLink(file_.get()).constData(), dir_, name.constData(),
                    AT_SYMLINK_FOLLOW) == 0;
}

bool TemporaryFile::giveName() {
    if (!nameless()) {
        return true;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = RandomName(stem_);
        if (linkAs(name)) {
            name_ = name;
            return true;
        }
        if (errno != EEXIST) {
            return false;
        }
    }
    return false;
}

void TemporaryFile::forget() {
    if (file_.valid() && !kept_ && !name_.isEmpty()) {
        const int saved = errno;
        ::unlinkat(dir_, name_.constData(), 0);
        errno = saved;
        kept_ = true;
    }
}

TemporaryFile::~TemporaryFile() {
    forget();
}

} // namespace honomitsu::platform
