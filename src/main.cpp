// ホノミツ: the command line when the arguments ask for it, else the window.
// The command line runs before, and without, any of Qt's window platform.
#include "command_line/options.h"
#include "command_line/run_command_line.h"
#include "command_line/terminal.h"
#include "platform/qt_file_output.h"
#include "window_loader.h"

#include <csignal>
#include <string>
#include <vector>

int main(int argc, char* argv[]) {
    // A file-size limit (ulimit -f) then fails a save's write with EFBIG,
    // which the save reports, instead of ending the program and its input.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (honomitsu::command_line::WantsCommandLine(arguments)) {
        honomitsu::command_line::ProcessTerminal terminal;
        honomitsu::platform::QtFileOutput files;
        return honomitsu::command_line::RunCommandLine(arguments, terminal, files);
    }
    return honomitsu::RunWindow(argc, argv);
}
