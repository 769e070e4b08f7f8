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

} // namespace honomitsu::platform
