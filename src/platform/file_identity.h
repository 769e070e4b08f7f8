#pragma once

// Gives a freshly written file the identity of the file it is to replace.
#include <sys/stat.h>

namespace honomitsu::platform {

/// Carries owner, group, mode (set-group-ID included), POSIX ACL and extended
/// attributes of original (described by info) onto replacement. True only
/// when all of it holds afterwards; false when this user may not restore it,
/// and the replacement must not stand in for the original.
bool CarryIdentity(int original, const struct stat& info, int replacement);

} // namespace honomitsu::platform
