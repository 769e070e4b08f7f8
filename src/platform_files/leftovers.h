#pragma once

// What a save killed before its end left beside the file it was saving.
#include <QByteArray>

namespace honomitsu::platform {

/// Removes from the folder dir the hidden temporary files (see TemporaryFile)
/// that saves of the file named name left when they were killed: only
/// regular files of this user's whose name has the pattern this program
/// gives them for that file, and only those no living save holds. Where the
/// folder cannot be read or the file system keeps no locks, nothing goes.
void RemoveLeftovers(int dir, const QByteArray& name);

} // namespace honomitsu::platform
