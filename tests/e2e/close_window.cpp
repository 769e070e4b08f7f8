// Asks a window to close as a window manager does for its close button: a
// WM_DELETE_WINDOW message of the WM_PROTOCOLS the window takes part in.
//   close_window WINDOW-ID
#include "x11_test_client.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

using honomitsu::x11_test::AtomOf;
using honomitsu::x11_test::Connect;
using honomitsu::x11_test::Owned;

// Sends one close request to the window given on the command line. It returns 0 once the server
// has accepted the event, 1 without a connection or on an X error, and 2 on wrong usage. A 0
// doesn't mean that the window has closed: that is up to its program.
int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: close_window WINDOW-ID\n");
        return 2;
    }
    xcb_connection_t* connection = Connect("close_window");
    if (connection == nullptr) {
        return 1;
    }
    // Base 0 takes the ID in decimal or, with a leading 0x, in hexadecimal.
    const auto window = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = AtomOf(connection, "WM_PROTOCOLS");
    message.data.data32[0] = AtomOf(connection, "WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    // The checked request waits for the server's verdict, so the event is processed before the
    // disconnect and a bad window ID comes back as an error.
    const Owned<xcb_generic_error_t> error(
        xcb_request_check(connection,
                          xcb_send_event_checked(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                                                 reinterpret_cast<const char*>(&message))),
        &std::free);
    if (error) {
        std::fprintf(stderr, "close_window: X error %d\n", error->error_code);
    }
    const int failed = error ? 1 : 0;
    xcb_disconnect(connection);
    return failed;
}
