#pragma once

#include <cstdio>
#include <string>

namespace honomitsu::testing {

/// RRGGBB in upper-case hex, made with printf rather than the generator's own
/// digit table, so that tests and the fuzz oracle check against something
/// written apart from the code they check.
inline std::u16string HexColourText(int red, int green, int blue) {
    char digits[7];
    std::snprintf(digits, sizeof digits, "%02X%02X%02X", red & 0xFF, green & 0xFF, blue & 0xFF);
    return {digits, digits + 6};
}

} // namespace honomitsu::testing
