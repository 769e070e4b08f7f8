#include "platform/wait_holding_input.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <thread>

namespace honomitsu::platform {

void RunHoldingUserInput(const std::function<void()>& work) {
    QEventLoop loop;
    std::thread worker([&] {
        work();
        // Queued: the loop may not have started yet, and belongs to the window's thread.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    // Qt keeps user input events queued while a loop excludes them; the
    // window's loop delivers them once the command has returned.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker.join(); // also when the loop ended early, as the application quits
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
        dispatcher->wakeUp(); // the held input is there already: no new event announces it
    }
}

} // namespace honomitsu::platform
