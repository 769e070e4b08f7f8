#pragma once

#include "command_line/terminal.h"
#include "platform_files/file_output.h"

#include <string>
#include <vector>

namespace honomitsu::command_line {

/// Exit statuses of the command line.
inline constexpr int kExitDone = 0;
inline constexpr int kExitFailure = 1; ///< input that cannot be read, output that cannot be written
inline constexpr int kExitUsage = 2;   ///< options that make no sense

/// Runs --help, --version, --print or --document for the arguments after
/// the program name; returns the exit status. Messages go to the
/// terminal's standard error, one line each, naming the program and the
/// bad thing. After an error no file has been written, and standard output
/// holds at most the markup of the lines before a bad line of input (or,
/// where standard output itself failed, what got through).
int RunCommandLine(const std::vector<std::string>& arguments, Terminal& terminal,
                   platform::FileOutput& files);

} // namespace honomitsu::command_line
