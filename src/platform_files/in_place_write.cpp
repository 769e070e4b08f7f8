#include "platform_files/in_place_write.h"

#include "platform_files/file_identity.h"
#include "platform_files/posix_files.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace honomitsu::platform {

namespace {

/// A copy of the file's old content, whole and on the disk before it gets its
/// visible name, so that the name never stands for half a copy.
class Backup {
  public:
    // Where the file system and /proc allow it, the copy has no name until
    // it is complete, so a killed save leaves nothing behind.
    Backup(int dir, const QByteArray& name) : dir_(dir), file_(dir, name, 0600) {}
    ~Backup() {
        if (!published_.isEmpty() && !kept_) {
            ::unlinkat(dir_, published_.constData(), 0);
        }
    }
    Backup(const Backup&) = delete;
    Backup& operator=(const Backup&) = delete;

    [[nodiscard]] bool valid() const { return file_.valid(); }
    [[nodiscard]] int fd() const { return file_.fd(); }

    /// Links the whole copy under the first free BackupName; false with errno.
    bool publish(const QByteArray& name) {
        for (int number = 1; number <= kMaxBackups; ++number) {
            const QByteArray candidate = BackupName(name, number);
            const bool linked = file_.nameless() ? file_.linkAs(candidate)
                                                 : ::linkat(dir_, file_.name().constData(), dir_,
                                                            candidate.constData(), 0) == 0;
            if (linked) {
                published_ = candidate;
                file_.forget(); // remove the copy's hidden name now, if it had one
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
    /// Keeps the copy on disk, because the user still needs the old bytes.
    void keep() { kept_ = true; }

  private:
    // Makes sure the copy's name is on the disk before the file changes.
    // Where the folder cannot be opened for this, we rely on the system to
    // write the name in its own time.
    void syncFolder() const {
        const FileDescriptor folder(::openat(dir_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (folder.valid()) {
            ::fsync(folder.get());
        }
    }

    int dir_;
    TemporaryFile file_; // its own hidden name, if it has one, goes with it
    QByteArray published_;
    bool kept_ = false;
};

bool StillSame(int fd, const struct stat& info) {
    struct stat now {};
    return ::fstat(fd, &now) == 0 && SameFile(now, info);
}

/// The path of entry, a name in the folder of path, with the folder written
/// as the user gave it.
QString Beside(const QByteArray& path, const QByteArray& entry) {
    return QFile::decodeName(path.left(path.lastIndexOf('/') + 1) + entry);
}

/// The result when every BackupName is taken. It names the first of them and
/// says whether all of them belong to other users (names planted in a shared
/// folder), which this user cannot remove.
SaveResult NamesTaken(int dir, const QByteArray& name, const QByteArray& path) {
    bool byOthers = true;
    for (int number = 1; number <= kMaxBackups && byOthers; ++number) {
        struct stat info {};
        byOthers =
            ::fstatat(dir, BackupName(name, number).constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            info.st_uid != ::geteuid();
    }
    return SaveResult::NamesTaken(Beside(path, BackupName(name, 1)), byOthers);
}

} // namespace

QByteArray BackupName(const QByteArray& name, int number) {
    QByteArray backup = NameStart(name) + ".honomitsu-backup";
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
        !GiveBackupIdentity(reader.get(), info, backup.fd()) || ::fsync(backup.fd()) != 0) {
        return SaveResult::Failed(SaveProblem::NoBackup, errno);
    }
    if (!backup.publish(name)) {
        return errno == EEXIST ? NamesTaken(dir, name, path)
                               : SaveResult::Failed(SaveProblem::NoBackup, errno);
    }
    if (CopyContent(content, fd) && ::fsync(fd) == 0) {
        return SaveResult::Done();
    }
    const int error = errno;
    if (CopyContent(backup.fd(), fd) && ::fsync(fd) == 0) {
        return SaveResult::Failed(SaveProblem::System, error);
    }
    backup.keep();
    return SaveResult::Kept(error, Beside(path, backup.name()));
}

} // namespace honomitsu::platform
