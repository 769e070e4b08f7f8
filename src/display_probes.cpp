#include "display_probes.h"

#include <dlfcn.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace honomitsu {

namespace {

bool x11Answers(const std::string& display) {
    // libxcb's own reading of DISPLAY (host, protocol, screen, the
    // abstract socket) and its own authorisation, as Qt's xcb platform uses.
    void* const xcb = dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
    if (xcb == nullptr) {
        return true;
    }
    using Connect = void* (*)(const char*, int*);
    using HasError = int (*)(void*);
    using Disconnect = void (*)(void*);
    auto* const connect = reinterpret_cast<Connect>(dlsym(xcb, "xcb_connect"));
    auto* const hasError = reinterpret_cast<HasError>(dlsym(xcb, "xcb_connection_has_error"));
    auto* const disconnect = reinterpret_cast<Disconnect>(dlsym(xcb, "xcb_disconnect"));
    if (connect == nullptr || hasError == nullptr || disconnect == nullptr) {
        return true;
    }
    // A failed connection is an object too, to be disconnected.
    void* const connection = connect(display.c_str(), nullptr);
    const bool answers = hasError(connection) == 0;
    disconnect(connection);
    // libxcb stays loaded: the window's platform loads it next.
    return answers;
}

bool waylandAnswers(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        return false; // a client cannot reach it either
    }
    path.copy(address.sun_path, path.size());
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) {
        return true; // no socket to ask with: left to Qt
    }
    const bool answers =
        ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(socket);
    return answers;
}

} // namespace

command_line::DisplayProbes SystemDisplayProbes() {
    return {x11Answers, waylandAnswers};
}

} // namespace honomitsu
