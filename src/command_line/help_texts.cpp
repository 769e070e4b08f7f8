/*
 * Holds the help page as one fixed string and puts the version line together from the generator's
 * version data. Both functions return a complete text ending in a line break and print nothing
 * themselves.
 */
#include "command_line/help_texts.h"

#include "command_line/utf8.h"
#include "generator/program_version.h"
#include "generator/version_text.h"

namespace honomitsu::command_line {

// The raw string is returned exactly as laid out here, spaces and line breaks included; the
// characters )" inside the text would end it early. Defaults and ranges are written out by hand,
// so FF0000, 0000FF and 1..7 have to change together with Options and the parser.
std::string UsageText() {
    return R"(Usage:
  honomitsu                      the window
  honomitsu --print [OPTIONS] [TEXT...]
                                 the gradient markup of each TEXT, one line each;
                                 with no TEXT, or TEXT "-", of each line of
                                 standard input (UTF-8, LF or CR LF)
  honomitsu --document [--title T] [-o FILE] [OPTIONS] [TEXT]
                                 the whole Shift_JIS HTML document, as 新規保存
                                 writes it, for TEXT or standard input's first
                                 line; to standard output or to FILE
  honomitsu --help | -h          this text
  honomitsu --version | -v       the version

Options:
  --from RRGGBB     start colour (default FF0000); "#" optional, any case
  --to RRGGBB       end colour (default 0000FF)
  -b, --bold        bold
  -i, --italic      italic
  -u, --underline   underline
  -s, --strike      strike-through
  --size N          font size N, 1..7
  --background RRGGBB
                    one fixed background colour behind the whole text
  --inverse         each character on its inverse colour
  --link URL        wrap the text in a link to URL
  --title T         the document's title (--document only)
  -o, --output FILE write the document to FILE, replacing it whole

A text keeps at most 255 UTF-16 units, as the window's input does; a longer
one is cut as the window's paste cuts it, with a warning.
Exit status: 0 done, 1 an input or output failure, 2 a usage error.
See honomitsu(1).
)";
}

std::string VersionLine() {
    std::string line;
    // The text is joined as UTF-16 first and converted in one step, because line holds UTF-8
    // bytes.
    AppendUtf8(line, u"ホノミツ バージョン " + ProgramVersionText());
    line += " (package " + std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) +
            "." + std::to_string(kVersionRevision) + ")\n";
    return line;
}

} // namespace honomitsu::command_line
