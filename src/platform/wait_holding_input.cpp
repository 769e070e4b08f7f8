#include "platform/wait_holding_input.h"

#include "platform/held_user_input.h"

#include <QEventLoop>
#include <thread>

namespace honomitsu::platform {

void RunHoldingUserInput(const std::function<void()>& work, const QList<QKeySequence>& repeats) {
    QEventLoop loop;
    const HeldUserInput held(repeats);
    std::thread worker([&] {
        work();
        // Queued: the loop may not have started yet, and belongs to the window's thread.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    // The loop paints and answers the window system; the user's input is
    // kept by held and applied after the caller's command.
    loop.exec();
    worker.join(); // also when the loop ended early, as the application quits
}

} // namespace honomitsu::platform
