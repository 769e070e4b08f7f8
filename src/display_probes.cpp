#include "display_probes.h"

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <dlfcn.h>
#include <memory>
#include <mutex>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace honomitsu {

namespace {

// How long a display server has to answer. A live server answers at once,
// even over a slow link. A stopped one (a frozen session) accepts the
// connection into its backlog and never replies, which would block start-up
// for ever, in Qt as well as here.
constexpr int kAnswerSeconds = 5;

using XcbConnect = void* (*)(const char*, int*);
using XcbHasError = int (*)(void*);
using XcbDisconnect = void (*)(void*);

// One X connection attempt, shared by the thread that makes it and the
// start-up that waits for it.
struct X11Attempt {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;      // the server answered, or the connection failed
    bool abandoned = false; // start-up stopped waiting for it
    void* connection = nullptr;
};

// The connection of the last probe that the server answered, kept open until
// the window's platform has made its own. An X server with no other client
// (Xvfb, xvfb-run, a kiosk) resets itself when its last client leaves, which
// takes it 10 to 20 ms; closing the probe's connection first would make the
// window wait for that.
XcbDisconnect heldDisconnect = nullptr;
void* heldConnection = nullptr;

void closeHeldConnection() {
    if (heldConnection != nullptr) {
        heldDisconnect(heldConnection);
        heldConnection = nullptr;
    }
}

bool x11Answers(const std::string& display) {
    // Use libxcb itself, so that DISPLAY (host, protocol, screen, abstract
    // socket) and authorisation are handled exactly as Qt's xcb platform
    // handles them.
    void* const xcb = dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
    if (xcb == nullptr) {
        return true;
    }
    auto* const connect = reinterpret_cast<XcbConnect>(dlsym(xcb, "xcb_connect"));
    auto* const hasError = reinterpret_cast<XcbHasError>(dlsym(xcb, "xcb_connection_has_error"));
    auto* const disconnect = reinterpret_cast<XcbDisconnect>(dlsym(xcb, "xcb_disconnect"));
    if (connect == nullptr || hasError == nullptr || disconnect == nullptr) {
        return true;
    }
    // xcb_connect waits for the server's reply without a time limit, so a
    // thread makes the connection and start-up waits for it a bounded time.
    // A thread that is given up on stays blocked in the read; if the server
    // answers after all, the thread closes the connection itself.
    auto attempt = std::make_shared<X11Attempt>();
    try {
        std::thread([attempt, display, connect, hasError, disconnect] {
            void* connection = connect(display.c_str(), nullptr);
            if (hasError(connection) != 0) {
                disconnect(connection); // a failed connection is freed all the same
                connection = nullptr;
            }
            const std::lock_guard lock(attempt->mutex);
            if (attempt->abandoned) {
                if (connection != nullptr) {
                    disconnect(connection);
                }
                return;
            }
            attempt->connection = connection;
            attempt->done = true;
            attempt->finished.notify_one();
        }).detach();
    } catch (const std::system_error&) {
        return true; // no thread to ask with, so let Qt try
    }
    std::unique_lock lock(attempt->mutex);
    if (!attempt->finished.wait_for(lock, std::chrono::seconds(kAnswerSeconds),
                                    [&attempt] { return attempt->done; })) {
        attempt->abandoned = true;
        return false;
    }
    if (attempt->connection == nullptr) {
        return false;
    }
    // libxcb stays loaded, because the window's platform plugin loads it next.
    closeHeldConnection();
    heldDisconnect = disconnect;
    heldConnection = attempt->connection;
    return true;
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

void CloseDisplayProbeConnection() {
    closeHeldConnection();
}

} // namespace honomitsu
