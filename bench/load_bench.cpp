// Long use in one process, offscreen: the real Form1 on fake dialogs, typed
// at key by key. Reports the peak resident memory after 1,000 and after
// 10,000 keystrokes; the two should stay within a few per cent of each other,
// since every refresh rebuilds the markup from fixed tables.
#include "fakes/fake_platform.h"
#include "process_memory.h"
#include "window/form1.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <benchmark/benchmark.h>

namespace {

using namespace honomitsu;

// Typed in a loop: kana, kanji, Latin letters and an emoji, so that the
// characters' widths and the grapheme split vary from keystroke to keystroke.
const QString kPhrase = QStringLiteral("ホノミツのグラデーションGradient😀文字ABCあいう");

/// Types into Text1: a run up to the input limit, then backspaces down to
/// empty, again and again, so the text changes at every keystroke.
class Typist {
public:
    explicit Typist(QLineEdit* input) : input_(input) {}

    void press() {
        if (growing_ && input_->text().size() >= 250) {
            growing_ = false;
        } else if (!growing_ && input_->text().isEmpty()) {
            growing_ = true;
        }
        if (growing_) {
            QString character = kPhrase.mid(next_, 1);
            if (character.front().isHighSurrogate()) {
                character = kPhrase.mid(next_, 2); // an emoji arrives as one key event
            }
            next_ = (next_ + character.size()) % kPhrase.size();
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, character);
            QApplication::sendEvent(input_, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, character);
            QApplication::sendEvent(input_, &release);
        } else {
            QTest::keyClick(input_, Qt::Key_Backspace);
        }
    }

private:
    QLineEdit* input_;
    qsizetype next_ = 0;
    bool growing_ = true;
};

void BM_TenThousandKeystrokes(benchmark::State& run) {
    for (auto _ : run) {
        testing::FakePlatform platform;
        window::Form1 form(platform.services);
        form.load();
        Typist typist(form.findChild<QLineEdit*>(QStringLiteral("Text1")));

        for (int k = 0; k < 1000; ++k) {
            typist.press();
        }
        const long peakAt1000 = bench::PeakResidentKiB();
        for (int k = 1000; k < 10000; ++k) {
            typist.press();
        }
        const long peakAt10000 = bench::PeakResidentKiB();

        run.counters["peak_KiB_at_1000"] = static_cast<double>(peakAt1000);
        run.counters["peak_KiB_at_10000"] = static_cast<double>(peakAt10000);
        run.counters["growth_percent"] =
            100.0 * static_cast<double>(peakAt10000 - peakAt1000) / static_cast<double>(peakAt1000);
        run.counters["keystrokes_per_s"] =
            benchmark::Counter(10000, benchmark::Counter::kIsIterationInvariantRate);
    }
}
BENCHMARK(BM_TenThousandKeystrokes)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
