// The table of options against everything that names them: --help, the
// manual page, the bash completion, the README and the fuzzer's word list,
// and against Qt's own window options, which the program takes beside them.
#include "command_line/help_texts.h"
#include "command_line/option_table.h"
#include "command_line/qt_window_options.h"
#include "command_line/utf8.h"
#include "generator/output_format.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace honomitsu::command_line {
namespace {

std::string readSource(const std::string& relativePath) {
    std::ifstream file(std::string(HONOMITSU_SOURCE_DIR) + "/" + relativePath, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

// The spellings of an option: "--size", and "-s" where it has a letter.
std::vector<std::string> spellingsOf(const OptionSpec& option) {
    std::vector<std::string> spellings{option.longForm()};
    if (option.letter != 0) {
        spellings.push_back(std::string{'-', option.letter});
    }
    return spellings;
}

bool isWordCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

// Whether text names an option as a word of its own: "--bare" is not named
// by "--bare-spaces", nor "-b" by "--bold".
bool namesWord(const std::string& text, const std::string& word) {
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const std::size_t end = at + word.size();
        if ((at == 0 || !isWordCharacter(text[at - 1])) &&
            (end == text.size() || !isWordCharacter(text[end]))) {
            return true;
        }
    }
    return false;
}

// The manual page writes a dash as "\-".
std::string withoutRoffDashes(std::string text) {
    for (std::size_t at = text.find("\\-"); at != std::string::npos; at = text.find("\\-", at)) {
        text.erase(at, 1);
    }
    return text;
}

TEST(OptionTable, TheWordTestTellsALongerNameApart) {
    EXPECT_TRUE(namesWord("give `--bare` a try", "--bare"));
    EXPECT_FALSE(namesWord("--bare-spaces only", "--bare"));
    EXPECT_FALSE(namesWord("--bold", "-b"));
    EXPECT_TRUE(namesWord("-b, --bold", "-b"));
    EXPECT_EQ(withoutRoffDashes(".BR \\-b \", \" \\-\\-bold"), ".BR -b \", \" --bold");
}

// Each place a user or the fuzzer meets the options, and how it spells them.
struct Listing {
    const char* name;
    std::string text;
    bool (*names)(const std::string& text, const std::string& spelling);
};

TEST(OptionTable, EveryOptionIsInHelpManualCompletionReadmeAndFuzzer) {
    const std::string manualPage = withoutRoffDashes(readSource("src/command_line/honomitsu.1"));
    ASSERT_FALSE(manualPage.empty());
    const Listing listings[] = {
        {"--help", UsageText(), namesWord},
        {"the manual page", manualPage, namesWord},
        {"the bash completion", readSource("resources/bash-completion/honomitsu"), namesWord},
        {"README.md", readSource("README.md"), namesWord},
        // The fuzzer draws whole words from its list: each a string of its own.
        {"the fuzzer's word list", readSource("fuzz/command_line_fuzz.cpp"),
         [](const std::string& text, const std::string& spelling) {
             return text.find('"' + spelling + '"') != std::string::npos;
         }},
    };
    for (const Listing& listing : listings) {
        ASSERT_FALSE(listing.text.empty()) << listing.name << " is missing";
        for (const OptionSpec& option : OptionTable()) {
            for (const std::string& spelling : spellingsOf(option)) {
                EXPECT_TRUE(listing.names(listing.text, spelling))
                    << listing.name << " lacks " << spelling;
            }
        }
    }
}

// A script calls --format by these names, so each is documented wherever
// the options are, and the completion offers it.
TEST(OptionTable, EveryFormatNameIsInHelpManualCompletionAndReadme) {
    const Listing listings[] = {
        {"--help", UsageText(), namesWord},
        {"the manual page", withoutRoffDashes(readSource("src/command_line/honomitsu.1")),
         namesWord},
        {"the bash completion", readSource("resources/bash-completion/honomitsu"), namesWord},
        {"README.md", readSource("README.md"), namesWord},
    };
    for (const Listing& listing : listings) {
        ASSERT_FALSE(listing.text.empty()) << listing.name << " is missing";
        for (const FormatTraits& traits : kFormats) {
            EXPECT_TRUE(listing.names(listing.text, std::string(traits.name)))
                << listing.name << " lacks the format " << traits.name;
        }
    }
}

// The words start in one column; a label that leaves less than two spaces
// before it pushes them to the next line, and a command's further lines keep
// to the column.
TEST(OptionTable, HelpPutsTheWordsInTheirColumn) {
    const std::string usage = UsageText();
    for (const char* const entry : {
             "\n  honomitsu --help | -h          this text\n",
             "\n  honomitsu --print [OPTIONS] [TEXT...]\n"
             "                                 the gradient markup of each TEXT, one line\n"
             "                                 each; with no TEXT, or TEXT \"-\", of each line\n",
             "\n  -o, --output FILE\n                    write the document to FILE,",
             "\n  --background RRGGBB\n                    one fixed background colour",
             "\n  --from RRGGBB     start colour (default FF0000);",
             "\n  --to RRGGBB       end colour (default 0000FF)\n",
         }) {
        EXPECT_NE(usage.find(entry), std::string::npos) << entry << "\nnot in:\n" << usage;
    }
}

// The columns a line takes in a terminal: two for a wide (East Asian)
// character such as the kana and kanji of 新規保存, one for any other.
std::size_t terminalColumns(std::string_view line) {
    const std::optional<std::u16string> text = DecodeUtf8(line);
    if (!text) {
        ADD_FAILURE() << "not UTF-8: " << line;
        return 0;
    }
    std::size_t columns = 0;
    for (const char16_t unit : *text) {
        const bool wide = (unit >= 0x1100 && unit <= 0x115F) ||
                          (unit >= 0x2E80 && unit <= 0xA4CF) ||
                          (unit >= 0xAC00 && unit <= 0xD7A3) ||
                          (unit >= 0xF900 && unit <= 0xFAFF) || (unit >= 0xFF00 && unit <= 0xFF60);
        columns += wide ? 2 : 1;
    }
    return columns;
}

// --help is read in a terminal of 80 columns: a longer line wraps there and
// breaks the column of words.
TEST(OptionTable, HelpFitsEightyColumns) {
    const std::string usage = UsageText();
    ASSERT_EQ(terminalColumns("  新規保存 ok"), 13U);
    for (std::size_t at = 0; at < usage.size();) {
        const std::size_t end = std::min(usage.find('\n', at), usage.size());
        const std::string_view line = std::string_view(usage).substr(at, end - at);
        EXPECT_LE(terminalColumns(line), 80U) << line;
        at = end + 1;
    }
}

TEST(OptionTable, EachNameAndLetterIsOneOptions) {
    std::set<std::string> seen;
    for (const OptionSpec& option : OptionTable()) {
        for (const std::string& spelling : spellingsOf(option)) {
            EXPECT_TRUE(seen.insert(spelling).second) << spelling << " twice";
        }
        EXPECT_EQ(FindLongOption(option.longForm()), &option);
        if (option.letter != 0) {
            EXPECT_EQ(FindShortOption(option.letter), &option);
        }
        EXPECT_NE(option.command.has_value(), option.apply != nullptr) << option.longForm();
        EXPECT_FALSE(option.help.empty()) << option.longForm();
    }
}

// Qt takes its options with one dash or two, so a long option of ours with
// one of Qt's names would be read as Qt's wherever the window opens. The
// document's --title is the one such name: it never reaches Qt, since it
// means the command line (and with one dash it stays the window's).
TEST(OptionTable, NoOptionOfOursIsOneOfQts) {
    for (const OptionSpec& option : OptionTable()) {
        for (const QtWindowOption& qt : QtWindowOptions()) {
            const std::string_view qtName = qt.name.substr(1);
            if (option.name == "title") {
                continue;
            }
            EXPECT_NE(option.name, qtName) << option.longForm() << " is Qt's " << qt.name;
            EXPECT_FALSE(option.letter != 0 && qtName == std::string_view(&option.letter, 1))
                << "-" << option.letter << " is Qt's";
        }
    }
    EXPECT_FALSE(FindQtWindowOption("--title"));
    EXPECT_TRUE(FindQtWindowOption("-title"));
}

} // namespace
} // namespace honomitsu::command_line
