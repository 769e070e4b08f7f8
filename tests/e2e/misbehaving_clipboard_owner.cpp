// A program that holds an X selection and answers a request for its text in
// one of the ways a broken or hostile program would. It never ends by itself:
// only when another program takes the selection or the display goes.
//   misbehaving_clipboard_owner [--primary] [--delay MS] [--form F [--answer-type T]] WAY
// WAY is one of
//   --incr-forever      the text in INCR pieces of 16 MB of "あ", never ending
//   --huge MB           the text as one property of MB megabytes of "あ"
//   --format 16|32      bytes of "BA" as UTF8_STRING, but in 16- or 32-bit units
//   --type ATOM|INTEGER 32-bit data of that type, in answer to UTF8_STRING
//   --text TEXT         TEXT itself, as a well-behaved owner would
//   --text-hex HEX      the bytes HEX spells (two digits a byte): a text in
//                       another encoding than the one of the command line
//   --silent            no answer to anything, as a hung program
//   --targets-only      names what it holds, and never sends the text, as
//                       a program that hangs halfway
// Each way but --silent names TARGETS and UTF8_STRING when asked what it
// holds. With --form it names the form F (TEXT, COMPOUND_TEXT, STRING …) in
// place of UTF8_STRING and answers only a request for F; --answer-type gives
// the type its answer to --text carries (the form itself unless given), as an
// owner asked for TEXT names the encoding it chose. --primary holds the primary selection
// (middle-button paste) in place of the clipboard; --delay waits MS milliseconds before every
// answer. It prints "ready" once it holds the selection, then one line per request with the asked
// target's name.
#include "x11_test_client.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>
#include <xcb/xcb.h>

namespace {

using honomitsu::x11_test::AtomOf;
using honomitsu::x11_test::Connect;
using honomitsu::x11_test::Owned;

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

enum class Way { IncrForever, Huge, Format, Type, Text, Silent, TargetsOnly };

struct Options {
    bool primary = false;
    std::chrono::milliseconds delay{0};
    Way way = Way::Silent;
    long number = 0;  // megabytes for --huge, bits for --format
    std::string word; // the type for --type, the text for --text
    std::string form = "UTF8_STRING";
    std::string answerType; // empty: the form
};

bool parse(int argc, char* argv[], Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--primary") {
            options.primary = true;
        } else if (arg == "--delay" && hasValue) {
            options.delay = std::chrono::milliseconds(std::atol(argv[++i]));
        } else if (arg == "--incr-forever") {
            options.way = Way::IncrForever;
        } else if (arg == "--huge" && hasValue) {
            options.way = Way::Huge;
            options.number = std::atol(argv[++i]);
        } else if (arg == "--format" && hasValue) {
            options.way = Way::Format;
            options.number = std::atol(argv[++i]);
        } else if (arg == "--type" && hasValue) {
            options.way = Way::Type;
            options.word = argv[++i];
        } else if (arg == "--text" && hasValue) {
            options.way = Way::Text;
            options.word = argv[++i];
        } else if (arg == "--text-hex" && hasValue) {
            options.way = Way::Text;
            const std::string hex = argv[++i];
            options.word.clear();
            for (std::size_t at = 0; at + 1 < hex.size(); at += 2) {
                options.word += static_cast<char>(std::stoi(hex.substr(at, 2), nullptr, 16));
            }
        } else if (arg == "--form" && hasValue) {
            options.form = argv[++i];
        } else if (arg == "--answer-type" && hasValue) {
            options.answerType = argv[++i];
        } else if (arg == "--silent") {
            options.way = Way::Silent;
        } else if (arg == "--targets-only") {
            options.way = Way::TargetsOnly;
        } else {
            return false;
        }
    }
    return true;
}

// 16 MB of "あ", cut wherever the size falls, as a piece of a long text is.
constexpr std::size_t kPieceBytes = 16'000'000;

std::string kana(std::size_t bytes) {
    std::string text;
    text.reserve(bytes + 3);
    while (text.size() < bytes) {
        text += "\xE3\x81\x82";
    }
    text.resize(bytes);
    return text;
}

class Owner {
  public:
    Owner(xcb_connection_t* connection, const Options& options)
        : connection_(connection), options_(options) {}

    bool take() {
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        window_ = xcb_generate_id(connection_);
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, 0, nullptr);
        selection_ =
            options_.primary ? xcb_atom_t{XCB_ATOM_PRIMARY} : AtomOf(connection_, "CLIPBOARD");
        targets_ = AtomOf(connection_, "TARGETS");
        utf8_ = AtomOf(connection_, "UTF8_STRING");
        form_ = AtomOf(connection_, options_.form.c_str());
        answerType_ =
            options_.answerType.empty() ? form_ : AtomOf(connection_, options_.answerType.c_str());
        incr_ = AtomOf(connection_, "INCR");
        xcb_set_selection_owner(connection_, window_, selection_, XCB_CURRENT_TIME);
        const Owned<xcb_get_selection_owner_reply_t> owner(
            xcb_get_selection_owner_reply(
                connection_, xcb_get_selection_owner(connection_, selection_), nullptr),
            &std::free);
        return owner && owner->owner == window_;
    }

    // Answers until another program takes the selection or the display goes.
    void serve() {
        while (xcb_generic_event_t* event = xcb_wait_for_event(connection_)) {
            const Owned<xcb_generic_event_t> owned(event, &std::free);
            const auto type = static_cast<uint8_t>(event->response_type & 0x7F);
            if (type == XCB_SELECTION_CLEAR) {
                return;
            }
            if (type == XCB_SELECTION_REQUEST) {
                answer(*reinterpret_cast<const xcb_selection_request_event_t*>(event));
            } else if (type == XCB_PROPERTY_NOTIFY) {
                nextPiece(*reinterpret_cast<const xcb_property_notify_event_t*>(event));
            }
            // Errors (a requestor's window gone) are events too: passed over.
        }
    }

  private:
    void answer(const xcb_selection_request_event_t& request) {
        std::printf("%s\n", nameOf(connection_, request.target).c_str());
        std::fflush(stdout);
        if (options_.way == Way::Silent) {
            return;
        }
        std::this_thread::sleep_for(options_.delay);
        const xcb_window_t to = request.requestor;
        const xcb_atom_t property = request.property;
        if (request.target == targets_) {
            const xcb_atom_t offered[] = {targets_, form_};
            put(to, property, XCB_ATOM_ATOM, 32, offered, 2);
        } else if (options_.way == Way::TargetsOnly) {
            return; // and never a word more
        } else if (request.target != form_) {
            notify(request, XCB_ATOM_NONE); // nothing in that form
            return;
        } else if (options_.way == Way::Text) {
            put(to, property, answerType_, 8, options_.word.data(), options_.word.size());
        } else if (options_.way == Way::Format) {
            const std::string units =
                options_.number == 16 ? std::string("B\0A\0", 4) : std::string("B\0\0\0A\0\0\0", 8);
            const std::size_t size = units.size() / static_cast<std::size_t>(options_.number / 8);
            put(to, property, utf8_, static_cast<uint8_t>(options_.number), units.data(), size);
        } else if (options_.way == Way::Type) {
            const xcb_atom_t type =
                options_.word == "ATOM" ? xcb_atom_t{XCB_ATOM_ATOM} : xcb_atom_t{XCB_ATOM_INTEGER};
            const uint32_t values[] = {0x41, 0x42};
            put(to, property, type, 32, values, 2);
        } else if (options_.way == Way::Huge) {
            const std::string piece = kana(kPieceBytes);
            for (long written = 0; written < options_.number * 1'000'000;
                 written += static_cast<long>(kPieceBytes)) {
                xcb_change_property(
                    connection_, written == 0 ? XCB_PROP_MODE_REPLACE : XCB_PROP_MODE_APPEND, to,
                    property, utf8_, 8, static_cast<uint32_t>(piece.size()), piece.data());
            }
        } else { // INCR: announce, then a piece at each deletion of the property
            const uint32_t lowerBound = kPieceBytes;
            const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
            xcb_change_window_attributes(connection_, to, XCB_CW_EVENT_MASK, &events);
            put(to, property, incr_, 32, &lowerBound, 1);
            if (piece_.empty()) {
                piece_ = kana(kPieceBytes);
            }
        }
        notify(request, property);
    }

    void nextPiece(const xcb_property_notify_event_t& change) {
        if (options_.way != Way::IncrForever || change.state != XCB_PROPERTY_DELETE) {
            return;
        }
        std::this_thread::sleep_for(options_.delay);
        put(change.window, change.atom, utf8_, 8, piece_.data(), piece_.size());
        xcb_flush(connection_);
    }

    void put(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, uint8_t format,
             const void* data, std::size_t units) {
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, property, type, format,
                            static_cast<uint32_t>(units), data);
    }

    void notify(const xcb_selection_request_event_t& request, xcb_atom_t property) {
        xcb_selection_notify_event_t notify{};
        notify.response_type = XCB_SELECTION_NOTIFY;
        notify.time = request.time;
        notify.requestor = request.requestor;
        notify.selection = request.selection;
        notify.target = request.target;
        notify.property = property;
        xcb_send_event(connection_, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&notify));
        xcb_flush(connection_);
    }

    xcb_connection_t* connection_;
    Options options_;
    xcb_window_t window_ = XCB_WINDOW_NONE;
    xcb_atom_t selection_ = XCB_ATOM_NONE;
    xcb_atom_t targets_ = XCB_ATOM_NONE;
    xcb_atom_t utf8_ = XCB_ATOM_NONE;
    xcb_atom_t form_ = XCB_ATOM_NONE;       // the one form of text it names
    xcb_atom_t answerType_ = XCB_ATOM_NONE; // the type of its answer to --text
    xcb_atom_t incr_ = XCB_ATOM_NONE;
    std::string piece_;
};

} // namespace

int main(int argc, char* argv[]) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: misbehaving_clipboard_owner [--primary] [--delay MS] WAY\n");
        return 2;
    }
    xcb_connection_t* connection = Connect("misbehaving_clipboard_owner");
    if (connection == nullptr) {
        return 1;
    }
    // A piece of 16 MB is one request: the server must take big requests.
    if (static_cast<std::size_t>(xcb_get_maximum_request_length(connection)) * 4 <
        kPieceBytes + 64) {
        std::fprintf(stderr, "misbehaving_clipboard_owner: the server takes no 16 MB request\n");
        return 1;
    }
    Owner owner(connection, options);
    if (!owner.take()) {
        std::fprintf(stderr, "misbehaving_clipboard_owner: could not take the selection\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    owner.serve();
    xcb_disconnect(connection);
    return 0;
}
