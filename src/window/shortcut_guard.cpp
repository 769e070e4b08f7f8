/*
 * Stops a ShortcutOverride event whose key with modifiers equals one of the listed sequences; any
 * other event goes on to QObject's own filter, which lets it through to the watched object.
 */
#include "window/shortcut_guard.h"

#include <QKeyEvent>

namespace honomitsu::window {

bool ShortcutGuard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        for (const QKeySequence& shortcut : shortcuts_) {
            if (shortcut == pressed) {
                return true; // not accepted: the shortcut map gets the key
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace honomitsu::window
