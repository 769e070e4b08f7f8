#include "platform/file_identity.h"

#include <acl/libacl.h>
#include <attr/error_context.h>
#include <attr/libattr.h>
#include <cstring>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace honomitsu::platform {

namespace {

bool MayKeepSetIdBits() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    return ::syscall(SYS_capget, &header, data) == 0 &&
           (data[CAP_TO_INDEX(CAP_FSETID)].effective & CAP_TO_MASK(CAP_FSETID)) != 0;
}

// The new content is not the program the capabilities were granted to; a
// write into the file would drop them too.
int CopyAttribute(const char* name, struct error_context* context) {
    if (std::strcmp(name, "security.capability") == 0) {
        return 0;
    }
    return ::attr_copy_check_permissions(name, context);
}

} // namespace

mode_t ModeAfterWrite(mode_t mode) {
    if ((mode & (S_ISUID | S_ISGID)) == 0 || MayKeepSetIdBits()) {
        return mode;
    }
    mode &= ~mode_t(S_ISUID);
    if ((mode & S_IXGRP) != 0) {
        mode &= ~mode_t(S_ISGID);
    }
    return mode;
}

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
    if (::attr_copy_fd("", original, "", replacement, CopyAttribute, nullptr) != 0) {
        return false;
    }
    // The ACL holds only the permission bits; set-ID and sticky bits come from
    // the mode. The system drops set-group-ID quietly for a group this user is
    // not in, so look at what it kept.
    const mode_t mode = ModeAfterWrite(info.st_mode);
    if (::fchmod(replacement, mode & 07777) != 0) {
        return false;
    }
    struct stat carried {};
    return ::fstat(replacement, &carried) == 0 && carried.st_uid == info.st_uid &&
           carried.st_gid == info.st_gid && carried.st_mode == mode;
}

} // namespace honomitsu::platform
