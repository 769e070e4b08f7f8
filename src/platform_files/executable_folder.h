#pragma once

#include <string>

namespace honomitsu::platform {

/// The folder of the running program's own file, links resolved, without a
/// final slash ("/" for the root); empty when the system cannot tell.
/// Plain readlink of /proc/self/exe, not std::filesystem: the program calls
/// it at every start of the window, and the library's path code would be
/// paged in for this one call.
std::string ExecutableFolder();

} // namespace honomitsu::platform
