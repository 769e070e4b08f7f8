#include "platform/qt_clipboard.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMimeData>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#endif

namespace honomitsu::platform {

namespace {

// How long Qt's X11 clipboard waits for the owner's answer to one request
// before it gives up and returns nothing, as it would for an empty text.
constexpr qint64 kOwnerTimeoutMs = 5000;

QClipboard* systemClipboard() {
    // Without a running GUI application there is no window system, so no
    // clipboard to talk to.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr
               ? QGuiApplication::clipboard()
               : nullptr;
}

// Whether some program holds the X11 clipboard; false where there is no
// X11 to ask (then an owner that said nothing cannot be told from none).
bool clipboardHasOwner() {
#if QT_CONFIG(xcb)
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr) {
        return false;
    }
    xcb_connection_t* connection = x11->connection();
    static constexpr char kName[] = "CLIPBOARD";
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof kName - 1, kName), nullptr),
        &std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE) {
        return false;
    }
    const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr),
        &std::free);
    return owner && owner->owner != XCB_WINDOW_NONE;
#else
    return false;
#endif
}

} // namespace

bool QtClipboard::clear() {
    QClipboard* clipboard = systemClipboard();
    if (clipboard == nullptr) {
        return false;
    }
    clipboard->clear();
    return true;
}

bool QtClipboard::setText(const QString& text) {
    QClipboard* clipboard = systemClipboard();
    if (clipboard == nullptr) {
        return false;
    }
    clipboard->setText(text);
    // The program now owns the clipboard and reads its own data back at once;
    // anything else means the window system did not take the text.
    return clipboard->text() == text;
}

std::optional<QString> QtClipboard::text() {
    QClipboard* clipboard = systemClipboard();
    if (clipboard == nullptr) {
        return std::nullopt;
    }
    const QMimeData* data = clipboard->mimeData();
    if (data == nullptr) {
        return QString(); // a platform's own empty clipboard
    }
    // One request asks the owner what it holds; Qt keeps the answer, so the
    // questions after it cost nothing. Asked straight for text, Qt would
    // repeat an unanswered request three times, a timeout each.
    QElapsedTimer waited;
    waited.start();
    if (data->formats().isEmpty()) {
        // No owner: the clipboard is empty. An owner that named nothing,
        // not even the list of what it holds, did not answer.
        return clipboardHasOwner() ? std::nullopt : std::optional<QString>(QString());
    }
    if (!data->hasText()) {
        return QString(); // it answered, and holds no text
    }
    const QString text = data->text();
    if (text.isEmpty() && waited.elapsed() >= kOwnerTimeoutMs) {
        return std::nullopt; // it named a text but never sent it
    }
    return text;
}

} // namespace honomitsu::platform
