#pragma once

// Gives a freshly written file the identity of the file it is to replace.
#include <sys/stat.h>

namespace honomitsu::platform {

/// The mode a write by this process leaves on a file of mode, by the kernel's
/// rule: without CAP_FSETID a write clears set-user-ID, and set-group-ID
/// where the group may execute.
mode_t ModeAfterWrite(mode_t mode);

/// Carries owner, group, mode (set-ID bits as a write leaves them, see
/// ModeAfterWrite), POSIX ACL and extended attributes of original (described
/// by info) onto replacement; never file capabilities, which a write drops.
/// True only when all of it holds afterwards; false when this user may not
/// restore it, and the replacement must not stand in for the original.
bool CarryIdentity(int original, const struct stat& info, int replacement);

/// Gives copy, a copy of original's old content, original's owner, group and
/// permissions (info, ACL included, set-ID bits never) as far as this user may;
/// where the copy stays this user's, an ACL entry lets original's owner in as
/// its owner bits say, where the file system has ACLs. False with errno only
/// when the system fails otherwise.
bool GiveBackupIdentity(int original, const struct stat& info, int copy);

/// The inode flags of original (chattr: no atime, no dump, synchronous, no
/// copy-on-write, compression and the like) that a file replacing it must
/// carry; 0 where there are none or the file system has no such flags.
unsigned InodeFlagsToCarry(int original);

/// Sets flags (from InodeFlagsToCarry) on replacement, which must still be
/// empty for some of them; true when all of them hold afterwards.
bool GiveInodeFlags(int replacement, unsigned flags);

} // namespace honomitsu::platform
