#include "command_line/window_display.h"

#include <string_view>
#include <sys/stat.h>

namespace honomitsu::command_line {

namespace {

bool isSet(const Environment& environment, const char* name) {
    const char* const value = environment(name);
    return value != nullptr && *value != '\0';
}

// The value given to a Qt option ("-display" or "--display"); the last one
// counts, as Qt reads them in order.
const std::string* optionValue(const std::vector<std::string>& arguments, std::string_view name) {
    const std::string* value = nullptr;
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
        std::string_view argument = arguments[i];
        if (argument.starts_with("--")) {
            argument.remove_prefix(1);
        }
        if (argument == name) {
            value = &arguments[++i];
        }
    }
    return value;
}

bool hasWayland(const Environment& environment) {
    if (isSet(environment, "WAYLAND_DISPLAY") || isSet(environment, "WAYLAND_SOCKET")) {
        return true;
    }
    // Without WAYLAND_DISPLAY a Wayland client tries the socket wayland-0.
    const char* const runtime = environment("XDG_RUNTIME_DIR");
    struct stat status {};
    return runtime != nullptr && *runtime == '/' &&
           ::stat((std::string(runtime) + "/wayland-0").c_str(), &status) == 0 &&
           S_ISSOCK(status.st_mode);
}

} // namespace

bool WindowHasDisplay(const std::vector<std::string>& arguments, const Environment& environment) {
    const bool x11 = isSet(environment, "DISPLAY") || optionValue(arguments, "-display") != nullptr;
    std::string_view platforms;
    if (const std::string* const given = optionValue(arguments, "-platform")) {
        platforms = *given;
    } else if (isSet(environment, "QT_QPA_PLATFORM")) {
        platforms = environment("QT_QPA_PLATFORM");
    }
    if (platforms.empty()) {
        return x11 || hasWayland(environment); // Qt's default: X11, or Wayland in its session
    }
    // "wayland;xcb": Qt tries each in turn; "offscreen:fontengine=freetype"
    // names its options after the colon.
    while (!platforms.empty()) {
        const std::size_t end = platforms.find(';');
        std::string_view name = platforms.substr(0, end);
        name = name.substr(0, name.find(':'));
        if (name == "xcb" ? x11 : name.starts_with("wayland") ? hasWayland(environment) : true) {
            return true;
        }
        platforms.remove_prefix(end == std::string_view::npos ? platforms.size() : end + 1);
    }
    return false;
}

} // namespace honomitsu::command_line
