// The anchor for the batch on typical lines: the least a program can do to
// write the same bytes as `honomitsu --print` with the default switches for
// lines of characters that each stand alone (kana, kanji, letters): read
// standard input through a 64 KiB buffer, split it at LF, decode each line,
// run the three channels from FF0000 to 0000FF with the generator's own
// rounding (generator/channel_run.h), write <font color="#RRGGBB">c</font>
// per character and the line's LF, in pieces of 1 MiB. It checks nothing:
// no cut at 255 units, no grapheme clusters, no line breaks inside a line,
// no byte-order mark. bench/batch_compare.sh checks that its bytes are the
// program's.
#include "generator/channel_run.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string out;

void flush() {
    for (std::size_t done = 0; done < out.size();) {
        const ssize_t written = write(STDOUT_FILENO, out.data() + done, out.size() - done);
        if (written <= 0) {
            _exit(1);
        }
        done += static_cast<std::size_t>(written);
    }
    out.clear();
}

// The UTF-8 sequences of a line's characters, by their lead bytes.
void characters(std::string_view line, std::vector<std::string_view>& into) {
    into.clear();
    for (std::size_t at = 0; at < line.size();) {
        const auto lead = static_cast<unsigned char>(line[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        into.push_back(line.substr(at, length));
        at += length;
    }
}

void writeLine(std::string_view line) {
    static std::vector<std::string_view> chars;
    static std::array<std::vector<int>, 3> channels;
    characters(line, chars);
    const int n = static_cast<int>(chars.size());
    const int start[] = {0xFF, 0x00, 0x00};
    const int end[] = {0x00, 0x00, 0xFF};
    for (int c = 0; c < 3; ++c) {
        channels[c].resize(static_cast<std::size_t>(std::max(n, 1)));
        if (n >= 2) {
            honomitsu::RunChannel(start[c], end[c], n, channels[c].data());
        } else {
            channels[c][0] = start[c];
        }
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (int i = 0; i < n; ++i) {
        out += "<font color=\"#";
        for (int c = 0; c < 3; ++c) {
            const int value = channels[c][static_cast<std::size_t>(i)];
            out += kHex[value >> 4];
            out += kHex[value & 15];
        }
        out += "\">";
        out += chars[static_cast<std::size_t>(i)];
        out += "</font>";
    }
    out += '\n';
    if (out.size() >= (1 << 20)) {
        flush();
    }
}

} // namespace

int main() {
    static char buffer[1 << 16];
    std::string pending;
    for (ssize_t got; (got = read(STDIN_FILENO, buffer, sizeof buffer)) > 0;) {
        std::string_view piece(buffer, static_cast<std::size_t>(got));
        for (std::size_t lf; (lf = piece.find('\n')) != std::string_view::npos;) {
            std::string_view line = piece.substr(0, lf);
            if (!pending.empty()) {
                pending += line;
                line = pending;
            }
            if (!line.empty() && line.back() == '\r') {
                line.remove_suffix(1);
            }
            writeLine(line);
            pending.clear();
            piece.remove_prefix(lf + 1);
        }
        pending += piece;
    }
    if (!pending.empty()) {
        writeLine(pending);
    }
    flush();
    return 0;
}
