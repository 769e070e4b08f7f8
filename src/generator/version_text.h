#pragma once

#include <string>

namespace honomitsu {

/// The version as the user reads it: major "." minor revision, so 1.4.1 reads "1.41".
std::u16string MakeVersionText(int major, int minor, int revision);

/// MakeVersionText for this build's own version.
std::u16string ProgramVersionText();

} // namespace honomitsu
