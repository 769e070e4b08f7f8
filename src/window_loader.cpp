#include "window_loader.h"

#include "window/window_start.h"

#include <climits>
#include <cstdio>
#include <dlfcn.h>
#include <string>
#include <unistd.h>

namespace honomitsu {

namespace {

// The folder of the program's own file, links resolved, with its final
// slash: bin/honomitsu is a link into the folder that holds the program and
// its module. Plain readlink, not std::filesystem: the library's path code
// would be paged in at every start of the window for this one call.
std::string programFolder() {
    char self[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self);
    if (length <= 0 || length == static_cast<ssize_t>(sizeof self)) {
        return {};
    }
    const std::string path(self, static_cast<std::size_t>(length));
    return path.substr(0, path.rfind('/') + 1);
}

} // namespace

int RunWindow(int argc, char* argv[]) {
    const std::string module = programFolder() + "honomitsu-window.so";
    // Bound at once, so that a module that does not fit fails here, with a
    // message, not in the middle of the window's start-up.
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        std::fprintf(stderr, "honomitsu: cannot load the window: %s\n", dlerror());
        return 1;
    }
    using Entry = int (*)(int, char**);
    auto* entry = reinterpret_cast<Entry>(dlsym(handle, HONOMITSU_WINDOW_ENTRY));
    if (entry == nullptr) {
        std::fprintf(stderr, "honomitsu: cannot load the window: %s\n", dlerror());
        return 1;
    }
    // The module stays loaded: Qt's objects of the window live until exit.
    return entry(argc, argv);
}

} // namespace honomitsu
