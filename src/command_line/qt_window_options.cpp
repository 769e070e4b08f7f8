/*
 * Tells whether a command-line argument is one of Qt's own options, and whether the next argument
 * is its value. One constant table holds the options; QtWindowOptions hands out a view of it, and
 * FindQtWindowOption searches it from the top after ruling out the program's own long options.
 * Both results point into the table, which lives as long as the program, so callers may keep them.
 */
#include "command_line/qt_window_options.h"

#include "command_line/option_table.h"

#include <algorithm>
#include <array>

namespace honomitsu::command_line {

namespace {

constexpr std::array kQtWindowOptions = {
    // QGuiApplication's.
    QtWindowOption{.name = "-platform", .takesValue = true},
    QtWindowOption{.name = "-platformpluginpath", .takesValue = true},
    QtWindowOption{.name = "-platformtheme", .takesValue = true},
    QtWindowOption{.name = "-plugin", .takesValue = true},
    QtWindowOption{.name = "-qwindowgeometry", .takesValue = true},
    QtWindowOption{.name = "-qwindowicon", .takesValue = true},
    QtWindowOption{.name = "-qwindowtitle", .takesValue = true},
    QtWindowOption{.name = "-reverse"},
    QtWindowOption{.name = "-session", .takesValue = true},
    QtWindowOption{.name = "-testability"},
    QtWindowOption{.name = "-geometry", .takesValue = true},
    QtWindowOption{.name = "-title", .takesValue = true},
    QtWindowOption{.name = "-icon", .takesValue = true},
    // QCoreApplication's, for the QML debugger.
    QtWindowOption{.name = "-qmljsdebugger", .takesValue = true, .joinsValue = true},
    // QApplication's.
    QtWindowOption{.name = "-style", .takesValue = true, .joinsValue = true},
    QtWindowOption{.name = "-stylesheet", .takesValue = true, .joinsValue = true},
    QtWindowOption{.name = "-widgetcount"},
    QtWindowOption{.name = "-qdevel"},
    // The X11 platform's.
    QtWindowOption{.name = "-display", .takesValue = true},
    QtWindowOption{.name = "-name", .takesValue = true},
    QtWindowOption{.name = "-nograb"},
    QtWindowOption{.name = "-dograb"},
    QtWindowOption{.name = "-visual", .takesValue = true},
    // Older Qt's X11 options.
    QtWindowOption{.name = "-fontengine", .takesValue = true, .olderQtOnly = true},
    QtWindowOption{.name = "-sync", .olderQtOnly = true},
    QtWindowOption{.name = "-ncols", .takesValue = true, .olderQtOnly = true},
    QtWindowOption{.name = "-cmap", .olderQtOnly = true},
    QtWindowOption{.name = "-im", .takesValue = true, .olderQtOnly = true},
};

} // namespace

std::span<const QtWindowOption> QtWindowOptions() {
    return kQtWindowOptions;
}

std::optional<QtWindowArgument> FindQtWindowOption(std::string_view argument) {
    if (argument.starts_with("--")) {
        // Only the part before "=" is looked up: "--title=x" asks for "--title". Without "=", find
        // gives npos and substr keeps the whole argument. This must come before a dash is dropped,
        // or "--title" would turn into Qt's "-title".
        if (FindLongOption(argument.substr(0, argument.find('=')))) {
            return std::nullopt;
        }
        argument.remove_prefix(1);
    }
    for (const QtWindowOption& option : kQtWindowOptions) {
        if (argument == option.name) {
            return QtWindowArgument{&option, option.takesValue};
        }
        // The "=" must follow the name at once. "-stylesheet=a.qss" also starts with "-style", but
        // what is left there begins with "sheet", so the search goes on to "-stylesheet".
        if (option.joinsValue && argument.starts_with(option.name) &&
            argument.substr(option.name.size()).starts_with('=')) {
            return QtWindowArgument{&option, false};
        }
    }
    return std::nullopt;
}

} // namespace honomitsu::command_line
