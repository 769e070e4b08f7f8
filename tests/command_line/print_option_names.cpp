// Prints every spelling of every option in the table, one a line ("--size",
// "-b", "--bold" …), for the checks of the manual page and the bash
// completion, which are scripts.
#include "command_line/option_table.h"

#include <iostream>

int main() {
    for (const honomitsu::command_line::OptionSpec& option :
         honomitsu::command_line::OptionTable()) {
        std::cout << option.longForm() << '\n';
        if (option.letter != 0) {
            std::cout << '-' << option.letter << '\n';
        }
    }
    return 0;
}
