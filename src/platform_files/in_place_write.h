#pragma once

// The write into the file itself, for a file whose identity a replacement
// cannot carry: more hard links, an owner this user cannot give, a bind
// mount, inode flags the new file cannot get.
#include "platform_files/save_result.h"

#include <QByteArray>
#include <sys/stat.h>

namespace honomitsu::platform {

/// How many names a copy of the old content may take: BackupName 1 to this.
inline constexpr int kMaxBackups = 100;

/// The name of the copy of the old content that is kept beside the file
/// named name while that file is written in place. When that name is taken
/// (by a copy that a killed save left behind), the next copy gets "-2", and
/// so on.
QByteArray BackupName(const QByteArray& name, int number);

/// Writes the whole content of the file content into the file fd (described
/// by info), which lies in the folder dir (open) as name; path is that name
/// as the user gave the folder. A copy of the old content beside it, named
/// BackupName and owned and readable like the file, holds the old bytes
/// until the new ones are on the disk, and puts them back on failure. Where
/// every such name is taken, nothing is written.
SaveResult WriteInPlace(int fd, const struct stat& info, int dir, const QByteArray& name,
                        const QByteArray& path, int content);

} // namespace honomitsu::platform
