#pragma once

#include <cstdio>
#include <cstdlib>

// A broken invariant stops the fuzzer: libFuzzer treats the abort as a crash
// and keeps the input that caused it.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

#include <cstring>
#include <string>

namespace honomitsu::fuzz {

/// Equal texts, compared with memcmp: std::char_traits<char16_t>::compare is
/// an out-of-line loop whose every step the coverage instrumentation traces.
inline bool SameText(const std::u16string& a, const std::u16string& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0);
}

} // namespace honomitsu::fuzz
