#pragma once

#include <string>

namespace honomitsu::command_line {

/// What --help prints: the commands and options, in brief; the manual page
/// honomitsu(1) says the rest.
std::string UsageText();

/// What --list-palettes prints: each palette on a line of its own, its
/// name, Japanese name, space (with the hue direction where it has one)
/// and stops as --from, --via and --to take them, parted by tabs.
std::string PaletteList();

/// What --version prints: the version as the window's バージョン message
/// shows it, then the package's version it is made from
/// ("ホノミツ バージョン 1.41 (package 1.4.1)").
std::string VersionLine();

} // namespace honomitsu::command_line
