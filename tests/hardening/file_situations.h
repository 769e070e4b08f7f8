#pragma once

// What may already lie at a path a user saves to, made for real on the file
// system (by root: other users' files, ACLs, device nodes), and a record of
// everything a save may change about it.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <sys/types.h>

namespace honomitsu::testing {

/// A user and group by number.
struct Account {
    uid_t uid;
    gid_t gid;
};

/// Root's tools for making a situation in a folder of its own.
class SituationMaker {
  public:
    SituationMaker(QString folder, Account saver, Account other)
        : saver(saver), other(other), folder_(std::move(folder)) {}

    /// The saver, and a second user whose files the saver meets.
    const Account saver;
    const Account other;

    [[nodiscard]] QString at(const QString& name) const { return folder_ + u'/' + name; }
    /// A regular file with some earlier document in it, owned and moded so.
    void file(const QString& name, Account owner, mode_t mode) const;
    void folder(const QString& name, Account owner, mode_t mode) const;
    /// A symlink at name pointing to target, owned by owner.
    void symlink(const QString& name, const QString& target, Account owner) const;
    void hardLink(const QString& existing, const QString& name) const;
    /// An access ACL in setfacl's text form ("u::rw-,u:1000:rw-,g::r--,m::rw-,o::---").
    void acl(const QString& name, const QString& text) const;
    void xattr(const QString& name, const char* attribute, const QByteArray& value) const;
    void fifo(const QString& name, Account owner) const;
    /// A character device node like /dev/null; false where the system forbids it.
    bool characterDevice(const QString& name) const;
    /// A listening Unix socket's node; it stays when the socket closes.
    void socket(const QString& name, Account owner) const;

  private:
    QString folder_;
};

/// Everything about a path and the file it leads to that a save could change.
struct FileRecord {
    bool exists = false;
    QByteArray linkTarget; // empty unless the path itself is a symlink
    mode_t mode = 0;       // type and permission bits
    uid_t uid = 0;
    gid_t gid = 0;
    nlink_t links = 0;
    ino_t inode = 0;
    QByteArray content; // or its size and change time where it cannot be read
    QString acl;
    QMap<QByteArray, QByteArray> xattrs;

    /// Owner, group, mode, ACL, xattrs, links and where a link points.
    [[nodiscard]] bool sameIdentity(const FileRecord& other) const;
    [[nodiscard]] std::string describe() const;
};

FileRecord Record(const QString& path);

/// Every entry of folder, hidden ones included; empty when it cannot be read.
QStringList Entries(const QString& folder);

/// What the kernel says when this user opens path for writing, as a shell's
/// "echo x >> path" would: 0 when it may, else the errno. The open may create
/// a file through a dangling link, so call it on a twin of the situation, not
/// on the one that is saved to.
int KernelWriteAnswer(const QString& path);

/// The record of the file at path after this user appended a byte to it: what
/// the kernel leaves of its set-ID bits and file capabilities after a write.
FileRecord KernelWritten(const QString& path);

} // namespace honomitsu::testing
