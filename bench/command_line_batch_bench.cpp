// The command line's batch beside the generator's own work, in one run:
// 100,000 lines of 30 characters through --print (in-process: reading,
// decoding, cutting, splitting, the refresh, encoding and writing), and
// 100,000 refreshes of 30 characters on a state that already holds them.
// The counter "ratio" is the first over the second; the target is at most 2.
#include "command_line/run_command_line.h"
#include "command_line/terminal.h"
#include "command_line/utf8.h"
#include "generator/compose_output.h"
#include "generator/generator_host.h"
#include "generator/generator_state.h"
#include "platform/file_output.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <string>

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
    bool readInput(std::string& bytes, std::string& /*error*/) override {
        bytes = input_;
        return true;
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
};

class NoFiles final : public platform::FileOutput {
  public:
    QString replaceFile(const QString& /*path*/, const QByteArray& /*bytes*/) override {
        return {};
    }
};

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void BM_PrintBatchBesideRefreshes(benchmark::State& run) {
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
    IdleHost host;
    NoFiles files;

    double printSeconds = 0;
    double refreshSeconds = 0;
    std::size_t written = 0;
    for (auto _ : run) {
        BatchTerminal terminal(input);
        const Clock::time_point printStart = Clock::now();
        const int status = command_line::RunCommandLine({"--print"}, terminal, files);
        const Clock::time_point printEnd = Clock::now();
        if (status != 0) {
            run.SkipWithError("--print failed");
            return;
        }
        written = terminal.written;

        const Clock::time_point refreshStart = Clock::now();
        for (int line = 0; line < kLines; ++line) {
            // The same characters as the batch's line, already in the state.
            state->CharTable(kCharRow, 1 + line % kCharacters) =
                std::u16string(1, CharacterOf(line, 0));
            Refresh(*state, host);
        }
        const Clock::time_point refreshEnd = Clock::now();

        printSeconds += Seconds(printEnd - printStart);
        refreshSeconds += Seconds(refreshEnd - refreshStart);
        run.SetIterationTime(Seconds(printEnd - printStart) + Seconds(refreshEnd - refreshStart));
    }
    const auto iterations = static_cast<double>(run.iterations());
    run.counters["print_ms"] = 1000 * printSeconds / iterations;
    run.counters["refresh_ms"] = 1000 * refreshSeconds / iterations;
    run.counters["ratio"] = printSeconds / refreshSeconds;
    run.counters["output_MB"] = static_cast<double>(written) / 1e6;
}
BENCHMARK(BM_PrintBatchBesideRefreshes)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace
