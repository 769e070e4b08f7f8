#pragma once

// Ways to make a save fail on a real file system, also for root, who ignores
// file modes: a size limit stands in for a full disk, and a read-only file or
// folder is one without write bits, or for root one with the immutable flag.
#include <QByteArray>
#include <QString>
#include <csignal>
#include <sys/resource.h>

namespace honomitsu::testing {

/// While alive, no file of this process may grow beyond limit bytes, and
/// going beyond fails the write with EFBIG instead of raising SIGXFSZ.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t limit) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved_;
        lowered.rlim_cur = limit;
        active_ = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    [[nodiscard]] bool active() const { return active_; }

  private:
    rlimit saved_{};
    void (*previous_)(int) = SIG_DFL;
    bool active_ = false;
};

/// Makes path read-only while alive: for an ordinary user it loses its write
/// bits; for root, who ignores them, it gets the immutable attribute
/// (chattr +i), and not even root may then change, replace or, for a folder,
/// add to it.
class Immutable {
  public:
    explicit Immutable(QString path);
    ~Immutable();
    Immutable(const Immutable&) = delete;
    Immutable& operator=(const Immutable&) = delete;

    /// False when the file system or the process's rights do not allow it.
    [[nodiscard]] bool active() const { return active_; }

  private:
    QString path_;
    bool active_ = false;
    int savedMode_ = -1; // the mode to give back, where write bits were taken
};

/// The whole content of the file at path; empty when it cannot be read.
QByteArray ReadFile(const QString& path);
/// Makes bytes the content of path, for setting up an earlier file.
void WriteFile(const QString& path, const QByteArray& bytes);

} // namespace honomitsu::testing
