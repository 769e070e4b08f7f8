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
    // Nameless until whole where the file system (and /proc) let it be: a
    // kill then leaves nothing.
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
                file_.forget(); // the copy's hidden name, where it had one, goes at once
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
    TemporaryFile file_; // its own hidden name, if it has one, goes with it
    QByteArray published_;
    bool kept_ = false;
};

bool StillSame(int fd, const struct stat& info) {
    struct stat now {};
    return ::fstat(fd, &now) == 0 && SameFile(now, info);
}

/// entry, a name in the folder of path, as the user gave the folder.
QString Beside(const QByteArray& path, const QByteArray& entry) {
    return QFile::decodeName(path.left(path.lastIndexOf('/') + 1) + entry);
}

/// Every BackupName is taken: says which, and whether only other users'
/// files hold them (a planted name in a shared folder), which this user
/// cannot remove.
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
