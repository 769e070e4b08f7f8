#include "platform/held_user_input.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <deque>
#include <memory>

namespace honomitsu::platform {

namespace {

// One kept event and where it was going.
struct Kept {
    QPointer<QObject> receiver;
    std::unique_ptr<QEvent> event;
};

// The input held by every HeldUserInput that has not been applied yet. A
// command started by applied input may itself wait and hold new input. That
// new input is queued behind what is still waiting, so events are always
// delivered in the order the user produced them.
std::deque<Kept>& kept() {
    static std::deque<Kept> events;
    return events;
}

bool applying = false;

void applyKept() {
    if (applying) {
        return; // the applyKept() further up the stack delivers the rest
    }
    applying = true;
    while (!kept().empty()) {
        Kept next = std::move(kept().front());
        kept().pop_front();
        if (next.receiver) {
            QCoreApplication::sendEvent(next.receiver, next.event.get());
        }
    }
    applying = false;
}

// Applies the held input when it is deleted. deleteLater() is the only way
// Qt offers to run code once control is back in the event loop that ran the
// command: a deferred delete never runs in a loop that was started after it
// was requested, such as the loop of a message box.
class ApplyWhenBack final : public QObject {
  public:
    ~ApplyWhenBack() override { applyKept(); }
};

// Whether this is user input from the window system. Such events are
// delivered to a window first, before Qt passes them on to its widgets.
bool isUserInputToWindow(const QObject* receiver, QEvent::Type type) {
    if (!receiver->isWindowType()) {
        return false;
    }
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

} // namespace

HeldUserInput::HeldUserInput(QList<QKeySequence> repeats) : repeats_(std::move(repeats)) {
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->installEventFilter(this);
    }
}

HeldUserInput::~HeldUserInput() {
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->removeEventFilter(this);
    }
    if (!kept().empty()) {
        (new ApplyWhenBack)->deleteLater();
    }
}

bool HeldUserInput::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // A menu item's shortcut reaches its action, not a window: the key has
    // already been matched.
    if (type == QEvent::Shortcut) {
        if (repeats_.contains(static_cast<QShortcutEvent*>(event)->key())) {
            return true;
        }
    } else if (type == QEvent::InputMethod) {
        // A composed text goes to the widget with the focus directly.
    } else if (!isUserInputToWindow(watched, type)) {
        return false;
    } else if (type == QEvent::KeyPress &&
               repeats_.contains(QKeySequence(static_cast<QKeyEvent*>(event)->keyCombination()))) {
        return true; // a line edit's own paste key, Shift+Insert
    }
    kept().push_back(Kept{watched, std::unique_ptr<QEvent>(event->clone())});
    return true;
}

} // namespace honomitsu::platform
