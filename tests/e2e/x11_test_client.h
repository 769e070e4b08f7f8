#pragma once

// What the small X11 programs of the end-to-end tests share: replies owned
// as libxcb hands them out, atoms by name, and the connection to $DISPLAY.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace honomitsu::x11_test {

/// A reply or error from libxcb, which the caller frees with free().
template <typename Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

/// The atom of a name, made if the server does not know it yet.
inline xcb_atom_t AtomOf(xcb_connection_t* connection, const char* name) {
    const Owned<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
            nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

/// The connection to $DISPLAY, or nullptr after a line on stderr naming the
/// program.
inline xcb_connection_t* Connect(const char* program) {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        std::fprintf(stderr, "%s: no display\n", program);
        xcb_disconnect(connection);
        return nullptr;
    }
    return connection;
}

} // namespace honomitsu::x11_test
