#pragma once

// This build's version as project() in CMakeLists.txt gives it ("1.4.1"), and
// as the window writes it, revision run on after minor ("1.41"), worked out
// by CMake rather than by the program. Tests compare what the program shows
// with these, so that a new version changes no test.
#include <string>
#include <string_view>

namespace honomitsu::testing {

inline constexpr std::string_view kBuildPackageVersion = HONOMITSU_BUILD_PACKAGE_VERSION;
inline constexpr std::string_view kBuildVersionText = HONOMITSU_BUILD_VERSION_TEXT;

/// kBuildVersionText as the window's state holds it (the text is ASCII).
inline std::u16string BuildVersionText16() {
    return {kBuildVersionText.begin(), kBuildVersionText.end()};
}

} // namespace honomitsu::testing
