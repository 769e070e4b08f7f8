/*
 * Joins the decimal numbers into UTF-16 text, with a dot after the major number only.
 */
#include "generator/version_text.h"

#include "generator/program_version.h"

#include <string>

namespace honomitsu {

namespace {
std::u16string decimal(int value) {
    const std::string digits = std::to_string(value);
    // Decimal digits are ASCII, so each char widens to the same UTF-16 unit.
    return {digits.begin(), digits.end()};
}
} // namespace

std::u16string MakeVersionText(int major, int minor, int revision) {
    return decimal(major) + u"." + decimal(minor) + decimal(revision);
}

std::u16string ProgramVersionText() {
    return MakeVersionText(kVersionMajor, kVersionMinor, kVersionRevision);
}

} // namespace honomitsu
