// Whether the window has a display to open on, judged before Qt's window
// platform is loaded: refused only where Qt would surely abort.
#include "command_line/window_display.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace honomitsu::command_line {
namespace {

// One start of the window: its arguments, the only environment variables it sees, and whether a
// display is expected.
struct DisplayCase {
    const char* name;
    std::vector<std::string> arguments;
    std::map<std::string, std::string> environment;
    bool hasDisplay;
};

bool Judge(const DisplayCase& c) {
    // The lookup stands in for getenv, so the variables of the machine running the tests play no
    // part. An unset name gives null and an empty one "", and emptyDisplay needs both to count as
    // no display.
    return WindowHasDisplay(c.arguments, [&](const char* name) -> const char* {
        const auto found = c.environment.find(name);
        return found == c.environment.end() ? nullptr : found->second.c_str();
    });
}

TEST(WindowDisplay, IsRefusedOnlyWhereQtWouldFindNone) {
    // An argument wins over QT_QPA_PLATFORM. xcb then needs DISPLAY and wayland its own variables;
    // in a list one usable entry is enough, and a platform that needs neither is accepted.
    const DisplayCase cases[] = {
        {"bareSsh", {}, {{"HOME", "/root"}}, false},
        {"emptyDisplay", {}, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, false},
        {"x11", {}, {{"DISPLAY", ":0"}}, true},
        {"wayland", {}, {{"WAYLAND_DISPLAY", "wayland-1"}}, true},
        {"waylandSocketHandedOver", {}, {{"WAYLAND_SOCKET", "5"}}, true},
        {"displayArgument", {"-display", ":1"}, {}, true},
        {"offscreenByVariable", {}, {{"QT_QPA_PLATFORM", "offscreen"}}, true},
        {"offscreenWithItsOptions",
         {},
         {{"QT_QPA_PLATFORM", "offscreen:fontengine=freetype"}},
         true},
        {"offscreenByArgument", {"-platform", "offscreen"}, {}, true},
        {"argumentBeforeVariable", {"--platform", "offscreen"}, {{"QT_QPA_PLATFORM", "xcb"}}, true},
        {"xcbWithoutDisplay", {}, {{"QT_QPA_PLATFORM", "xcb"}, {"WAYLAND_DISPLAY", "w"}}, false},
        {"xcbByArgument", {"-platform", "xcb"}, {{"QT_QPA_PLATFORM", "offscreen"}}, false},
        {"xcbWithDisplay", {}, {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":0"}}, true},
        {"waylandWithoutOne", {}, {{"QT_QPA_PLATFORM", "wayland"}, {"DISPLAY", ":0"}}, false},
        {"waylandEgl", {}, {{"QT_QPA_PLATFORM", "wayland-egl"}, {"WAYLAND_DISPLAY", "w"}}, true},
        {"listWithOneThatHasIt", {}, {{"QT_QPA_PLATFORM", "wayland;xcb"}, {"DISPLAY", ":0"}}, true},
        {"listWithNone", {}, {{"QT_QPA_PLATFORM", "wayland;xcb"}}, false},
        {"vncIsLeftToQt", {}, {{"QT_QPA_PLATFORM", "vnc"}}, true},
    };
    for (const DisplayCase& c : cases) {
        EXPECT_EQ(Judge(c), c.hasDisplay) << c.name;
    }
}

// Without WAYLAND_DISPLAY a Wayland client connects to wayland-0 in the
// runtime folder: a socket there is a display, anything else is not.
TEST(WindowDisplay, TheDefaultWaylandSocketCounts) {
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    const std::string folder = runtime.path().toStdString();
    // Judged twice, before and after the socket exists, so that the socket is the only difference.
    // Judge does not read the expected value in it.
    const DisplayCase none{"noSocket", {}, {{"XDG_RUNTIME_DIR", folder}}, false};
    EXPECT_FALSE(Judge(none));

    const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(server, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = folder + "/wayland-0";
    // Strictly less, which leaves room for the closing NUL. copy() writes none, but the address
    // was zeroed above.
    ASSERT_LT(path.size(), sizeof address.sun_path);
    path.copy(address.sun_path, path.size());
    // bind alone creates the socket file. Nothing listens on it, and that already has to count as
    // a display.
    ASSERT_EQ(::bind(server, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    EXPECT_TRUE(Judge(none)) << "wayland-0 is there";
    // xcb cannot use a Wayland socket, so naming it still needs DISPLAY.
    EXPECT_FALSE(
        Judge({"xcbStill", {}, {{"XDG_RUNTIME_DIR", folder}, {"QT_QPA_PLATFORM", "xcb"}}, false}));
    ::close(server);
}

} // namespace
} // namespace honomitsu::command_line
