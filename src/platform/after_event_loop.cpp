#include "platform/after_event_loop.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace honomitsu::platform {

int EndAfterEventLoop(int exitCode) {
    if (!QGuiApplication::platformName().startsWith(QStringLiteral("wayland"))) {
        return exitCode;
    }
    std::fflush(nullptr);
#if defined(__SANITIZE_ADDRESS__)
    // _Exit skips the leak check that would run at exit. Everything the
    // window still holds is reachable from main's frame, so what this finds
    // is a real leak; it ends the process with the sanitizer's exit code.
    __lsan_do_leak_check();
#endif
    std::_Exit(exitCode);
}

} // namespace honomitsu::platform
