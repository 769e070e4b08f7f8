#include "platform/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace honomitsu::platform {

namespace {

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
    return clipboard->text();
}

} // namespace honomitsu::platform
