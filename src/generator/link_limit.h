#pragma once

namespace honomitsu {

/// The longest link address, in UTF-16 units, that the link box Text3 takes
/// and --link accepts: 2,048, as far as the common browsers follow a link
/// and search engines index one. A longer text is no address a page can use,
/// and a link box holding megabytes would make every keystroke slow.
inline constexpr int kMaxLinkUnits = 2048;

} // namespace honomitsu
