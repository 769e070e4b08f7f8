#pragma once

#include "command_line/options.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace honomitsu::command_line {

/// Sets what an option's value asks for in options, or returns the usage
/// error that refuses the value (empty when it is taken). name is the
/// option as it was typed, "--output" or "-o", so that the message names it.
using ApplyOption = std::string (*)(Options& options, const std::string& name,
                                    const std::string& value);

/// One option of the command line, as the parser takes it and --help shows
/// it. The long name is matched exactly: an abbreviation is an unknown
/// option, so that a new option never turns an old spelling ambiguous.
struct OptionSpec {
    std::string_view name;          ///< without its dashes: "size" for --size
    char letter = 0;                ///< the one-letter form ("-b"), or 0
    std::string_view valueName;     ///< "N", "RRGGBB", "FILE"; empty for a switch
    std::string help;               ///< --help's words; lines after the first joined by '\n'
    std::optional<Command> command; ///< set for --print, --document, --help, --version
    std::string_view operands;      ///< a command's operands as the usage shows them
    ApplyOption apply = nullptr;    ///< every option but the commands; switches get ""

    [[nodiscard]] std::string longForm() const { return "--" + std::string(name); }
    [[nodiscard]] bool takesValue() const { return !valueName.empty(); }
};

/// Every option, commands first, in the order --help lists them.
std::span<const OptionSpec> OptionTable();

/// The option of a long name as typed ("--size", without "=VALUE"), or
/// nothing when it is none of ours.
const OptionSpec* FindLongOption(std::string_view typed);

/// The option of a one-letter form ('b' for -b), or nothing.
const OptionSpec* FindShortOption(char letter);

} // namespace honomitsu::command_line
