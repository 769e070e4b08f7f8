#include "platform/x11_selection_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <poll.h>
#include <string>
#include <string_view>
#include <xcb/xcb.h>

namespace honomitsu::platform {

namespace {

using Clock = std::chrono::steady_clock;

template <typename Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply> Owned<Reply> own(Reply* reply) {
    return {reply, &std::free};
}

// A property's whole value in one reply, in the 4-byte units X counts in.
constexpr std::uint32_t kWholeProperty = UINT32_MAX / 4;

xcb_intern_atom_cookie_t askAtom(xcb_connection_t* connection, std::string_view name) {
    return xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data());
}

xcb_atom_t atomOf(xcb_connection_t* connection, xcb_intern_atom_cookie_t cookie) {
    const auto reply = own(xcb_intern_atom_reply(connection, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// What the owner made of one request for the clipboard in a given form.
struct Answer {
    enum class Kind { Data, Refused, NoAnswer };
    Kind kind = Kind::NoAnswer;
    xcb_atom_t type = XCB_ATOM_NONE; // the data's type, for Data
    std::string bytes;
};

Answer only(Answer::Kind kind) {
    Answer answer;
    answer.kind = kind;
    return answer;
}

// Latin-1 text, the oldest form of text on X11.
constexpr xcb_atom_t kLatin1 = XCB_ATOM_STRING;

// One read of the clipboard: a small unmapped window of its own receives the
// owner's answers in a property, all before one deadline.
class SelectionReader {
  public:
    SelectionReader(xcb_connection_t* connection, Clock::time_point deadline)
        : connection_(connection), deadline_(deadline) {}

    // Makes the window and names the atoms; false when the display failed.
    bool prepare() {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        if (screen == nullptr) {
            return false;
        }
        window_ = xcb_generate_id(connection_);
        // The owner's INCR pieces are announced as changes of the property.
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                          &events);
        const auto clipboard = askAtom(connection_, "CLIPBOARD");
        const auto targets = askAtom(connection_, "TARGETS");
        const auto utf8 = askAtom(connection_, "UTF8_STRING");
        const auto incr = askAtom(connection_, "INCR");
        const auto property = askAtom(connection_, "HONOMITSU_CLIPBOARD");
        clipboard_ = atomOf(connection_, clipboard);
        targets_ = atomOf(connection_, targets);
        utf8_ = atomOf(connection_, utf8);
        incr_ = atomOf(connection_, incr);
        property_ = atomOf(connection_, property);
        return xcb_connection_has_error(connection_) == 0 && property_ != XCB_ATOM_NONE;
    }

    std::optional<QString> text() {
        // What it holds first: a text in UTF-8, else in Latin-1 (STRING).
        const Answer offered = request(targets_);
        if (offered.kind == Answer::Kind::NoAnswer) {
            return std::nullopt;
        }
        xcb_atom_t wanted = utf8_; // an owner that lists nothing may still give text
        if (offered.kind == Answer::Kind::Data &&
            (offered.type == XCB_ATOM_ATOM || offered.type == targets_)) {
            wanted = offers(offered, utf8_)     ? utf8_
                     : offers(offered, kLatin1) ? kLatin1
                                                : xcb_atom_t{XCB_ATOM_NONE};
        }
        if (wanted == XCB_ATOM_NONE) {
            return QString(); // it holds no text
        }
        Answer answer = request(wanted);
        if (answer.kind == Answer::Kind::NoAnswer) {
            return std::nullopt;
        }
        if (answer.kind == Answer::Kind::Refused) {
            return QString();
        }
        if (!answer.bytes.empty() && answer.bytes.back() == '\0') {
            answer.bytes.pop_back(); // some owners end their text as a C string
        }
        const auto size = static_cast<qsizetype>(answer.bytes.size());
        return wanted == kLatin1 ? QString::fromLatin1(answer.bytes.data(), size)
                                 : QString::fromUtf8(answer.bytes.data(), size);
    }

  private:
    static bool offers(const Answer& list, xcb_atom_t target) {
        for (std::size_t at = 0; at + sizeof(xcb_atom_t) <= list.bytes.size();
             at += sizeof(xcb_atom_t)) {
            xcb_atom_t atom = XCB_ATOM_NONE;
            std::copy_n(list.bytes.data() + at, sizeof atom, reinterpret_cast<char*>(&atom));
            if (atom == target) {
                return true;
            }
        }
        return false;
    }

    // The next event before the deadline, or none once it has passed.
    Owned<xcb_generic_event_t> nextEvent() {
        for (;;) {
            if (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                return own(event);
            }
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(deadline_ - Clock::now());
            if (xcb_connection_has_error(connection_) != 0 || left.count() <= 0) {
                return own<xcb_generic_event_t>(nullptr);
            }
            pollfd readable{xcb_get_file_descriptor(connection_), POLLIN, 0};
            ::poll(&readable, 1,
                   static_cast<int>(left.count())); // readable, interrupted or late: look again
        }
    }

    // Reads the property the owner wrote and deletes it, which also tells an
    // owner sending in pieces (INCR) to send the next one.
    Owned<xcb_get_property_reply_t> takeProperty() {
        return own(
            xcb_get_property_reply(connection_,
                                   xcb_get_property(connection_, 1, window_, property_,
                                                    XCB_GET_PROPERTY_TYPE_ANY, 0, kWholeProperty),
                                   nullptr));
    }

    static void append(std::string& bytes, const xcb_get_property_reply_t& reply) {
        bytes.append(static_cast<const char*>(xcb_get_property_value(&reply)),
                     static_cast<std::size_t>(xcb_get_property_value_length(&reply)));
    }

    Answer request(xcb_atom_t target) {
        // No timestamp of a user's event is at hand on this connection; owners
        // take CurrentTime as "now".
        xcb_convert_selection(connection_, window_, clipboard_, target, property_,
                              XCB_CURRENT_TIME);
        xcb_flush(connection_);
        for (;;) {
            const auto event = nextEvent();
            if (!event) {
                return only(Answer::Kind::NoAnswer);
            }
            if ((event->response_type & 0x7F) != XCB_SELECTION_NOTIFY) {
                continue;
            }
            if (reinterpret_cast<const xcb_selection_notify_event_t*>(event.get())->property ==
                XCB_ATOM_NONE) {
                return only(Answer::Kind::Refused); // also the server's answer when nobody holds
                                                    // the clipboard
            }
            break;
        }
        const auto reply = takeProperty();
        if (!reply) {
            return only(Answer::Kind::NoAnswer);
        }
        Answer answer = only(Answer::Kind::Data);
        answer.type = reply->type;
        if (reply->type != incr_) {
            append(answer.bytes, *reply);
            return answer;
        }
        // In pieces: each arrives as a new value of the property; an empty
        // one ends the text. Its type is the text's.
        for (;;) {
            const auto event = nextEvent();
            if (!event) {
                return only(Answer::Kind::NoAnswer);
            }
            const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
            if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY || change->atom != property_ ||
                change->state != XCB_PROPERTY_NEW_VALUE) {
                continue;
            }
            const auto piece = takeProperty();
            if (!piece) {
                return only(Answer::Kind::NoAnswer);
            }
            if (xcb_get_property_value_length(piece.get()) == 0) {
                return answer;
            }
            answer.type = piece->type;
            append(answer.bytes, *piece);
        }
    }

    xcb_connection_t* connection_;
    Clock::time_point deadline_;
    xcb_window_t window_ = XCB_WINDOW_NONE;
    xcb_atom_t clipboard_ = XCB_ATOM_NONE;
    xcb_atom_t targets_ = XCB_ATOM_NONE;
    xcb_atom_t utf8_ = XCB_ATOM_NONE;
    xcb_atom_t incr_ = XCB_ATOM_NONE;
    xcb_atom_t property_ = XCB_ATOM_NONE;
};

} // namespace

std::optional<QString> ReadX11ClipboardText(const char* display, std::chrono::milliseconds budget) {
    const Clock::time_point deadline = Clock::now() + budget;
    // Closing the connection also takes away the window, and with it any
    // answer an owner sends too late.
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
        xcb_connect(display, nullptr), &xcb_disconnect);
    if (xcb_connection_has_error(connection.get()) != 0) {
        return std::nullopt;
    }
    SelectionReader reader(connection.get(), deadline);
    if (!reader.prepare()) {
        return std::nullopt;
    }
    return reader.text();
}

} // namespace honomitsu::platform
