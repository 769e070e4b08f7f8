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

// What the platforms tried found: a display that answers, or the displays
// named that did not.
class Search {
  public:
    Search(const std::vector<std::string>& arguments, const Environment& environment,
           const DisplayProbes& probes)
        : arguments_(arguments), environment_(environment), probes_(probes) {}

    void tryX11() {
        std::string display;
        if (const std::string* const given = optionValue(arguments_, "-display")) {
            display = *given;
        } else if (isSet(environment_, "DISPLAY")) {
            display = environment_("DISPLAY");
        }
        if (!display.empty()) {
            note(probes_.x11Answers(display), "the display " + display);
            x11Answered_ = found_;
        }
    }

    void tryWayland() {
        if (isSet(environment_, "WAYLAND_SOCKET")) {
            found_ = true; // a connection handed over, not to be touched
            return;
        }
        const bool named = isSet(environment_, "WAYLAND_DISPLAY");
        const std::string display = named ? environment_("WAYLAND_DISPLAY") : "wayland-0";
        // A client finds a relative name in the runtime folder.
        std::string path = display;
        if (!display.starts_with('/')) {
            const char* const runtime = environment_("XDG_RUNTIME_DIR");
            path = runtime != nullptr && *runtime == '/' ? std::string(runtime) + "/" + display
                                                         : std::string();
        }
        struct stat status {};
        if (!named && (path.empty() || ::stat(path.c_str(), &status) != 0)) {
            return; // no Wayland display named, nor its default socket there
        }
        note(!path.empty() && probes_.waylandAnswers(path), "the Wayland display " + display);
        waylandFailed_ = !found_;
    }

    void leaveToQt() { found_ = true; }

    [[nodiscard]] bool found() const { return found_; }

    // X11 was found only after a Wayland display Qt would try first.
    [[nodiscard]] bool x11AfterWayland() const { return x11Answered_ && waylandFailed_; }

    [[nodiscard]] std::string problem() const {
        if (found_) {
            return {};
        }
        if (dead_.empty()) {
            return kNoDisplayMessage;
        }
        return "honomitsu: cannot open " + dead_ + " (use --print or --document without one)\n";
    }

  private:
    void note(bool answers, const std::string& what) {
        if (answers) {
            found_ = true;
        } else if (dead_.find(what) == std::string::npos) {
            dead_ += (dead_.empty() ? "" : " or ") + what;
        }
    }

    const std::vector<std::string>& arguments_;
    const Environment& environment_;
    const DisplayProbes& probes_;
    bool found_ = false;
    bool x11Answered_ = false;
    bool waylandFailed_ = false;
    std::string dead_; // "the display :199 or the Wayland display wayland-1"
};

} // namespace

WindowDisplay JudgeWindowDisplay(const std::vector<std::string>& arguments,
                                 const Environment& environment, const DisplayProbes& probes) {
    Search search(arguments, environment, probes);
    std::string_view platforms;
    if (const std::string* const given = optionValue(arguments, "-platform")) {
        platforms = *given;
    } else if (isSet(environment, "QT_QPA_PLATFORM")) {
        platforms = environment("QT_QPA_PLATFORM");
    }
    if (platforms.empty()) {
        // Qt's own choice: Wayland first where the session asks for it.
        const char* const session = environment("XDG_SESSION_TYPE");
        if (isSet(environment, "WAYLAND_DISPLAY") || isSet(environment, "WAYLAND_SOCKET") ||
            (session != nullptr && std::string_view(session) == "wayland")) {
            search.tryWayland();
        }
        if (!search.found()) {
            search.tryX11();
        }
        return {search.problem(), search.x11AfterWayland() ? "xcb" : ""};
    }
    // "wayland;xcb": Qt tries each in turn; "offscreen:fontengine=freetype"
    // names its options after the colon.
    while (!platforms.empty() && !search.found()) {
        const std::size_t end = platforms.find(';');
        std::string_view name = platforms.substr(0, end);
        name = name.substr(0, name.find(':'));
        if (name == "xcb") {
            search.tryX11();
        } else if (name.starts_with("wayland")) {
            search.tryWayland();
        } else {
            search.leaveToQt();
        }
        platforms.remove_prefix(end == std::string_view::npos ? platforms.size() : end + 1);
    }
    return {search.problem(), search.x11AfterWayland() ? "xcb" : ""};
}

std::string WindowDisplayProblem(const std::vector<std::string>& arguments,
                                 const Environment& environment, const DisplayProbes& probes) {
    return JudgeWindowDisplay(arguments, environment, probes).problem;
}

} // namespace honomitsu::command_line
