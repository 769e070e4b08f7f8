#include "platform_files/file_identity.h"

#include <acl/libacl.h>
#include <attr/error_context.h>
#include <attr/libattr.h>
#include <cerrno>
#include <cstring>
#include <linux/capability.h>
#include <linux/fs.h>
#include <sys/acl.h>
#include <sys/ioctl.h>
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

// File capabilities are never copied: they were granted to the old program,
// not to the new content, and a write into the file would drop them too.
int CopyAttribute(const char* name, struct error_context* context) {
    if (std::strcmp(name, "security.capability") == 0) {
        return 0;
    }
    return ::attr_copy_check_permissions(name, context);
}

// What chattr sets that a file's replacement must keep. Immutable and
// append-only files are never written (the open refuses them).
constexpr unsigned kCarriedFlags = FS_SECRM_FL | FS_UNRM_FL | FS_COMPR_FL | FS_SYNC_FL |
                                   FS_NODUMP_FL | FS_NOATIME_FL | FS_NOTAIL_FL |
                                   FS_JOURNAL_DATA_FL | FS_NOCOW_FL | FS_NOCOMP_FL | FS_DAX_FL;

bool ReadFlags(int fd, unsigned& flags) {
    int value = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &value) != 0) {
        return false;
    }
    flags = static_cast<unsigned>(value);
    return true;
}

// An ACL entry for the file's owner on a copy that this user keeps owning.
// Best effort: a file system without ACLs leaves the copy to its mode.
void LetOwnerIn(int copy, uid_t owner, mode_t mode) {
    acl_t acl = ::acl_get_fd(copy);
    if (acl == nullptr) {
        return;
    }
    acl_entry_t entry = nullptr;
    acl_permset_t permissions = nullptr;
    if (::acl_create_entry(&acl, &entry) == 0 && ::acl_set_tag_type(entry, ACL_USER) == 0 &&
        ::acl_set_qualifier(entry, &owner) == 0 && ::acl_get_permset(entry, &permissions) == 0 &&
        ::acl_clear_perms(permissions) == 0) {
        if ((mode & S_IRUSR) != 0) {
            ::acl_add_perm(permissions, ACL_READ);
        }
        if ((mode & S_IWUSR) != 0) {
            ::acl_add_perm(permissions, ACL_WRITE);
        }
        if (::acl_calc_mask(&acl) == 0) {
            ::acl_set_fd(copy, acl);
        }
    }
    ::acl_free(acl);
}

} // namespace

bool GiveBackupIdentity(int original, const struct stat& info, int copy) {
    // Only root may give the copy another owner; a member of the file's group
    // may give it that group. Otherwise the copy keeps this user's.
    if (::fchown(copy, info.st_uid, info.st_gid) != 0 &&
        ::fchown(copy, static_cast<uid_t>(-1), info.st_gid) != 0) {
        errno = 0; // not in the file's group: the copy keeps this user's
    }
    if (::perm_copy_fd("", original, "", copy, nullptr) != 0 &&
        ::fchmod(copy, info.st_mode & 0777) != 0) {
        return false;
    }
    struct stat carried {};
    if (::fstat(copy, &carried) != 0) {
        return false;
    }
    // A backup of a program must not be runnable with its owner's rights, so
    // the set-ID bits are cleared.
    if ((carried.st_mode & 07000) != 0 && ::fchmod(copy, carried.st_mode & 0777) != 0) {
        return false;
    }
    if (carried.st_uid != info.st_uid && (info.st_mode & S_IRWXU) != 0) {
        LetOwnerIn(copy, info.st_uid, info.st_mode);
    }
    return true;
}

unsigned InodeFlagsToCarry(int original) {
    unsigned flags = 0;
    return ReadFlags(original, flags) ? flags & kCarriedFlags : 0;
}

bool GiveInodeFlags(int replacement, unsigned flags) {
    unsigned now = 0;
    if (!ReadFlags(replacement, now)) {
        return false;
    }
    int wanted = static_cast<int>(now | flags);
    ::ioctl(replacement, FS_IOC_SETFLAGS, &wanted);
    return ReadFlags(replacement, now) && (now & flags) == flags;
}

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
