/*
 * Reads the kernel's link to the running program and cuts that path at its last slash.
 */
#include "platform_files/executable_folder.h"

#include <climits>
#include <unistd.h>

namespace honomitsu::platform {

std::string ExecutableFolder() {
    char self[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self);
    // readlink truncates silently, so a completely filled buffer may hold only part of the path.
    if (length <= 0 || length == static_cast<ssize_t>(sizeof self)) {
        return {};
    }
    const std::string path(self, static_cast<std::size_t>(length));
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return {};
    }
    // "/app" gives "/", not an empty string; "/opt/app" gives "/opt".
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

} // namespace honomitsu::platform
