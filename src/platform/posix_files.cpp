/*
 * Writes, copies and temporarily stores file content through raw descriptors. A copy reads blocks
 * by position and passes each to the positional writer, so neither descriptor's own offset
 * matters, and a copy just written can be read back without a seek. Failures leave their reason in
 * errno.
 */
#include "platform/posix_files.h"

#include <QRandomGenerator>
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
        // A write may be short: if 60 of 100 bytes go out, the next turn writes 40 at offset + 60.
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
    // Drops the tail of longer old content: 10 bytes copied over 25 leave a file of 10.
    return ::ftruncate(to, offset) == 0;
}

TemporaryFile::TemporaryFile(int dir, const QByteArray& beside, mode_t mode) : dir_(dir) {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // A long name's temporary stand-in must still fit a folder entry.
    const QByteArray stem = '.' + beside.left(200) + '.';
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray name = stem;
        for (int i = 0; i < 6; ++i) {
            // sizeof counts the terminating zero, so 63 - 1 gives indexes 0 to 61.
            name += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)];
        }
        const int fd = ::openat(dir, name.constData(),
                                O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) {
            file_.reset(fd);
            name_ = name;
            return;
        }
        // Only a taken name is worth another try; after any other error the object stays without a
        // descriptor.
        if (errno != EEXIST) {
            return;
        }
    }
}

TemporaryFile::~TemporaryFile() {
    if (file_.valid() && !kept_) {
        // unlinkat may overwrite errno, which can still hold an earlier failure's reason.
        const int saved = errno;
        ::unlinkat(dir_, name_.constData(), 0);
        errno = saved;
    }
}

} // namespace honomitsu::platform
