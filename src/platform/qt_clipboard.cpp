#include "platform/qt_clipboard.h"

#include "platform/wait_holding_input.h"
#include "platform/x11_selection_reader.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <algorithm>
#include <string>

#if QT_CONFIG(xcb)
// Last: Xlib's macros (None, Bool, Status) would clash with Qt's names. Only
// its DisplayString macro is used, so libX11 is not linked.
#include <X11/Xlib.h>
#endif

namespace honomitsu::platform {

namespace {

using namespace Qt::StringLiterals;

// How long the owner of an X11 selection may take to answer one paste, for
// all its answers together. This is as long as Qt waits for a single answer.
constexpr std::chrono::milliseconds kOwnerTimeout{5000};

QClipboard* systemClipboard() {
    // Without a running GUI application there is no window system, so no
    // clipboard to talk to.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr
               ? QGuiApplication::clipboard()
               : nullptr;
}

QClipboard::Mode modeOf(PasteSource source) {
    return source == PasteSource::MarkedText ? QClipboard::Selection : QClipboard::Clipboard;
}

// Reads the text of the clipboard or of the marked text. When another X11
// program owns it, we read it directly and take in at most maxBytes. Otherwise
// (our own text, or a platform without X11 such as Wayland or offscreen) we
// use Qt's answer, which counts as whole when it is at most maxBytes of UTF-8.
// Input that arrives during the read and matches repeats is dropped.
std::optional<X11SelectionText> read(QClipboard& clipboard, QClipboard::Mode mode,
                                     std::size_t maxBytes, const QList<QKeySequence>& repeats) {
    if (mode == QClipboard::Selection && !clipboard.supportsSelection()) {
        return X11SelectionText{};
    }
#if QT_CONFIG(xcb)
    // Qt waits up to 5 s for each of its questions, takes in all the owner
    // sends and gives the same empty text for "no answer" as for "empty".
    // (The offscreen platform answers as an X11 application too, but keeps
    // its clipboard in the process.)
    const bool own =
        mode == QClipboard::Selection ? clipboard.ownsSelection() : clipboard.ownsClipboard();
    if (!own && QGuiApplication::platformName() == u"xcb") {
        if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
            Display* display = x11->display();
            const std::string name = display != nullptr ? DisplayString(display) : "";
            const X11Selection selection =
                mode == QClipboard::Selection ? X11Selection::Primary : X11Selection::Clipboard;
            std::optional<X11SelectionText> result;
            RunHoldingUserInput(
                [&] {
                    result = ReadX11SelectionText(name.empty() ? nullptr : name.c_str(), selection,
                                                  kOwnerTimeout, maxBytes);
                },
                repeats);
            return result;
        }
    }
#endif
    // Qt has read all of it already; only whether it is whole is left to say.
    const QString text = clipboard.text(mode);
    const bool whole = static_cast<std::size_t>(text.size()) * 3 <= maxBytes ||
                       static_cast<std::size_t>(text.toUtf8().size()) <= maxBytes;
    return X11SelectionText{text, whole};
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

bool QtClipboard::setMarkup(const QString& markup) {
    QClipboard* clipboard = systemClipboard();
    if (clipboard == nullptr) {
        return false;
    }
    auto* data = new QMimeData;
    data->setText(markup);
    // As browsers put HTML on the clipboard: the charset in front, so that
    // office programs read it as UTF-8.
    data->setHtml(u"<meta charset=\"utf-8\">"_s + markup);
    clipboard->setMimeData(data); // the clipboard owns it from here
    // The program now owns the clipboard and reads its own data back at once;
    // anything else means the window system did not take the text.
    return clipboard->text() == markup;
}

bool QtClipboard::setPlainText(const QString& text) {
    QClipboard* clipboard = systemClipboard();
    if (clipboard == nullptr) {
        return false;
    }
    auto* data = new QMimeData;
    data->setText(text);
    clipboard->setMimeData(data);
    return clipboard->text() == text;
}

std::optional<QString> QtClipboard::text() {
    QClipboard* clipboard = systemClipboard();
    if (clipboard == nullptr) {
        return std::nullopt;
    }
    std::optional<X11SelectionText> read =
        honomitsu::platform::read(*clipboard, QClipboard::Clipboard, kMaxTextBytes, {});
    if (!read || !read->whole) {
        return std::nullopt;
    }
    return read->text;
}

std::optional<QString> QtClipboard::textForInput(int maxUnits, PasteSource source) {
    QClipboard* clipboard = systemClipboard();
    if (clipboard == nullptr) {
        return std::nullopt;
    }
    // A UTF-16 unit takes at most 4 bytes of UTF-8, and each byte that is not
    // valid UTF-8 becomes one unit. A byte-order mark in front takes 3 more
    // bytes. If the bound cuts a character in two, that character lies beyond
    // the maxUnits units the box keeps, so the cut does no harm.
    const auto maxBytes = static_cast<std::size_t>(std::max(maxUnits, 0)) * 4 + 8;
    // A user who presses Ctrl+V (or Shift+Insert) again while the owner is
    // slow means the same paste, so the repeat is dropped instead of starting
    // another wait.
    std::optional<X11SelectionText> read = honomitsu::platform::read(
        *clipboard, modeOf(source), maxBytes, QKeySequence::keyBindings(QKeySequence::Paste));
    if (!read) {
        return std::nullopt;
    }
    return read->text;
}

} // namespace honomitsu::platform
