/*
 * Picks the writer that matches the chosen output format and hands it the state and host, after
 * dealing with empty text itself.
 */
#include "generator/format_writer.h"

#include "generator/format_runs.h"

#include <array>
#include <string>
#include <string_view>

namespace honomitsu {

using namespace formats;

void WriteFormattedOutput(GeneratorState& state, const GeneratorHost& host) {
    // JSON is let through even with no text, so WriteJson has to cope with a TextLength of 0.
    if (state.TextLength == 0 && state.Output.format != OutputFormat::Json) {
        // No text, no tags, as in the font markup.
        state.OutputText.clear();
        // Both strings are cleared whatever Utf8Body says, so nothing from an earlier refresh
        // lingers.
        state.OutputTextUtf8.clear();
        return;
    }
    switch (state.Output.format) {
    case OutputFormat::Font:
        break; // ComposeOutput's own
    case OutputFormat::Span:
        WriteSpan(state, host);
        break;
    case OutputFormat::BBCode:
        WriteBBCode(state, host);
        break;
    case OutputFormat::MiniMessage:
        WriteMiniMessage(state, host);
        break;
    case OutputFormat::Minecraft:
        WriteMinecraft(state, host);
        break;
    case OutputFormat::Ansi:
        WriteAnsi(state, host, false);
        break;
    case OutputFormat::Ansi256:
        WriteAnsi(state, host, true);
        break;
    case OutputFormat::Json:
        WriteJson(state, host);
        break;
    }
}

} // namespace honomitsu
