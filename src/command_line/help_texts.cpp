/*
 * Builds the texts that the command line prints about itself and returns each as a finished
 * string, leaving the printing to the caller. The usage text walks the option table twice, once
 * for commands and once for options, so each section keeps the table's order, and both lay out
 * their entries through appendEntry. The palette list and the version line hold Japanese text,
 * which is converted from UTF-16 to UTF-8 as it is appended. No state is kept between calls.
 */
#include "command_line/help_texts.h"

#include "command_line/option_table.h"
#include "command_line/utf8.h"
#include "generator/hex_colour.h"
#include "generator/palettes.h"
#include "generator/program_version.h"
#include "generator/version_text.h"

namespace honomitsu::command_line {

namespace {

// One entry of the usage text: its label, then its words from column
// `column` on; a label that leaves fewer than two spaces before the column
// puts the words on the next line, so that a label never reads as their
// first word. Further lines of the words start at the column too.
void appendEntry(std::string& out, const std::string& label, std::string_view words,
                 std::size_t column) {
    out += label;
    // Widths are counted in bytes, so the columns line up only for ASCII labels. With column 20, a
    // label of 18 bytes gets two spaces and stays on the line, while one of 19 moves its words to
    // the next.
    if (label.size() + 2 <= column) {
        out.append(column - label.size(), ' ');
    } else {
        out += '\n';
        out.append(column, ' ');
    }
    for (std::size_t at = 0;;) {
        const std::size_t end = words.find('\n', at);
        // On the last line end is npos, and substr clamps the huge count to what is left. Empty
        // words still end the entry with one line break.
        out += words.substr(at, end - at);
        out += '\n';
        if (end == std::string_view::npos) {
            break;
        }
        out.append(column, ' ');
        at = end + 1;
    }
}

constexpr std::size_t kCommandColumn = 33;
constexpr std::size_t kOptionColumn = 20;

} // namespace

std::string UsageText() {
    std::string text = "Usage:\n";
    appendEntry(text, "  honomitsu", "the window", kCommandColumn);
    for (const OptionSpec& option : OptionTable()) {
        if (!option.command) {
            continue;
        }
        std::string label = "  honomitsu " + option.longForm();
        // A letter of 0 marks an option that has only its long form.
        if (option.letter != 0) {
            label += std::string(" | -") + option.letter;
        }
        if (!option.operands.empty()) {
            label += ' ';
            label += option.operands;
        }
        appendEntry(text, label, option.help, kCommandColumn);
    }
    text += "\nOptions:\n";
    for (const OptionSpec& option : OptionTable()) {
        if (option.command) {
            continue;
        }
        std::string label = "  ";
        if (option.letter != 0) {
            label += std::string("-") + option.letter + ", ";
        }
        label += option.longForm();
        if (option.takesValue()) {
            label += ' ';
            label += option.valueName;
        }
        appendEntry(text, label, option.help, kOptionColumn);
    }
    // The raw string opens with a line break; as the last entry has already ended its line, this
    // leaves a blank line before the notes.
    text += R"(
A text keeps at most 255 UTF-16 units, as the window's input does; a longer
one is cut as the window's paste cuts it, with a warning.
Exit status: 0 done, 1 an input or output failure, 2 a usage error.
See honomitsu(1).
)";
    return text;
}

std::string PaletteList() {
    std::string list;
    for (const Palette& palette : Palettes()) {
        const ColourStops& stops = palette.stops;
        list += palette.name;
        list += '\t';
        AppendUtf8(list, palette.japanese);
        list += '\t';
        list += MixSpaceName(stops.mix.space);
        // The hue direction follows after a space, not a tab, so every line has the same three
        // tabs whether or not its space has a hue.
        if (HasHue(stops.mix.space)) {
            list += ' ';
            list += HueDirectionName(stops.mix.hue);
        }
        list += '\t';
        // As --from, --via and --to take them.
        const auto stop = [&](const Rgb& colour, const std::optional<int>& position) {
            const std::u16string hex = HexColourText(colour);
            // Each UTF-16 unit is narrowed to one char, which keeps the text intact only while it
            // is ASCII.
            list.append(hex.begin(), hex.end());
            if (position) {
                list += '@' + PercentText({*position, 1});
            }
        };
        stop(stops.start, std::nullopt);
        for (const MiddleStop& middle : stops.mix.middle) {
            list += ' ';
            stop(middle.colour, middle.position);
        }
        list += ' ';
        stop(stops.end, std::nullopt);
        list += '\n';
    }
    return list;
}

std::string VersionLine() {
    std::string line;
    AppendUtf8(line, u"ホノミツ バージョン " + ProgramVersionText());
    line += " (package " + std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) +
            "." + std::to_string(kVersionRevision) + ")\n";
    return line;
}

} // namespace honomitsu::command_line
