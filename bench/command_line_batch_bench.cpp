// The command line's batch beside the generator's own work, in one run:
// 100,000 lines of 30 characters through --print (in-process: reading,
// decoding, cutting, splitting, the refresh, encoding and writing), and
// 100,000 refreshes of 30 characters on a state that already holds them.
// The counter "ratio" is the median of the first over the second; the
// target is at most 2. One benchmark per output format, --format NAME and
// the refreshes in the same format.
#include "command_line/run_command_line.h"
#include "command_line/terminal.h"
#include "command_line/utf8.h"
#include "generator/compose_output.h"
#include "generator/generator_host.h"
#include "generator/generator_state.h"
#include "generator/output_format.h"
#include "platform_files/file_output.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace honomitsu;
using Clock = std::chrono::steady_clock;

constexpr int kLines = 100000;
constexpr int kCharacters = 30;

// The characters of line i: kana, as in the refresh benchmark, shifted per line.
char16_t CharacterOf(int line, int position) {
    return static_cast<char16_t>(u'あ' + (line + position) % 80);
}

class IdleHost final : public GeneratorHost {
  public:
    void setOutputEnabled(bool enabled) override { benchmark::DoNotOptimize(enabled); }
    std::u16string backgroundCaption() const override { return u"背景色"; }
    std::u16string linkText() const override { return {}; }
    void outputStep(const std::u16string& outputText) override {
        benchmark::DoNotOptimize(outputText.data());
    }
};

// Standard input from memory; standard output counted and dropped.
class BatchTerminal final : public command_line::Terminal {
  public:
    explicit BatchTerminal(const std::string& in) : input_(in) {}
    std::ptrdiff_t readInput(char* buffer, std::size_t size, std::string& /*error*/) override {
        const std::size_t taken = std::min(size, input_.size() - at_);
        input_.copy(buffer, taken, at_);
        at_ += taken;
        return static_cast<std::ptrdiff_t>(taken);
    }
    bool writeOutput(std::string_view bytes, std::string& /*error*/) override {
        written += bytes.size();
        benchmark::DoNotOptimize(bytes.data());
        return true;
    }
    void writeError(std::string_view /*message*/) override {}
    std::size_t written = 0;

  private:
    const std::string& input_;
    std::size_t at_ = 0;
};

class NoFiles final : public platform::FileOutput {
  public:
    platform::SaveResult
    replaceFileStreaming(const QString& /*path*/,
                         const std::function<bool(platform::FileSink&)>& /*produce*/) override {
        return {};
    }
};

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void PrintBatchBesideRefreshes(benchmark::State& run, const FormatTraits& traits) {
    std::string input;
    for (int line = 0; line < kLines; ++line) {
        std::u16string text;
        for (int p = 0; p < kCharacters; ++p) {
            text.push_back(CharacterOf(line, p));
        }
        command_line::AppendUtf8(input, text);
        input.push_back('\n');
    }
    auto state = std::make_unique<GeneratorState>();
    state->ColorTable(kRed, kStartRole) = 255;
    state->ColorTable(kBlue, kEndRole) = 255;
    state->SizeText = u"無し";
    state->TextLength = kCharacters;
    state->Output.format = traits.format;
    IdleHost host;
    NoFiles files;

    std::size_t written = 0;
    const auto print = [&] {
        BatchTerminal terminal(input);
        const Clock::time_point start = Clock::now();
        const int status = command_line::RunCommandLine(
            {"--print", "--format", std::string(traits.name)}, terminal, files);
        const double seconds = Seconds(Clock::now() - start);
        written = terminal.written;
        return status == 0 ? seconds : -1.0;
    };
    const auto refresh = [&] {
        const Clock::time_point start = Clock::now();
        for (int line = 0; line < kLines; ++line) {
            // The same kind of characters as the batch's line, already in
            // the state; one of them changes from line to line.
            state->CharTable(kCharRow, 1 + line % kCharacters) =
                std::u16string(1, CharacterOf(line, 0));
            Refresh(*state, host);
        }
        return Seconds(Clock::now() - start);
    };

    // Once untimed, so that neither half pays for first touches (the
    // splitter's table, the state's strings, the allocator's pages).
    if (print() < 0) {
        run.SkipWithError("--print failed");
        return;
    }
    refresh();

    std::vector<double> printSeconds;
    std::vector<double> refreshSeconds;
    std::vector<double> ratios;
    bool printFirst = true;
    for (auto _ : run) {
        // Taken in turns, so that neither half always finds the caches as
        // the other left them.
        double printed = 0;
        double refreshed = 0;
        if (printFirst) {
            printed = print();
            refreshed = refresh();
        } else {
            refreshed = refresh();
            printed = print();
        }
        printFirst = !printFirst;
        if (printed < 0) {
            run.SkipWithError("--print failed");
            return;
        }
        printSeconds.push_back(printed);
        refreshSeconds.push_back(refreshed);
        ratios.push_back(printed / refreshed);
        run.SetIterationTime(printed + refreshed);
    }
    // Medians: one iteration slowed by another process on the machine
    // moves them little.
    run.counters["print_ms"] = 1000 * Median(printSeconds);
    run.counters["refresh_ms"] = 1000 * Median(refreshSeconds);
    run.counters["ratio"] = Median(ratios);
    run.counters["output_MB"] = static_cast<double>(written) / 1e6;
}
const bool kBatchBenchmarks = [] {
    for (const FormatTraits& traits : kFormats) {
        benchmark::RegisterBenchmark(
            ("BM_PrintBatchBesideRefreshes/" + std::string(traits.name)).c_str(),
            [&traits](benchmark::State& run) { PrintBatchBesideRefreshes(run, traits); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(11);
    }
    return true;
}();

} // namespace
