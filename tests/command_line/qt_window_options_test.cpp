// The table of Qt's window options against the Qt installed here: each one
// the table calls Qt 6's is a string in Qt's libraries, the older ones are
// not, and each one Qt documents is in the table.
#include "command_line/option_table.h"
#include "command_line/options.h"
#include "command_line/qt_window_options.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QString>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace honomitsu::command_line {
namespace {

// The libraries that take the options out of the arguments: Core (the QML
// debugger's), Gui, Widgets and the X11 platform.
std::string qtLibraryBytes() {
    const QDir libraries(QLibraryInfo::path(QLibraryInfo::LibrariesPath));
    const QDir plugins(QLibraryInfo::path(QLibraryInfo::PluginsPath));
    std::string bytes;
    for (const QString& path : {libraries.filePath(QStringLiteral("libQt6Core.so.6")),
                                libraries.filePath(QStringLiteral("libQt6Gui.so.6")),
                                libraries.filePath(QStringLiteral("libQt6Widgets.so.6")),
                                libraries.filePath(QStringLiteral("libQt6XcbQpa.so.6")),
                                plugins.filePath(QStringLiteral("platforms/libqxcb.so"))}) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "cannot read " << path.toStdString();
            continue;
        }
        bytes += file.readAll().toStdString();
    }
    return bytes;
}

// Whether the libraries hold the option's name as a string of its own, or
// with "=" after it as Qt looks for a joined value ("-style=").
bool qtHolds(const std::string& bytes, std::string_view name) {
    const std::string string = '\0' + std::string(name);
    return bytes.find(string + '\0') != std::string::npos ||
           bytes.find(string + "=\0") != std::string::npos;
}

TEST(QtWindowOptions, EachIsTheInstalledQtsOrMarkedOlder) {
    const std::string bytes = qtLibraryBytes();
    ASSERT_GT(bytes.size(), 1000000U);
    ASSERT_TRUE(qtHolds(bytes, "-platform")) << "the search finds nothing";
    for (const QtWindowOption& option : QtWindowOptions()) {
        EXPECT_EQ(qtHolds(bytes, option.name), !option.olderQtOnly)
            << option.name << (option.olderQtOnly ? " is Qt 6's after all" : " is not Qt 6's");
    }
}

// The options of QGuiApplication's and QApplication's pages, with
// -testability, which QGuiApplication takes too (it loads Qt's test
// plugin), and the X11 platform's -display and -geometry.
TEST(QtWindowOptions, EveryOptionQtDocumentsIsInTheTable) {
    const char* const documented[] = {
        "-platform",      "-platformpluginpath",
        "-platformtheme", "-plugin",
        "-qmljsdebugger", "-qwindowgeometry",
        "-qwindowicon",   "-qwindowtitle",
        "-reverse",       "-session",
        "-display",       "-geometry",
        "-style",         "-stylesheet",
        "-widgetcount",   "-testability",
    };
    for (const char* const name : documented) {
        EXPECT_TRUE(FindQtWindowOption(name)) << name;
    }
}

// Beside --print each one is refused by its name, with its value skipped
// (never taken for a text); in front of nothing but texts it means the window.
TEST(QtWindowOptions, EachIsTheWindowsBesideOurOptions) {
    for (const QtWindowOption& option : QtWindowOptions()) {
        const std::string name(option.name);
        std::vector<std::string> arguments{name};
        if (option.takesValue) {
            arguments.emplace_back("--print");
        }
        EXPECT_FALSE(WantsCommandLine(arguments)) << name << ": its value is not a command";
        for (const std::string& typed : {name, "-" + name}) {
            if (FindLongOption(typed)) {
                continue; // --title: the document's, as the option table's test explains
            }
            const ParsedArguments parsed = ParseArguments({typed, "V", "--print", "AB"});
            EXPECT_EQ(parsed.error,
                      ShownInMessage(typed) + ": a window option; not with --print or --document");
            EXPECT_TRUE(WantsCommandLine({typed, "V", "--print"})) << typed;
        }
    }
}

// A joined value, as Qt takes it for these; the others are unknown so.
TEST(QtWindowOptions, AJoinedValueOnlyWhereQtTakesOne) {
    const struct {
        const char* argument;
        bool window;
    } cases[] = {
        {"-style=fusion", true},  {"--stylesheet=a.qss", true}, {"-qmljsdebugger=port:1", true},
        {"-platform=xcb", false}, {"-reverse=1", false},        {"-styles", false},
    };
    for (const auto& c : cases) {
        // With a joined value nothing follows: "--print" is the command.
        EXPECT_EQ(WantsCommandLine({c.argument}), !c.window) << c.argument;
        EXPECT_TRUE(WantsCommandLine({c.argument, "--print"})) << c.argument;
        const ParsedArguments parsed = ParseArguments({c.argument, "--print", "AB"});
        EXPECT_EQ(parsed.error.ends_with("a window option; not with --print or --document"),
                  c.window)
            << c.argument << ": " << parsed.error;
    }
}

} // namespace
} // namespace honomitsu::command_line
