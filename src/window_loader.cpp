#include "window_loader.h"

#include "window/window_start.h"

#include <cstdio>
#include <dlfcn.h>
#include <filesystem>
#include <system_error>

namespace honomitsu {

namespace {

// The program's own file, links resolved: bin/honomitsu is a link into the
// folder that holds the program and its module.
std::filesystem::path programFolder() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path();
}

} // namespace

int RunWindow(int argc, char* argv[]) {
    const std::filesystem::path module = programFolder() / "honomitsu-window.so";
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
