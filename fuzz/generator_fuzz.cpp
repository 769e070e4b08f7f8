// Fuzzes the refresh (BuildGradientBody + ComposeOutput) with arbitrary
// positions, switches, colours, size text, background caption and link text,
// then writes the same positions in every output format with every shortening.
// Each input drives up to three refreshes of one state in a row, so texts that
// get shorter and switches that change between refreshes are covered too.
#include "fake_generator_host.h"
#include "fuzz_check.h"
#include "generator/compose_output.h"
#include "generator/format_writer.h"
#include "generator/gradient_body.h"
#include "generator_round.h"

#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>
#include <utility>

namespace {

using namespace honomitsu;
using honomitsu::fuzz::GeneratorRound;
using honomitsu::testing::FakeGeneratorHost;

// Arbitrary UTF-16 units, lone surrogates and NUL included.
std::u16string consumeUnits(FuzzedDataProvider& in, std::size_t maxUnits) {
    const auto count = in.ConsumeIntegralInRange<std::size_t>(0, maxUnits);
    std::u16string text;
    for (std::size_t i = 0; i < count && in.remaining_bytes() > 0; ++i) {
        text.push_back(static_cast<char16_t>(in.ConsumeIntegral<std::uint16_t>()));
    }
    return text;
}

GeneratorRound consumeRound(FuzzedDataProvider& in) {
    GeneratorRound round;
    const auto switches = in.ConsumeIntegral<std::uint8_t>();
    for (int slot = kBoldSlot; slot <= kBackgroundSlot; ++slot) {
        round.flags[slot] = (switches >> (slot - 1)) & 1;
    }
    // The window keeps the mode at 0 exactly while the background is off.
    round.flags[kBackgroundModeSlot] = round.flags[kBackgroundSlot] == 0 ? 0
                                       : (switches & 0x80) != 0          ? kInverseBackground
                                                                         : kFixedBackground;
    for (int c = kRed; c <= kBlue; ++c) {
        round.start[c] = in.ConsumeIntegral<std::uint8_t>();
        round.end[c] = in.ConsumeIntegral<std::uint8_t>();
    }

    // The size list offers "無し" and "1".."7"; arbitrary text checks that
    // nothing depends on it beyond being copied into the size tag.
    switch (in.ConsumeIntegralInRange(0, 2)) {
    case 0:
        round.sizeText = u"無し";
        break;
    case 1:
        round.sizeText =
            std::u16string(1, static_cast<char16_t>(u'1' + in.ConsumeIntegralInRange(0, 6)));
        break;
    default:
        round.sizeText = consumeUnits(in, 8);
        break;
    }
    switch (in.ConsumeIntegralInRange(0, 2)) {
    case 0:
        round.caption = kBackgroundCaptionUnpicked;
        break;
    case 1:
        round.caption = fuzz::HexColourText(in.ConsumeIntegral<std::uint8_t>(),
                                            in.ConsumeIntegral<std::uint8_t>(),
                                            in.ConsumeIntegral<std::uint8_t>());
        break;
    default:
        round.caption = consumeUnits(in, 12);
        break;
    }
    round.link = consumeUnits(in, 40);

    // Positions hold one to four units: a grapheme cluster may be longer than
    // one unit, and an arbitrary split also gives lone surrogates.
    const int n = in.ConsumeIntegralInRange(0, kMaxPositions);
    for (int p = 1; p <= n; ++p) {
        const auto units = in.ConsumeIntegralInRange<std::size_t>(1, 4);
        std::u16string character;
        for (std::size_t i = 0; i < units; ++i) {
            character.push_back(static_cast<char16_t>(in.ConsumeIntegral<std::uint16_t>()));
        }
        round.positions.push_back(std::move(character));
    }
    return round;
}

void apply(const GeneratorRound& round, GeneratorState& state, FakeGeneratorHost& host) {
    for (int slot = kBoldSlot; slot <= kBackgroundModeSlot; ++slot) {
        state.StyleFlags(slot) = round.flags[slot];
    }
    for (int c = kRed; c <= kBlue; ++c) {
        state.ColorTable(c, kStartRole) = round.start[c];
        state.ColorTable(c, kEndRole) = round.end[c];
    }
    state.SizeText = round.sizeText;
    host.caption = round.caption;
    host.link = round.link;
    state.TextLength = static_cast<int>(round.positions.size());
    for (int p = 1; p <= state.TextLength; ++p) {
        state.CharTable(kCharRow, p) = round.positions[static_cast<std::size_t>(p - 1)];
    }
}

// The writers fill a string sized beforehand from their own count of the
// room they need, without checks of their own. Each output starts from a
// string swapped for a new one (assigning an empty string would keep the old
// buffer), so its buffer is no larger than that room and the address
// sanitizer sees any write beyond it.
void writeEveryFormat(GeneratorState& state, const FakeGeneratorHost& host) {
    const OutputOptions kept = state.Output;
    const std::u16string body = state.GradientBody;
    for (const FormatTraits& traits : kFormats) {
        for (int shortening = 0; shortening < (traits.shortening ? 4 : 1); ++shortening) {
            state.Output = {.format = traits.format,
                            .bareSpaces = (shortening & 1) != 0,
                            .merge = (shortening & 2) != 0};
            if (traits.format == OutputFormat::Font) {
                std::u16string().swap(state.GradientBody);
                WriteShortenedFontBody(state);
            } else {
                std::u16string().swap(state.OutputText);
                WriteFormattedOutput(state, host);
                // Every format but JSON writes nothing for no text.
                FUZZ_CHECK(state.TextLength > 0 || traits.format == OutputFormat::Json ||
                           state.OutputText.empty());
            }
        }
    }
    state.Output = kept;
    state.GradientBody = body;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    GeneratorState state;
    state.SizeText = u"無し";
    FakeGeneratorHost host;

    const int rounds = in.ConsumeIntegralInRange(1, 3);
    for (int r = 0; r < rounds; ++r) {
        const GeneratorRound round = consumeRound(in);
        apply(round, state, host);
        const GeneratorState before = state;
        const int steps = host.outputSteps;

        Refresh(state, host);
        fuzz::CheckRefresh(round, state, before,
                           {host.outputEnabled, host.outputSteps, host.shownOutput}, steps);

        // A second body build changes nothing.
        const std::u16string body = state.GradientBody;
        BuildGradientBody(state, host);
        FUZZ_CHECK(fuzz::SameText(state.GradientBody, body));

        writeEveryFormat(state, host);
    }
    return 0;
}
