#include "platform/qt_keystrokes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace honomitsu::platform {

namespace {

std::optional<Qt::Key> keyOf(QChar c) {
    const char16_t u = c.toUpper().unicode();
    if ((u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9')) {
        return static_cast<Qt::Key>(u); // Qt's key codes for these are their ASCII codes
    }
    return std::nullopt;
}

} // namespace

std::optional<std::vector<QKeyCombination>> ParseKeystrokes(const QString& keys) {
    std::vector<QKeyCombination> result;
    Qt::KeyboardModifiers modifiers;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QChar c = keys.at(i);
        if (c == u'^') {
            modifiers |= Qt::ControlModifier;
        } else if (c == u'+') {
            modifiers |= Qt::ShiftModifier;
        } else if (c == u'%') {
            modifiers |= Qt::AltModifier;
        } else if (c == u'(') {
            const qsizetype close = keys.indexOf(u')', i + 1);
            if (close < 0 || close == i + 1) {
                return std::nullopt;
            }
            for (qsizetype j = i + 1; j < close; ++j) {
                const auto key = keyOf(keys.at(j));
                if (!key) {
                    return std::nullopt;
                }
                result.emplace_back(modifiers, *key);
            }
            modifiers = {};
            i = close;
        } else if (const auto key = keyOf(c)) {
            result.emplace_back(modifiers, *key);
            modifiers = {};
        } else {
            return std::nullopt;
        }
    }
    if (modifiers != Qt::KeyboardModifiers{} || result.empty()) {
        return std::nullopt; // a modifier with no key after it
    }
    return result;
}

bool QtKeystrokes::send(const QString& keys) {
    const auto parsed = ParseKeystrokes(keys);
    if (!parsed) {
        return false;
    }
    for (const QKeyCombination combination : *parsed) {
        // Window shortcuts fire only in the active window. Sent to an inactive
        // one, Ctrl+K would reach a text box as its own key (delete to the
        // end of the line), so nothing is sent there. The active window is
        // looked up for every key, because the command one key runs may open
        // or close a window.
        QWidget* window = QApplication::activeWindow();
        if (window == nullptr) {
            return false;
        }
        QWidget* target = QApplication::focusWidget();
        if (target == nullptr || target->window() != window) {
            target = window;
        }
        // sendEvent runs the shortcut override pass first and returns when
        // the key, and whatever command it fired, has been handled.
        QKeyEvent press(QEvent::KeyPress, combination.key(), combination.keyboardModifiers());
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, combination.key(), combination.keyboardModifiers());
        QApplication::sendEvent(target, &release);
    }
    return true;
}

} // namespace honomitsu::platform
