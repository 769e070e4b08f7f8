// Long use in one process, offscreen: the real Form1 on fake dialogs, typed
// at key by key, saving through the real file output and previewing through
// the real browser objects (with a launcher that only counts). Reports the
// peak resident memory after 1,000 and after 10,000 keystrokes, which should
// stay within a few per cent of each other since every refresh rebuilds the
// markup from fixed tables, and after 100 and 1,000 saves and previews, with
// the files each leaves behind.
#include "fakes/fake_platform.h"
#include "platform/qt_browser.h"
#include "platform_files/qt_file_output.h"
#include "process_memory.h"
#include "window/form1.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {

using namespace honomitsu;

// Typed in a loop: kana, kanji, Latin letters and an emoji, so that the
// characters' widths and the grapheme split vary from keystroke to keystroke.
const QString kPhrase = QStringLiteral("ホノミツのグラデーションGradient😀文字ABCあいう");

/// Types into Text1: a run up to longest units, then backspaces down to
/// empty, again and again, so the text changes at every keystroke.
class Typist {
  public:
    explicit Typist(QLineEdit* input, qsizetype longest = 250) : input_(input), longest_(longest) {}

    void press() {
        if (growing_ && input_->text().size() >= longest_) {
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
    qsizetype longest_;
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

/// The window with the real file output and browser objects; the launcher
/// counts the pages it is handed instead of starting a browser.
struct RealFilesWindow {
    QTemporaryDir dir;
    QString previewFolder = dir.filePath(QStringLiteral("preview"));
    int launched = 0;
    testing::FakePlatform fakes;
    platform::QtFileOutput fileOutput;
    platform::QtBrowserFactory browsers{[this](const QUrl&) { return ++launched > 0; },
                                        previewFolder};
    platform::PlatformServices services{
        fakes.commonDialog, fakes.clipboard, fakes.keystrokes,    fakes.textPrompt,
        fakes.messageBoxes, fileOutput,      fakes.programFolder, browsers};
    window::Form1 form{services};

    RealFilesWindow() { form.load(); }
    /// A menu item by its name, as the menu bar names it.
    [[nodiscard]] QAction* menuItem(const char16_t* name) const {
        return form.findChild<QAction*>(QString::fromUtf16(name));
    }
    [[nodiscard]] static qsizetype filesIn(const QString& folder) {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System).size();
    }
};

// Runs command a thousand times, typing one key before each so that every
// run sees a different text, and reports memory and what was left behind.
template <typename Command>
void thousandTimes(benchmark::State& run, RealFilesWindow& window, qsizetype longest,
                   Command command) {
    Typist typist(window.form.findChild<QLineEdit*>(QStringLiteral("Text1")), longest);
    for (int k = 0; k < 100; ++k) {
        typist.press();
        command();
    }
    const long peakAt100 = bench::PeakResidentKiB();
    for (int k = 100; k < 1000; ++k) {
        typist.press();
        command();
    }
    const long peakAt1000 = bench::PeakResidentKiB();
    run.counters["peak_KiB_at_100"] = static_cast<double>(peakAt100);
    run.counters["peak_KiB_at_1000"] = static_cast<double>(peakAt1000);
    run.counters["growth_percent"] =
        100.0 * static_cast<double>(peakAt1000 - peakAt100) / static_cast<double>(peakAt100);
    // Saves show none; previews show "プレビューできません！" each time the
    // typist has backspaced the input down to empty.
    run.counters["messages"] = static_cast<double>(window.fakes.messageBoxes.shown.size());
}

void BM_ThousandSaves(benchmark::State& run) {
    for (auto _ : run) {
        RealFilesWindow window;
        const QString folder = window.dir.filePath(QStringLiteral("saved"));
        QDir().mkpath(folder);
        window.fakes.commonDialog.saveAnswers.emplace_back(folder + QStringLiteral("/page.html"));
        window.menuItem(u"新規保存")->trigger(); // the first 上書保存 asks, as 新規保存 does
        thousandTimes(run, window, 250, [&window] { window.menuItem(u"上書保存")->trigger(); });
        // One file, whatever the number of saves: no temporary file stays.
        run.counters["files_in_save_folder"] =
            static_cast<double>(RealFilesWindow::filesIn(folder));
    }
}
BENCHMARK(BM_ThousandSaves)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ThousandPreviews(benchmark::State& run) {
    for (auto _ : run) {
        RealFilesWindow window;
        // The preview shows at most 30 characters.
        thousandTimes(run, window, 28, [&window] { window.menuItem(u"ブレビュー")->trigger(); });
        run.counters["pages_launched"] = window.launched;
        run.counters["files_in_preview_folder"] =
            static_cast<double>(RealFilesWindow::filesIn(window.previewFolder));
    }
}
BENCHMARK(BM_ThousandPreviews)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
