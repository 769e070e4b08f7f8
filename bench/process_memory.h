#pragma once

#include <fstream>
#include <string>

namespace honomitsu::bench {

namespace detail {
inline long statusFieldKiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string name;
    while (status >> name) {
        if (name == field) {
            long kib = 0;
            status >> kib;
            return kib;
        }
        status.ignore(1 << 12, '\n');
    }
    return -1;
}
} // namespace detail

/// The most resident memory this process has held so far (VmHWM), in KiB.
inline long PeakResidentKiB() {
    return detail::statusFieldKiB("VmHWM:");
}

/// The resident memory this process holds now (VmRSS), in KiB.
inline long ResidentKiB() {
    return detail::statusFieldKiB("VmRSS:");
}

} // namespace honomitsu::bench
