#pragma once

// Small POSIX pieces for writing files beside one another: an owned file
// descriptor, whole writes, and uniquely named temporary files in a folder.
#include <QByteArray>
#include <QString>
#include <sys/stat.h>

namespace honomitsu::platform {

/// Closes its descriptor when it goes.
class FileDescriptor {
  public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { reset(); }
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        reset(other.release());
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    [[nodiscard]] int get() const { return fd_; }
    [[nodiscard]] bool valid() const { return fd_ >= 0; }
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    void reset(int fd = -1);

  private:
    int fd_ = -1;
};

/// The system's text for an errno value, as Qt's own file classes give it.
QString SystemReason(int error);

/// Writes all of data at offset of fd, going on after short writes; false
/// with errno set when the system refuses.
bool WriteAllAt(int fd, off_t offset, const char* data, qsizetype size);

/// Copies the whole content of from onto to at offset 0 and cuts to to that
/// length; false with errno set on failure.
bool CopyContent(int from, int to);

/// True when both describe the same file.
inline bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

/// The start of a file name, short enough that the name of a temporary file
/// or backup made beside it still fits in a folder entry: at most 200 bytes,
/// cut between characters, so that the extra file made for a long Japanese
/// name still has a name the user can read.
QByteArray NameStart(const QByteArray& name);

/// True when entry has the form of the name TemporaryFile gives to a
/// temporary file for the file named beside (".name.XXXXXX").
bool IsTemporaryNameOf(const QByteArray& entry, const QByteArray& beside);

/// A new temporary file in the folder dir, made for the file named beside;
/// it is removed again unless kept. Where the file system and /proc allow it,
/// the file has no name at first and gets its hidden name (".name.XXXXXX")
/// only when needed, so a program killed before then leaves nothing behind;
/// elsewhere it has that name from the start. It holds a lock on itself while
/// open, so that a later save can tell a file left by a killed save from one
/// that a running save is still writing.
class TemporaryFile {
  public:
    /// Creates it with mode (before the umask); check valid(), else errno.
    TemporaryFile(int dir, const QByteArray& beside, mode_t mode);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    [[nodiscard]] bool valid() const { return file_.valid(); }
    [[nodiscard]] int fd() const { return file_.get(); }
    [[nodiscard]] const QByteArray& name() const { return name_; }
    /// True while it has no name yet (see giveName and linkAs).
    [[nodiscard]] bool nameless() const { return name_.isEmpty(); }
    /// Gives a nameless file its hidden name; false with errno.
    bool giveName();
    /// Links a nameless file as name in the folder, which must be free;
    /// false with errno (EEXIST when something is there).
    bool linkAs(const QByteArray& name) const;
    /// After a rename the name no longer belongs to this file.
    void keep() { kept_ = true; }
    /// Removes the name now; the file stays open until this goes.
    void forget();

  private:
    int dir_;
    QByteArray stem_;
    QByteArray name_;
    FileDescriptor file_;
    bool kept_ = false;
};

} // namespace honomitsu::platform
