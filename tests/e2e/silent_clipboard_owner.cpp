// A program that takes the X clipboard and then does not answer, as a hung
// program would: it never answers a request for the clipboard's contents.
//   silent_clipboard_owner [--answer-targets | --answer-targets-after MS]
// With --answer-targets it does answer the question of what it holds (a
// UTF-8 text) and then never sends the text; with --answer-targets-after it
// gives that answer only MS milliseconds after the question, as a busy
// program would, and then never sends the text either. It prints "ready" once it owns
// the clipboard, then one line per request with the asked target's name, and
// ends when another program takes the clipboard or the display goes.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <xcb/xcb.h>

namespace {

template <typename Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t atomOf(xcb_connection_t* connection, const char* name) {
    const Owned<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
            nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::string nameOf(xcb_connection_t* connection, xcb_atom_t atom) {
    const Owned<xcb_get_atom_name_reply_t> reply(
        xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, atom), nullptr),
        &std::free);
    if (!reply) {
        return "?";
    }
    return {xcb_get_atom_name_name(reply.get()),
            static_cast<std::size_t>(xcb_get_atom_name_name_length(reply.get()))};
}

void answerTargets(xcb_connection_t* connection, const xcb_selection_request_event_t& request,
                   xcb_atom_t targets, xcb_atom_t utf8) {
    const xcb_atom_t offered[] = {targets, utf8};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, request.property,
                        XCB_ATOM_ATOM, 32, 2, offered);
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = request.property;
    xcb_send_event(connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&notify));
    xcb_flush(connection);
}

} // namespace

int main(int argc, char* argv[]) {
    const bool answerAfter = argc > 2 && std::strcmp(argv[1], "--answer-targets-after") == 0;
    const bool answerWhatItHolds =
        answerAfter || (argc > 1 && std::strcmp(argv[1], "--answer-targets") == 0);
    const std::chrono::milliseconds delay(answerAfter ? std::atoi(argv[2]) : 0);
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        std::fprintf(stderr, "silent_clipboard_owner: no display\n");
        return 1;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, 0, nullptr);
    const xcb_atom_t clipboard = atomOf(connection, "CLIPBOARD");
    const xcb_atom_t targets = atomOf(connection, "TARGETS");
    const xcb_atom_t utf8 = atomOf(connection, "UTF8_STRING");
    xcb_set_selection_owner(connection, window, clipboard, XCB_CURRENT_TIME);
    const Owned<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, clipboard),
                                      nullptr),
        &std::free);
    if (!owner || owner->owner != window) {
        std::fprintf(stderr, "silent_clipboard_owner: could not take the clipboard\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);

    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        const Owned<xcb_generic_event_t> owned(event, &std::free);
        const auto type = static_cast<uint8_t>(event->response_type & 0x7F);
        if (type == XCB_SELECTION_CLEAR) {
            return 0;
        }
        if (type == XCB_SELECTION_REQUEST) {
            const auto& request = *reinterpret_cast<const xcb_selection_request_event_t*>(event);
            std::printf("%s\n", nameOf(connection, request.target).c_str());
            std::fflush(stdout);
            if (answerWhatItHolds && request.target == targets) {
                std::this_thread::sleep_for(delay);
                answerTargets(connection, request, targets, utf8);
            }
        }
    }
    return 0;
}
