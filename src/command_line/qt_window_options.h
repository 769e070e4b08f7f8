#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace honomitsu::command_line {

/// One of Qt's own options of a widgets program (QGuiApplication,
/// QApplication and the X11 platform take them out of the arguments before
/// the program sees them). The window opens with them; beside --print or
/// --document they are a usage error, since there they would do nothing.
struct QtWindowOption {
    std::string_view name; ///< with its one dash: "-platform"
    bool takesValue = false;
    /// Qt also takes the value after "=": "-style=fusion".
    bool joinsValue = false;
    /// An X11 option of Qt 5 and before that Qt 6 no longer takes. Still
    /// read as the window's, so that a session manager or a launcher that
    /// passes one keeps opening the window as it did.
    bool olderQtOnly = false;
};

/// Every option Qt takes, and the older ones kept.
std::span<const QtWindowOption> QtWindowOptions();

/// An argument that is one of Qt's window options.
struct QtWindowArgument {
    const QtWindowOption* option = nullptr;
    bool valueFollows = false; ///< the next argument is its value
};

/// The Qt option an argument names, if any. Qt takes each with two dashes
/// as well ("--platform"), and some with their value joined ("-style=fusion").
/// A long option of ours is never Qt's, even where Qt has the same name
/// (--title is the document's; -title is the window's).
std::optional<QtWindowArgument> FindQtWindowOption(std::string_view argument);

} // namespace honomitsu::command_line
