// Whether the window has a display to open on, judged before Qt's window
// platform is loaded: refused only where Qt would surely abort, with a
// message that names the display that did not answer.
#include "command_line/window_display.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace honomitsu::command_line {
namespace {

struct DisplayCase {
    const char* name;
    std::vector<std::string> arguments;
    std::map<std::string, std::string> environment;
    std::string problem; // empty: the window may open
};

// Display servers that answer at the names given, and nowhere else.
struct Servers {
    std::set<std::string> x11;
    std::set<std::string> wayland; // socket paths
    std::vector<std::string> asked;

    DisplayProbes probes() {
        return {[this](const std::string& display) {
                    asked.push_back("x11 " + display);
                    return x11.count(display) > 0;
                },
                [this](const std::string& path) {
                    asked.push_back("wayland " + path);
                    return wayland.count(path) > 0;
                }};
    }
};

WindowDisplay JudgeAll(const DisplayCase& c, Servers& servers) {
    return JudgeWindowDisplay(
        c.arguments,
        [&](const char* name) -> const char* {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        },
        servers.probes());
}

std::string Judge(const DisplayCase& c, Servers& servers) {
    return JudgeAll(c, servers).problem;
}

std::string Dead(const std::string& what) {
    return "honomitsu: cannot open " + what + " (use --print or --document without one)\n";
}

// Where each named display answers, the judgement follows Qt's choice of
// platform.
TEST(WindowDisplay, IsRefusedOnlyWhereQtWouldFindNone) {
    const std::string none = kNoDisplayMessage;
    const DisplayCase cases[] = {
        {"bareSsh", {}, {{"HOME", "/root"}}, none},
        {"emptyDisplay", {}, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, none},
        {"x11", {}, {{"DISPLAY", ":0"}}, ""},
        {"wayland", {}, {{"WAYLAND_DISPLAY", "wayland-1"}, {"XDG_RUNTIME_DIR", "/run/u"}}, ""},
        {"waylandByPath", {}, {{"WAYLAND_DISPLAY", "/run/u/wayland-1"}}, ""},
        {"waylandSocketHandedOver", {}, {{"WAYLAND_SOCKET", "5"}}, ""},
        {"displayArgument", {"-display", ":1"}, {}, ""},
        {"offscreenByVariable", {}, {{"QT_QPA_PLATFORM", "offscreen"}}, ""},
        {"offscreenWithItsOptions", {}, {{"QT_QPA_PLATFORM", "offscreen:fontengine=freetype"}}, ""},
        {"offscreenByArgument", {"-platform", "offscreen"}, {}, ""},
        {"argumentBeforeVariable", {"--platform", "offscreen"}, {{"QT_QPA_PLATFORM", "xcb"}}, ""},
        {"xcbWithoutDisplay",
         {},
         {{"QT_QPA_PLATFORM", "xcb"},
          {"WAYLAND_DISPLAY", "wayland-1"},
          {"XDG_RUNTIME_DIR", "/run/u"}},
         none},
        {"xcbByArgument", {"-platform", "xcb"}, {{"QT_QPA_PLATFORM", "offscreen"}}, none},
        {"xcbWithDisplay", {}, {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":0"}}, ""},
        {"waylandWithoutOne", {}, {{"QT_QPA_PLATFORM", "wayland"}, {"DISPLAY", ":0"}}, none},
        {"waylandEgl",
         {},
         {{"QT_QPA_PLATFORM", "wayland-egl"},
          {"WAYLAND_DISPLAY", "wayland-1"},
          {"XDG_RUNTIME_DIR", "/run/u"}},
         ""},
        {"listWithOneThatHasIt", {}, {{"QT_QPA_PLATFORM", "wayland;xcb"}, {"DISPLAY", ":0"}}, ""},
        {"listWithNone", {}, {{"QT_QPA_PLATFORM", "wayland;xcb"}}, none},
        {"vncIsLeftToQt", {}, {{"QT_QPA_PLATFORM", "vnc"}}, ""},
    };
    for (const DisplayCase& c : cases) {
        Servers servers{{":0", ":1"}, {"/run/u/wayland-1"}, {}};
        EXPECT_EQ(Judge(c, servers), c.problem) << c.name;
    }
}

// A display that is named but does not answer: a server gone from DISPLAY,
// a stale WAYLAND_DISPLAY. Qt would abort; the message names it.
TEST(WindowDisplay, ADisplayThatDoesNotAnswerIsNamed) {
    const DisplayCase cases[] = {
        {"deadX11", {}, {{"DISPLAY", ":199"}}, Dead("the display :199")},
        {"deadDisplayArgument",
         {"-display", "host:3.0"},
         {{"DISPLAY", ":0"}},
         Dead("the display host:3.0")},
        {"staleWaylandWithoutDisplay",
         {},
         {{"WAYLAND_DISPLAY", "wayland-9"}, {"XDG_RUNTIME_DIR", "/run/u"}},
         Dead("the Wayland display wayland-9")},
        {"waylandNamedWithoutRuntimeFolder",
         {},
         {{"WAYLAND_DISPLAY", "wayland-1"}},
         Dead("the Wayland display wayland-1")},
        {"bothDead",
         {},
         {{"WAYLAND_DISPLAY", "wayland-9"}, {"XDG_RUNTIME_DIR", "/run/u"}, {"DISPLAY", ":199"}},
         Dead("the Wayland display wayland-9 or the display :199")},
        {"staleWaylandButX11Answers",
         {},
         {{"WAYLAND_DISPLAY", "wayland-9"}, {"XDG_RUNTIME_DIR", "/run/u"}, {"DISPLAY", ":0"}},
         ""},
        {"deadX11ButWaylandSession",
         {},
         {{"XDG_SESSION_TYPE", "wayland"},
          {"WAYLAND_DISPLAY", "wayland-1"},
          {"XDG_RUNTIME_DIR", "/run/u"},
          {"DISPLAY", ":199"}},
         ""},
        {"deadX11InAList",
         {},
         {{"QT_QPA_PLATFORM", "wayland;xcb"}, {"DISPLAY", ":199"}},
         Dead("the display :199")},
        {"deadX11BeforeOffscreen",
         {},
         {{"QT_QPA_PLATFORM", "xcb;offscreen"}, {"DISPLAY", ":199"}},
         ""},
    };
    for (const DisplayCase& c : cases) {
        Servers servers{{":0"}, {"/run/u/wayland-1"}, {}};
        EXPECT_EQ(Judge(c, servers), c.problem) << c.name;
    }
}

// Qt tries the platforms in turn and stops at the first that opens: so are
// the servers asked, and one that answers is asked no further.
TEST(WindowDisplay, AsksTheServersInQtsOrderAndStopsAtOneThatAnswers) {
    Servers servers{{":0"}, {"/run/u/wayland-1"}, {}};
    Judge({"waylandFirst",
           {},
           {{"WAYLAND_DISPLAY", "wayland-1"}, {"XDG_RUNTIME_DIR", "/run/u"}, {"DISPLAY", ":0"}},
           ""},
          servers);
    EXPECT_EQ(servers.asked, std::vector<std::string>{"wayland /run/u/wayland-1"});
    servers.asked.clear();
    Judge({"deadWaylandThenX11",
           {},
           {{"WAYLAND_DISPLAY", "gone"}, {"XDG_RUNTIME_DIR", "/run/u"}, {"DISPLAY", ":0"}},
           ""},
          servers);
    EXPECT_EQ(servers.asked, (std::vector<std::string>{"wayland /run/u/gone", "x11 :0"}));
}

// Qt goes on to X11 only from a Wayland socket that refuses; one whose
// compositor stays silent would hold it for ever. So where a Wayland display
// Qt tries first did not answer and X11 did, the window is told to use X11.
TEST(WindowDisplay, X11IsNamedForQtAfterAWaylandThatDidNotAnswer) {
    const std::map<std::string, std::string> silentWayland = {
        {"WAYLAND_DISPLAY", "wayland-9"}, {"XDG_RUNTIME_DIR", "/run/u"}, {"DISPLAY", ":0"}};
    auto with = [&](std::map<std::string, std::string> extra) {
        extra.insert(silentWayland.begin(), silentWayland.end());
        return extra;
    };
    const struct {
        DisplayCase display;
        const char* platform;
    } cases[] = {
        {{"qtsOwnOrder", {}, silentWayland, ""}, "xcb"},
        {{"waylandSession",
          {},
          {{"XDG_SESSION_TYPE", "wayland"}, {"XDG_RUNTIME_DIR", "/run/u"}, {"DISPLAY", ":0"}},
          ""},
         ""}, // no wayland-0 there: Qt fails to connect and goes on by itself
        {{"listedFirst", {}, with({{"QT_QPA_PLATFORM", "wayland;xcb"}}), ""}, "xcb"},
        {{"listedAfterX11", {}, with({{"QT_QPA_PLATFORM", "xcb;wayland"}}), ""}, ""},
        {{"x11Forced", {"-platform", "xcb"}, silentWayland, ""}, ""},
        {{"waylandAnswers",
          {},
          {{"WAYLAND_DISPLAY", "wayland-1"}, {"XDG_RUNTIME_DIR", "/run/u"}, {"DISPLAY", ":0"}},
          ""},
         ""},
        {{"neitherAnswers", {}, with({{"DISPLAY", ":199"}}), ""}, ""},
    };
    for (const auto& c : cases) {
        Servers servers{{":0"}, {"/run/u/wayland-1"}, {}};
        const WindowDisplay judged = JudgeAll(c.display, servers);
        EXPECT_EQ(judged.platform, c.platform) << c.display.name;
    }
}

// Without WAYLAND_DISPLAY a Wayland client connects to wayland-0 in the
// runtime folder, and Qt tries Wayland then only in a Wayland session.
TEST(WindowDisplay, TheDefaultWaylandSocketCountsInAWaylandSession) {
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    const std::string folder = runtime.path().toStdString();
    const std::string socketPath = folder + "/wayland-0";
    Servers servers{{}, {socketPath}, {}};
    const DisplayCase session{
        "session", {}, {{"XDG_RUNTIME_DIR", folder}, {"XDG_SESSION_TYPE", "wayland"}}, ""};
    EXPECT_EQ(Judge(session, servers), kNoDisplayMessage) << "no socket there: nothing named";

    const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(server, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    ASSERT_EQ(::bind(server, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(Judge(session, servers), "") << "wayland-0 is there";
    EXPECT_EQ(Judge({"noSession", {}, {{"XDG_RUNTIME_DIR", folder}}, ""}, servers),
              kNoDisplayMessage)
        << "Qt's default tries X11 alone outside a Wayland session";
    EXPECT_EQ(Judge({"xcbStill", {}, {{"XDG_RUNTIME_DIR", folder}, {"QT_QPA_PLATFORM", "xcb"}}, ""},
                    servers),
              kNoDisplayMessage);
    servers.wayland.clear(); // the socket is there, its compositor gone
    EXPECT_EQ(Judge(session, servers), Dead("the Wayland display wayland-0"));
    ::close(server);
}

} // namespace
} // namespace honomitsu::command_line
