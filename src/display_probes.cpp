#include "display_probes.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <dlfcn.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace honomitsu {

namespace {

// How long a display server has to answer. A live server answers at once,
// even over a slow link. A stopped one (a frozen session) accepts the
// connection into its backlog and never replies, which would block start-up
// for ever, in Qt as well as here.
constexpr int kAnswerSeconds = 5;

bool x11Answers(const std::string& display) {
    // Use libxcb itself, so that DISPLAY (host, protocol, screen, abstract
    // socket) and authorisation are handled exactly as Qt's xcb platform
    // handles them.
    void* const xcb = dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
    if (xcb == nullptr) {
        return true;
    }
    using Connect = void* (*)(const char*, int*);
    using HasError = int (*)(void*);
    auto* const connect = reinterpret_cast<Connect>(dlsym(xcb, "xcb_connect"));
    auto* const hasError = reinterpret_cast<HasError>(dlsym(xcb, "xcb_connection_has_error"));
    if (connect == nullptr || hasError == nullptr) {
        return true;
    }
    // xcb_connect waits for the server's reply without a time limit, so a
    // child process makes the connection and an alarm ends it if the server
    // stays silent. No other thread runs yet, so forking here is safe.
    const pid_t child = fork();
    if (child < 0) {
        return true; // we cannot ask, so let Qt try
    }
    if (child == 0) {
        std::signal(SIGALRM, SIG_DFL); // an ignored alarm is inherited through exec
        alarm(kAnswerSeconds);
        _exit(hasError(connect(display.c_str(), nullptr)) == 0 ? 0 : 1);
    }
    int status = 0;
    pid_t waited = 0;
    do {
        waited = waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited < 0) {
        return true; // SIGCHLD is ignored, so the child's answer is lost; let Qt try
    }
    // libxcb stays loaded, because the window's platform plugin loads it next.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Whether the compositor on socket answers a wl_display.sync, the request
// every client sends in its first round trip.
bool syncAnswered(int socket) {
    // wl_display (object 1), request 0 (sync), 12 bytes, new callback 2.
    const std::uint32_t sync[] = {1, (12U << 16) | 0U, 2};
    if (::send(socket, sync, sizeof sync, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof sync)) {
        return false;
    }
    pollfd reply{socket, POLLIN, 0};
    int ready = 0;
    do {
        ready = ::poll(&reply, 1, kAnswerSeconds * 1000);
    } while (ready < 0 && errno == EINTR);
    char byte = 0;
    return ready > 0 && ::recv(socket, &byte, 1, MSG_DONTWAIT) == 1;
}

bool waylandAnswers(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        return false; // too long for any client to connect to
    }
    path.copy(address.sun_path, path.size());
    // Non-blocking, so that a stopped compositor with a full backlog refuses
    // at once instead of making us wait.
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (socket < 0) {
        return true; // we cannot ask without a socket, so let Qt try
    }
    const bool answers =
        ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        syncAnswered(socket);
    ::close(socket);
    return answers;
}

} // namespace

command_line::DisplayProbes SystemDisplayProbes() {
    return {x11Answers, waylandAnswers};
}

} // namespace honomitsu
