// ホノミツ: the command line when the arguments ask for it, else the window.
// The command line runs before, and without, any of Qt's window platform;
// so does the check that there is a display for the window at all.
#include "command_line/options.h"
#include "command_line/run_command_line.h"
#include "command_line/terminal.h"
#include "command_line/window_display.h"
#include "display_probes.h"
#include "platform_files/qt_file_output.h"
#include "window_loader.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char* argv[]) {
    // With SIGXFSZ ignored, a file-size limit (ulimit -f) makes a save's write
    // fail with EFBIG, which the save reports, instead of killing the program
    // and losing what the user typed.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (honomitsu::command_line::WantsCommandLine(arguments)) {
        honomitsu::command_line::ProcessTerminal terminal;
        honomitsu::platform::QtFileOutput files;
        return honomitsu::command_line::RunCommandLine(arguments, terminal, files);
    }
    // Qt would abort (status 134) where it finds no display to connect to.
    const honomitsu::command_line::WindowDisplay display =
        honomitsu::command_line::JudgeWindowDisplay(
            arguments, [](const char* name) { return static_cast<const char*>(std::getenv(name)); },
            honomitsu::SystemDisplayProbes());
    if (!display.problem.empty()) {
        std::fputs(display.problem.c_str(), stderr);
        return 1;
    }
    if (display.platform.empty()) {
        return honomitsu::RunWindow(argc, argv, honomitsu::CloseDisplayProbeConnection);
    }
    // Qt uses the last -platform argument. Unlike QT_QPA_PLATFORM, an
    // argument is not inherited by the programs the window starts, such as
    // the browser.
    std::string platformOption = "-platform";
    std::string platform = display.platform;
    std::vector<char*> withPlatform(argv, argv + argc);
    withPlatform.push_back(platformOption.data());
    withPlatform.push_back(platform.data());
    withPlatform.push_back(nullptr);
    return honomitsu::RunWindow(argc + 2, withPlatform.data(),
                                honomitsu::CloseDisplayProbeConnection);
}
