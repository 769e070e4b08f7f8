#include "platform/file_identity.h"

#include <acl/libacl.h>
#include <attr/libattr.h>
#include <unistd.h>

namespace honomitsu::platform {

bool CarryIdentity(int original, const struct stat& info, int replacement) {
    // Owner and group first: a change of owner clears set-ID bits and file
    // capabilities, which come back with the mode and the attributes below.
    if (::fchown(replacement, info.st_uid, info.st_gid) != 0) {
        return false;
    }
    // libacl copies the access ACL (or just the mode where there is none),
    // libattr every other attribute this user can read; /etc/xattr.conf says
    // which ones each leaves to the other.
    if (::perm_copy_fd("", original, "", replacement, nullptr) != 0) {
        return false;
    }
    if (::attr_copy_fd("", original, "", replacement, nullptr, nullptr) != 0) {
        return false;
    }
    // The ACL holds only the permission bits; set-ID and sticky bits come from
    // the mode. The system drops set-group-ID quietly for a group this user is
    // not in, so look at what it kept.
    if (::fchmod(replacement, info.st_mode & 07777) != 0) {
        return false;
    }
    struct stat carried {};
    return ::fstat(replacement, &carried) == 0 && carried.st_uid == info.st_uid &&
           carried.st_gid == info.st_gid && carried.st_mode == info.st_mode;
}

} // namespace honomitsu::platform
