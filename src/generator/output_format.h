#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace honomitsu {

/// The places a gradient is written for. Font is today's HTML 4 markup and
/// the default; the others are chosen in the window's 出力 menu or with
/// --format.
enum class OutputFormat {
    Font,        // HTML 4 <font color>
    Span,        // HTML with CSS: <span style="color:…">
    BBCode,      // forums: [color=#…]
    MiniMessage, // Minecraft servers (Adventure): <#RRGGBB>
    Minecraft,   // chat plugins: &#RRGGBB, formatting codes after each colour
    Ansi,        // terminals with 24-bit colour
    Ansi256,     // terminals with the 256-colour palette
    Json,        // the colours themselves, for scripts
};

/// What a format can say, beside each character's colour and the four
/// decorations, which every format says.
struct FormatTraits {
    OutputFormat format = OutputFormat::Font;
    std::string_view name;   // on the command line and in the JSON
    bool window = false;     // offered in the window; the others are the command line's
    bool html = false;       // text/html on the clipboard, an HTML document when saved
    bool size = false;       // the size list
    bool background = false; // the background switch, fixed and inverse
    bool link = false;       // the link switch
    bool shortening = false; // bare spaces and merged neighbours
};

// In the order of OutputFormat.
inline constexpr std::array<FormatTraits, 8> kFormats = {{
    {.format = OutputFormat::Font,
     .name = "font",
     .window = true,
     .html = true,
     .size = true,
     .background = true,
     .link = true,
     .shortening = true},
    {.format = OutputFormat::Span,
     .name = "span",
     .window = true,
     .html = true,
     .size = true,
     .background = true,
     .link = true,
     .shortening = true},
    {.format = OutputFormat::BBCode,
     .name = "bbcode",
     .window = true,
     .size = true,
     .link = true,
     .shortening = true},
    {.format = OutputFormat::MiniMessage,
     .name = "minimessage",
     .window = true,
     .link = true,
     .shortening = true},
    {.format = OutputFormat::Minecraft, .name = "minecraft", .window = true, .shortening = true},
    {.format = OutputFormat::Ansi,
     .name = "ansi",
     .background = true,
     .link = true,
     .shortening = true},
    {.format = OutputFormat::Ansi256,
     .name = "ansi256",
     .background = true,
     .link = true,
     .shortening = true},
    {.format = OutputFormat::Json, .name = "json", .size = true, .background = true, .link = true},
}};
static_assert([] {
    for (std::size_t i = 0; i < kFormats.size(); ++i) {
        if (static_cast<std::size_t>(kFormats[i].format) != i) {
            return false;
        }
    }
    return true;
}());

/// The traits of a format.
constexpr const FormatTraits& TraitsOf(OutputFormat format) {
    return kFormats[static_cast<std::size_t>(format)];
}

/// The format of a command-line name, exactly as written; nullptr if none.
constexpr const FormatTraits* FindFormat(std::string_view name) {
    for (const FormatTraits& traits : kFormats) {
        if (traits.name == name) {
            return &traits;
        }
    }
    return nullptr;
}

/// How the output is written: the format and the two switches that shorten it.
struct OutputOptions {
    OutputFormat format = OutputFormat::Font;
    bool bareSpaces = false; // a space keeps its step but gets no colour of its own
    bool merge = false;      // neighbours of the same colour share one tag

    /// Today's markup, written by the font tags' own fast path.
    [[nodiscard]] constexpr bool isPlainFont() const {
        return format == OutputFormat::Font && !bareSpaces && !merge;
    }
};

} // namespace honomitsu
