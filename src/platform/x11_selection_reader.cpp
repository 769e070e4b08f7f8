#include "platform/x11_selection_reader.h"

#include "platform/x11_text_decoding.h"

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

// The most we read of the list of forms an owner offers. It has room for far
// more atoms than any owner lists.
constexpr std::size_t kMaxTargetsBytes = 4096 * sizeof(xcb_atom_t);

xcb_intern_atom_cookie_t askAtom(xcb_connection_t* connection, std::string_view name) {
    return xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data());
}

xcb_atom_t atomOf(xcb_connection_t* connection, xcb_intern_atom_cookie_t cookie) {
    const auto reply = own(xcb_intern_atom_reply(connection, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// What the owner made of one request for the selection in a given form.
struct Answer {
    enum class Kind { Data, Refused, NoAnswer };
    Kind kind = Kind::NoAnswer;
    xcb_atom_t type = XCB_ATOM_NONE; // the data's type and format, for Data
    std::uint8_t format = 0;
    std::string bytes;
    bool whole = true; // false: the owner had more than was taken in
};

Answer only(Answer::Kind kind) {
    Answer answer;
    answer.kind = kind;
    return answer;
}

// Latin-1 text, the oldest form of text on X11.
constexpr xcb_atom_t kLatin1 = XCB_ATOM_STRING;

// One read of a selection: a small unmapped window of its own receives the
// owner's answers in a property, all before one deadline, and no more than a
// set number of bytes is taken in, however much the owner sends.
class SelectionReader {
  public:
    SelectionReader(xcb_connection_t* connection, Clock::time_point deadline)
        : connection_(connection), deadline_(deadline) {}

    // Makes the window and names the atoms; false when the display failed.
    bool prepare(X11Selection selection) {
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
        selection_ = selection == X11Selection::Primary ? xcb_atom_t{XCB_ATOM_PRIMARY}
                                                        : xcb_atom_t{XCB_ATOM_NONE};
        const auto targets = askAtom(connection_, "TARGETS");
        const auto utf8 = askAtom(connection_, "UTF8_STRING");
        const auto compoundText = askAtom(connection_, "COMPOUND_TEXT");
        const auto anyText = askAtom(connection_, "TEXT");
        const auto incr = askAtom(connection_, "INCR");
        const auto property = askAtom(connection_, "HONOMITSU_CLIPBOARD");
        const xcb_atom_t clipboardAtom = atomOf(connection_, clipboard);
        if (selection_ == XCB_ATOM_NONE) {
            selection_ = clipboardAtom;
        }
        targets_ = atomOf(connection_, targets);
        utf8_ = atomOf(connection_, utf8);
        compoundText_ = atomOf(connection_, compoundText);
        anyText_ = atomOf(connection_, anyText);
        incr_ = atomOf(connection_, incr);
        property_ = atomOf(connection_, property);
        return xcb_connection_has_error(connection_) == 0 && property_ != XCB_ATOM_NONE;
    }

    std::optional<X11SelectionText> text(std::size_t maxBytes) {
        const Answer offered = request(targets_, kMaxTargetsBytes);
        if (offered.kind == Answer::Kind::NoAnswer) {
            return std::nullopt;
        }
        xcb_atom_t wanted = utf8_; // an owner that lists nothing may still give text
        if (offered.kind == Answer::Kind::Data && offered.format == 32 &&
            (offered.type == XCB_ATOM_ATOM || offered.type == targets_)) {
            wanted = preferredText(offered);
        }
        if (wanted == XCB_ATOM_NONE) {
            return X11SelectionText{}; // it holds no text
        }
        // One byte more than wanted tells a text of exactly maxBytes from a longer one.
        Answer answer = request(wanted, maxBytes + 1);
        if (answer.kind == Answer::Kind::NoAnswer) {
            return std::nullopt;
        }
        if (answer.bytes.size() > maxBytes) {
            answer.bytes.resize(maxBytes);
            answer.whole = false;
        }
        // The type of the answer names its encoding: asked for TEXT, the
        // owner picks one. Numbers or atoms (format 16 or 32, or a type that
        // is no text) are no text, whatever their bytes would spell.
        const std::optional<X11TextEncoding> encoding = encodingOf(answer.type);
        if (answer.kind == Answer::Kind::Refused || !encoding || answer.format != 8) {
            return X11SelectionText{};
        }
        std::string_view bytes = answer.bytes;
        if (answer.whole && !bytes.empty() && bytes.back() == '\0') {
            bytes.remove_suffix(1); // some owners end their text as a C string
        }
        return X11SelectionText{DecodeX11Text(*encoding, bytes, answer.whole), answer.whole};
    }

  private:
    // The form of text to ask for: UTF-8 first, then the forms of older
    // programs, COMPOUND_TEXT (any character set) before STRING (Latin-1),
    // and last TEXT, in which the owner chooses.
    xcb_atom_t preferredText(const Answer& offered) const {
        for (const xcb_atom_t form : {utf8_, compoundText_, kLatin1, anyText_}) {
            if (form != XCB_ATOM_NONE && offers(offered, form)) {
                return form;
            }
        }
        return XCB_ATOM_NONE;
    }

    std::optional<X11TextEncoding> encodingOf(xcb_atom_t type) const {
        if (type == XCB_ATOM_NONE) {
            return std::nullopt;
        }
        if (type == utf8_) {
            return X11TextEncoding::Utf8;
        }
        if (type == compoundText_) {
            return X11TextEncoding::CompoundText;
        }
        if (type == kLatin1) {
            return X11TextEncoding::Latin1;
        }
        if (type == anyText_) {
            return X11TextEncoding::Unnamed;
        }
        return std::nullopt;
    }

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

    // Reads up to limit bytes of the property the owner wrote and deletes it,
    // which also tells an owner sending in pieces (INCR) to send the next one.
    // The server keeps whatever lies beyond the limit; it is discarded when
    // the window is destroyed.
    Owned<xcb_get_property_reply_t> takeProperty(std::size_t limit) {
        const auto units = static_cast<std::uint32_t>((limit + 3) / 4); // X counts in 4 bytes
        auto reply =
            own(xcb_get_property_reply(connection_,
                                       xcb_get_property(connection_, 1, window_, property_,
                                                        XCB_GET_PROPERTY_TYPE_ANY, 0, units),
                                       nullptr));
        if (reply && reply->bytes_after != 0) {
            // Only a property read to its end is deleted with the read.
            xcb_delete_property(connection_, window_, property_);
            xcb_flush(connection_);
        }
        return reply;
    }

    // Adds the reply's value to answer, up to limit bytes in all; false once
    // the owner has sent more than that.
    static bool append(Answer& answer, const xcb_get_property_reply_t& reply, std::size_t limit) {
        const auto length = static_cast<std::size_t>(xcb_get_property_value_length(&reply));
        const std::size_t room = limit - answer.bytes.size();
        answer.bytes.append(static_cast<const char*>(xcb_get_property_value(&reply)),
                            std::min(length, room));
        answer.type = reply.type;
        answer.format = reply.format;
        if (length > room || reply.bytes_after != 0) {
            answer.whole = false;
        }
        return answer.whole;
    }

    Answer request(xcb_atom_t target, std::size_t limit) {
        // No timestamp of a user's event is at hand on this connection; owners
        // take CurrentTime as "now".
        xcb_convert_selection(connection_, window_, selection_, target, property_,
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
                // Also the server's answer when nobody holds the selection.
                return only(Answer::Kind::Refused);
            }
            break;
        }
        const auto reply = takeProperty(limit);
        if (!reply) {
            return only(Answer::Kind::NoAnswer);
        }
        Answer answer = only(Answer::Kind::Data);
        if (reply->type != incr_) {
            append(answer, *reply, limit);
            return answer;
        }
        // In pieces: each arrives as a new value of the property; an empty
        // one ends the text. Its type is the text's. Once the limit is
        // reached the rest is left unread, however long the owner goes on.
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
            const auto piece = takeProperty(limit - answer.bytes.size());
            if (!piece) {
                return only(Answer::Kind::NoAnswer);
            }
            if (xcb_get_property_value_length(piece.get()) == 0 && piece->bytes_after == 0) {
                return answer;
            }
            if (!append(answer, *piece, limit)) {
                return answer;
            }
        }
    }

    xcb_connection_t* connection_;
    Clock::time_point deadline_;
    xcb_window_t window_ = XCB_WINDOW_NONE;
    xcb_atom_t selection_ = XCB_ATOM_NONE;
    xcb_atom_t targets_ = XCB_ATOM_NONE;
    xcb_atom_t utf8_ = XCB_ATOM_NONE;
    xcb_atom_t compoundText_ = XCB_ATOM_NONE;
    xcb_atom_t anyText_ = XCB_ATOM_NONE;
    xcb_atom_t incr_ = XCB_ATOM_NONE;
    xcb_atom_t property_ = XCB_ATOM_NONE;
};

} // namespace

std::optional<X11SelectionText> ReadX11SelectionText(const char* display, X11Selection selection,
                                                     std::chrono::milliseconds budget,
                                                     std::size_t maxBytes) {
    const Clock::time_point deadline = Clock::now() + budget;
    // Closing the connection also takes away the window, and with it any
    // answer an owner sends too late.
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
        xcb_connect(display, nullptr), &xcb_disconnect);
    if (xcb_connection_has_error(connection.get()) != 0) {
        return std::nullopt;
    }
    SelectionReader reader(connection.get(), deadline);
    if (!reader.prepare(selection)) {
        return std::nullopt;
    }
    return reader.text(maxBytes);
}

} // namespace honomitsu::platform
