#include "platform/in_place_write.h"

#include "platform/file_identity.h"
#include "platform/posix_files.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace honomitsu::platform {

namespace {

constexpr int kMaxBackups = 100;

/// A copy of the file's old content, whole and on the disk before it gets its
/// visible name, so that the name never stands for half a copy.
class Backup {
  public:
    Backup(int dir, const QByteArray& name) : dir_(dir) {
        // Nameless until whole where the file system can: a kill leaves nothing.
        file_.reset(::openat(dir, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
        if (!file_.valid()) {
            hidden_ = std::make_unique<TemporaryFile>(dir, name, 0600);
        }
    }
    ~Backup() {
        if (!published_.isEmpty() && !kept_) {
            ::unlinkat(dir_, published_.constData(), 0);
        }
    }
    Backup(const Backup&) = delete;
    Backup& operator=(const Backup&) = delete;

    [[nodiscard]] bool valid() const { return fd() >= 0; }
    [[nodiscard]] int fd() const { return hidden_ ? hidden_->fd() : file_.get(); }

    /// Links the whole copy under the first free BackupName; false with errno.
    bool publish(const QByteArray& name) {
        char self[64];
        std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd());
        for (int number = 1; number <= kMaxBackups; ++number) {
            const QByteArray candidate = BackupName(name, number);
            const int linked =
                hidden_
                    ? ::linkat(dir_, hidden_->name().constData(), dir_, candidate.constData(), 0)
                    : ::linkat(AT_FDCWD, self, dir_, candidate.constData(), AT_SYMLINK_FOLLOW);
            if (linked == 0) {
                published_ = candidate;
                syncFolder();
                return true;
            }
            if (errno != EEXIST) {
                return false;
            }
        }
        errno = EEXIST;
        return false;
    }
    [[nodiscard]] const QByteArray& name() const { return published_; }
    /// The user still needs the old bytes: the copy stays.
    void keep() { kept_ = true; }

  private:
    // The copy's name on the disk before the file changes; where the folder
    // cannot be opened for that, the name stands as the system keeps it.
    void syncFolder() const {
        const FileDescriptor folder(::openat(dir_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (folder.valid()) {
            ::fsync(folder.get());
        }
    }

    int dir_;
    FileDescriptor file_;
    std::unique_ptr<TemporaryFile> hidden_;
    QByteArray published_;
    bool kept_ = false;
};

bool StillSame(int fd, const struct stat& info) {
    struct stat now {};
    return ::fstat(fd, &now) == 0 && SameFile(now, info);
}

} // namespace

QByteArray BackupName(const QByteArray& name, int number) {
    // A long name's copy must still fit a folder entry.
    QByteArray backup = name.left(200) + ".honomitsu-backup";
    if (number > 1) {
        backup += '-' + QByteArray::number(number);
    }
    return backup;
}

SaveResult WriteInPlace(int fd, const struct stat& info, int dir, const QByteArray& name,
                        const QByteArray& path, int content) {
    const FileDescriptor reader(
        ::openat(dir, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!reader.valid()) {
        return SaveResult::Failed(SaveProblem::NoBackup, errno);
    }
    if (!StillSame(reader.get(), info)) {
        return SaveResult::Failed(SaveProblem::ChangedMeanwhile);
    }
    Backup backup(dir, name);
    if (!backup.valid() || !CopyContent(reader.get(), backup.fd()) ||
        !GiveBackupIdentity(reader.get(), info, backup.fd()) || ::fsync(backup.fd()) != 0 ||
        !backup.publish(name)) {
        return SaveResult::Failed(SaveProblem::NoBackup, errno);
    }
    if (CopyContent(content, fd) && ::fsync(fd) == 0) {
        return SaveResult::Done();
    }
    const int error = errno;
    if (CopyContent(backup.fd(), fd) && ::fsync(fd) == 0) {
        return SaveResult::Failed(SaveProblem::System, error);
    }
    backup.keep();
    const QByteArray folder = path.left(path.lastIndexOf('/') + 1);
    return SaveResult::Kept(error, QFile::decodeName(folder + backup.name()));
}

} // namespace honomitsu::platform
