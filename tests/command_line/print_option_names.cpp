// Prints every spelling of every option in the table, one a line ("--size",
// "-b", "--bold" …), for the checks of the manual page and the bash
// completion, which are scripts. With --formats it prints the names
// --format takes instead.
#include "command_line/option_table.h"
#include "generator/output_format.h"

#include <iostream>
#include <string_view>

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "--formats") {
        for (const honomitsu::FormatTraits& traits : honomitsu::kFormats) {
            std::cout << traits.name << '\n';
        }
        return 0;
    }
    for (const honomitsu::command_line::OptionSpec& option :
         honomitsu::command_line::OptionTable()) {
        std::cout << option.longForm() << '\n';
        if (option.letter != 0) {
            std::cout << '-' << option.letter << '\n';
        }
    }
    return 0;
}
