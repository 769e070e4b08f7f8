// One refresh (BuildGradientBody + ComposeOutput) against a host that does
// nothing, beside the floor: copying the finished output text once; and the
// refresh in each output format, whose time per character is held against
// the font format's.
#include "generator/colour_stops.h"
#include "generator/compose_output.h"
#include "generator/generator_host.h"
#include "generator/generator_state.h"
#include "generator/output_format.h"
#include "generator/palettes.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <memory>
#include <string>

namespace {

using namespace honomitsu;

class IdleHost final : public GeneratorHost {
  public:
    void setOutputEnabled(bool enabled) override { benchmark::DoNotOptimize(enabled); }
    std::u16string backgroundCaption() const override { return u"FFCC00"; }
    std::u16string linkText() const override { return u"https://example.com/top.html"; }
    void outputStep(const std::u16string& outputText) override {
        benchmark::DoNotOptimize(outputText.data());
    }
};

enum Options { kPlain = 0, kEveryOption = 1, kEveryOptionInverse = 2 };

GeneratorState makeState(int length, int options) {
    GeneratorState state;
    state.ColorTable(kRed, kStartRole) = 255;
    state.ColorTable(kBlue, kEndRole) = 255;
    state.SizeText = u"無し";
    state.TextLength = length;
    for (int p = 1; p <= length; ++p) {
        state.CharTable(kCharRow, p) = std::u16string(1, static_cast<char16_t>(u'あ' + p % 80));
    }
    if (options != kPlain) {
        for (int slot = kBoldSlot; slot <= kBackgroundSlot; ++slot) {
            state.StyleFlags(slot) = 1;
        }
        // Inverse mode drops the background span but doubles each tag's colours.
        state.StyleFlags(kBackgroundModeSlot) =
            options == kEveryOptionInverse ? kInverseBackground : kFixedBackground;
        state.SizeText = u"7";
    }
    return state;
}

void BM_Refresh(benchmark::State& run) {
    auto state = std::make_unique<GeneratorState>(
        makeState(static_cast<int>(run.range(0)), static_cast<int>(run.range(1))));
    IdleHost host;
    for (auto _ : run) {
        Refresh(*state, host);
    }
    run.counters["output_chars"] = static_cast<double>(state->OutputText.size());
}
BENCHMARK(BM_Refresh)
    ->ArgNames({"chars", "options"})
    ->ArgsProduct({{1, 30, 255}, {kPlain, kEveryOption, kEveryOptionInverse}});

// The floor: one copy of the finished 255-character output with every option
// on (one fixed background colour), the output the refresh above makes.
void BM_CopyFinishedOutput(benchmark::State& run) {
    auto state = std::make_unique<GeneratorState>(makeState(255, kEveryOption));
    IdleHost host;
    Refresh(*state, host);
    for (auto _ : run) {
        std::u16string copy = state->OutputText;
        benchmark::DoNotOptimize(copy.data());
    }
    run.counters["output_chars"] = static_cast<double>(state->OutputText.size());
}
BENCHMARK(BM_CopyFinishedOutput);

// The refresh of 255 characters in each format, plain and with every switch
// the format can say (the fixed background; the link where it has one), then
// with both shortening switches where they apply. items_per_second counts
// characters: its inverse is the time per character.
void RefreshInFormat(benchmark::State& run, OutputFormat format, int options, bool shortened) {
    const FormatTraits& traits = TraitsOf(format);
    auto state = std::make_unique<GeneratorState>(makeState(255, options));
    state->Output = {.format = format, .bareSpaces = shortened, .merge = shortened};
    if (options != kPlain) {
        state->StyleFlags(kSizeSlot) = traits.size ? 1 : 0;
        state->StyleFlags(kBackgroundSlot) = traits.background ? 1 : 0;
        state->StyleFlags(kLinkSlot) = traits.link ? 1 : 0;
    }
    IdleHost host;
    for (auto _ : run) {
        Refresh(*state, host);
    }
    run.SetItemsProcessed(static_cast<std::int64_t>(run.iterations()) * state->TextLength);
    run.counters["output_chars"] = static_cast<double>(state->OutputText.size());
}

const bool kFormatBenchmarks = [] {
    for (const FormatTraits& traits : kFormats) {
        const std::string name = "BM_RefreshFormat/" + std::string(traits.name);
        benchmark::RegisterBenchmark((name + "/plain").c_str(), RefreshInFormat, traits.format,
                                     kPlain, false);
        benchmark::RegisterBenchmark((name + "/every_switch").c_str(), RefreshInFormat,
                                     traits.format, kEveryOption, false);
        if (traits.shortening) {
            benchmark::RegisterBenchmark((name + "/shortened").c_str(), RefreshInFormat,
                                         traits.format, kEveryOption, true);
        }
    }
    return true;
}();

// Seven stops in each space, each refresh one character longer or shorter
// than the last, as typing makes it: the stops' cache never holds the length
// asked, so every refresh makes its colours afresh. Full colours, whose
// mixes in OKLab and OKLCH leave sRGB and go through the gamut mapping.
void RefreshStops(benchmark::State& run, const ColourStops& stops) {
    const int length = static_cast<int>(run.range(0));
    auto state = std::make_unique<GeneratorState>(makeState(length, kPlain));
    SetStops(*state, stops);
    IdleHost host;
    for (auto _ : run) {
        state->TextLength = state->TextLength == length ? length - 1 : length;
        Refresh(*state, host);
    }
    run.SetItemsProcessed(static_cast<std::int64_t>(run.iterations()) * length);
}

ColourStops sevenStops(MixSpace space) {
    ColourStops stops{{255, 0, 0}, {255, 0, 255}, {{}, space, HueDirection::Shorter}};
    for (const Rgb colour :
         {Rgb{255, 255, 0}, Rgb{0, 255, 0}, Rgb{0, 255, 255}, Rgb{0, 0, 255}, Rgb{255, 255, 255}}) {
        stops.mix.middle.push_back({colour, std::nullopt});
    }
    return stops;
}

const bool kStopBenchmarks = [] {
    for (const MixSpace space :
         {MixSpace::Rgb, MixSpace::Hsl, MixSpace::Hsv, MixSpace::Oklab, MixSpace::Oklch}) {
        const std::string name = "BM_RefreshStops/" + std::string(MixSpaceName(space));
        benchmark::RegisterBenchmark(name.c_str(), RefreshStops, sevenStops(space))
            ->ArgName("chars")
            ->Arg(30)
            ->Arg(100)
            ->Arg(255);
    }
    for (const Palette& palette : Palettes()) {
        const std::string name = "BM_RefreshPalette/" + std::string(palette.name);
        benchmark::RegisterBenchmark(name.c_str(), RefreshStops, palette.stops)
            ->ArgName("chars")
            ->Arg(100)
            ->Arg(255);
    }
    return true;
}();

} // namespace
