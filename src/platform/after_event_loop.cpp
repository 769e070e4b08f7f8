#include "platform/after_event_loop.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define HONOMITSU_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HONOMITSU_LEAK_CHECK 1
#endif
#endif
#if defined(HONOMITSU_LEAK_CHECK)
#include <sanitizer/lsan_interface.h>
#endif

namespace honomitsu::platform {

int EndAfterEventLoop(int exitCode) {
    if (!QGuiApplication::platformName().startsWith(QStringLiteral("wayland"))) {
        return exitCode;
    }
    std::fflush(nullptr);
#if defined(HONOMITSU_LEAK_CHECK)
    // _Exit skips the leak check that normally runs at exit, so we run it
    // here. Objects the window still owns are reachable from main's stack
    // frame, so anything reported is a real leak. The check then ends the
    // process with the sanitizer's exit code.
    __lsan_do_leak_check();
#endif
    std::_Exit(exitCode);
}

} // namespace honomitsu::platform
