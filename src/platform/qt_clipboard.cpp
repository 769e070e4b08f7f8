#include "platform/qt_clipboard.h"

#include "platform/x11_selection_reader.h"

#include <QClipboard>
#include <QGuiApplication>

#if QT_CONFIG(xcb)
// Last: Xlib's macros (None, Bool, Status) would clash with Qt's names. Only
// its DisplayString macro is used, so libX11 is not linked.
#include <X11/Xlib.h>
#endif

namespace honomitsu::platform {

namespace {

// How long an owner of the X11 clipboard may take over one paste, all its
// answers together: as long as Qt waits for one answer.
constexpr std::chrono::milliseconds kOwnerTimeout{5000};

QClipboard* systemClipboard() {
    // Without a running GUI application there is no window system, so no
    // clipboard to talk to.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr
               ? QGuiApplication::clipboard()
               : nullptr;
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
#if QT_CONFIG(xcb)
    // Another program's text on X11: Qt waits up to 5 s for each of its
    // questions and gives the same empty text for "no answer" as for "empty",
    // so the clipboard is read directly, under one deadline.
    // (The offscreen platform answers as an X11 application too, but keeps
    // its clipboard in the process.)
    if (!clipboard->ownsClipboard() && QGuiApplication::platformName() == u"xcb") {
        if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
            Display* display = x11->display();
            return ReadX11ClipboardText(display != nullptr ? DisplayString(display) : nullptr,
                                        kOwnerTimeout);
        }
    }
#endif
    // The program's own text, or a platform without X11 (Wayland, offscreen).
    return clipboard->text();
}

} // namespace honomitsu::platform
