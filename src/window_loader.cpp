#include "window_loader.h"

#include "platform_files/executable_folder.h"
#include "window/window_start.h"

#include <cstdio>
#include <dlfcn.h>
#include <string>

namespace honomitsu {

int RunWindow(int argc, char* argv[], void (*platformStarted)()) {
    // bin/honomitsu is a link into the folder that holds the program and its
    // window module, so we load the module by its full path there. A bare
    // module name would make dlopen search the library path instead.
    const std::string folder = platform::ExecutableFolder();
    if (folder.empty()) {
        std::fprintf(stderr,
                     "honomitsu: cannot load the window: the program's own folder is unknown\n");
        return 1;
    }
    const std::string module = folder + "/honomitsu-window.so";
    // Resolve every symbol now, so that a module that does not match fails
    // here with a message, not in the middle of the window's start-up.
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        std::fprintf(stderr, "honomitsu: cannot load the window: %s\n", dlerror());
        return 1;
    }
    using Entry = int (*)(int, char**, void (*)());
    auto* entry = reinterpret_cast<Entry>(dlsym(handle, HONOMITSU_WINDOW_ENTRY));
    if (entry == nullptr) {
        std::fprintf(stderr, "honomitsu: cannot load the window: %s\n", dlerror());
        return 1;
    }
    // The module is never unloaded, because the window's Qt objects live
    // until the process exits.
    return entry(argc, argv, platformStarted);
}

} // namespace honomitsu
