// The window's whole work for one keystroke at the end of the input, as the
// user waits for it: the key into Text1, its Change, the refresh, and the
// window painting the input, the preview strip and Text2. At each length
// (10, 31, 100, 200, 255: the key goes length-1 <-> length) and option set,
// a bare Qt window with one line edit takes the same keystroke and paint, in
// the same run, and the window's time is reported as a multiple of it
// (x_bare). That bare edit has Text1's size and place, so it paints the
// pixels Text1 paints; a second bare window, whose edit fills it, shows what
// painting ten times those pixels costs, and is no fair baseline.
//
// This runs in one process with the test fakes, to find where the time goes
// (callgrind: --toggle-collect='*keystrokeAndPaint*'). What the user waits
// for is measured by bench/window_compare.py, in the real program.
//
// The platform is offscreen unless QT_QPA_PLATFORM says otherwise; on X11:
//   xvfb-run -a -s '-screen 0 1280x1024x24' env QT_QPA_PLATFORM=xcb
//   build/bench/keystroke_bench
#include "bare_window.h"
#include "fakes/fake_platform.h"
#include "fakes/paint_counter.h"
#include "generator/generator_state.h"
#include "generator/palettes.h"
#include "window/form1.h"
#include "window/preview_cell.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

namespace {

using namespace honomitsu;

using honomitsu::testing::PaintCounter;

/// The input lengths measured: below the strip's 30 cells, just above them
/// (every cell recolours at each key), in between, and full.
constexpr int kLengths[] = {10, 31, 100, 200, 255};

QString inputOf(int length, QChar last) {
    QString text;
    for (int i = 0; i + 1 < length; ++i) {
        text += QChar(u'あ' + i % 80);
    }
    return text + last;
}

/// Shows the window and waits until it is on the screen, so that each
/// update ends in a paint.
void expose(QWidget& window) {
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::abort();
    }
    QTest::qWait(50); // the first paints, before the timing starts
}

/// One keystroke at the end of a full input, alternately Backspace and a
/// letter, and then what the event loop does next: the update request, the
/// paint into the backing store and its flush to the screen.
void keystrokeAndPaint(QLineEdit* box, int& flip) {
    if (flip != 0) {
        QTest::keyClick(box, 'a');
    } else {
        QTest::keyClick(box, Qt::Key_Backspace);
    }
    flip ^= 1;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

/// The window formats by their output menu items, font first.
constexpr const char16_t* kFormatItems[] = {u"出力font", u"出力span", u"出力bbcode",
                                            u"出力minimessage", u"出力minecraft"};

struct Window {
    testing::FakePlatform platform;
    std::unique_ptr<window::Form1> form;

    /// With every option, the switches a format cannot say stay set, as
    /// they do when the user changes the format.
    explicit Window(bool everyOption, int format = 0)
        : form(std::make_unique<window::Form1>(platform.services)) {
        form->load();
        if (format != 0) {
            form->findChild<QAction*>(QString::fromUtf16(kFormatItems[format]))->trigger();
        }
        if (everyOption) {
            const window::Form1Controls& ui = form->controls();
            for (QCheckBox* box : ui.Check1) {
                box->setChecked(true);
            }
            ui.Check3->setChecked(true);
            ui.Option1[1]->setChecked(true); // inverse: a background per cell
            ui.Check2->setChecked(true);
            ui.Text3->setText(QStringLiteral("https://example.com/top.html"));
            ui.Combo1->setCurrentIndex(ui.Combo1->findText(QStringLiteral("5")));
        }
    }
    QLineEdit* text1() const { return form->controls().Text1; }
};

/// Nanoseconds per keystroke of the fair bare line edit at each length, one
/// for each of its runs (repetitions) so far.
std::map<int, std::vector<double>> bareRuns;

/// The median of the bare edit's runs at a length, which load on the machine
/// sways less than any single run; 0 before it has run.
double bareNanoseconds(int length) {
    if (bareRuns[length].empty()) {
        return 0;
    }
    std::vector<double> sorted = bareRuns[length];
    std::sort(sorted.begin(), sorted.end());
    const std::size_t middle = sorted.size() / 2;
    return sorted.size() % 2 != 0 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

template <typename Loop> double timedLoop(benchmark::State& run, Loop loop) {
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : run) {
        loop();
    }
    const std::chrono::duration<double, std::nano> elapsed =
        std::chrono::steady_clock::now() - start;
    return elapsed.count() / static_cast<double>(run.iterations());
}

benchmark::Counter perIteration(int count) {
    return benchmark::Counter(count, benchmark::Counter::kAvgIterations);
}

/// The bare window's keystroke and paint, in nanoseconds.
double timeBareKeystrokes(benchmark::State& run, bench::BareWindow& bare) {
    expose(bare.window);
    bare.edit->setFocus();
    bare.edit->end(false);
    PaintCounter counter;
    bare.edit->installEventFilter(&counter);
    int flip = 0;
    const double nanoseconds = timedLoop(run, [&] { keystrokeAndPaint(bare.edit, flip); });
    run.counters["edit_paints"] = perIteration(counter.paints);
    return nanoseconds;
}

// The baseline: a bare window whose one line edit has Text1's size and place.
void BM_BareLineEditKeystroke(benchmark::State& run) {
    const QRect text1 = Window(false).text1()->geometry();
    const int length = static_cast<int>(run.range(0));
    bench::BareWindow bare(inputOf(length, u'ア'));
    QWidget* edit = bare.window.takeCentralWidget();
    auto* client = new QWidget;
    edit->setParent(client);
    edit->setGeometry(text1);
    bare.window.setCentralWidget(client);
    bareRuns[length].push_back(timeBareKeystrokes(run, bare));
}

// For comparison only: the bare window's edit filling the whole window.
void BM_WindowFillingLineEditKeystroke(benchmark::State& run) {
    bench::BareWindow bare(inputOf(255, u'ア'));
    timeBareKeystrokes(run, bare);
}

// The window: the keystroke into Text1 with everything it sets off, painted.
void BM_Keystroke(benchmark::State& run) {
    const int length = static_cast<int>(run.range(0));
    Window window(run.range(1) != 0);
    window.text1()->setText(inputOf(length, u'ア'));
    expose(*window.form);
    window.text1()->setFocus();
    PaintCounter output;
    PaintCounter cells;
    window.form->controls().Text2->installEventFilter(&output);
    for (QLabel* cell : window.form->controls().Label6) {
        cell->installEventFilter(&cells);
    }
    int flip = 0;
    const double nanoseconds = timedLoop(run, [&] { keystrokeAndPaint(window.text1(), flip); });
    run.SetItemsProcessed(run.iterations());
    run.counters["output_chars"] = static_cast<double>(window.form->state().OutputText.size());
    run.counters["output_paints"] = perIteration(output.paints);
    run.counters["cell_paints"] = perIteration(cells.paints);
    if (bareNanoseconds(length) > 0) {
        run.counters["x_bare"] = nanoseconds / bareNanoseconds(length);
    }
}

// The keystroke with each window format chosen, beside the font format's in
// the same family, so that random interleaving
// (--benchmark_enable_random_interleaving) spreads a run's load on all.
void BM_KeystrokeInFormat(benchmark::State& run) {
    const int length = static_cast<int>(run.range(0));
    Window window(run.range(1) != 0, static_cast<int>(run.range(2)));
    window.text1()->setText(inputOf(length, u'ア'));
    expose(*window.form);
    window.text1()->setFocus();
    int flip = 0;
    for (auto _ : run) {
        keystrokeAndPaint(window.text1(), flip);
    }
    run.SetItemsProcessed(run.iterations());
    run.counters["output_chars"] = static_cast<double>(window.form->state().OutputText.size());
}

// The keystroke with a palette's stops, chosen as the user chooses them:
// グラデーション…, the palette, OK. Every key changes the length, so the
// stops' colours are made afresh at each one.
void BM_KeystrokeWithPalette(benchmark::State& run) {
    const int length = static_cast<int>(run.range(0));
    Window window(false);
    window.form->findChild<QAction*>(QStringLiteral("グラデーション"))->trigger();
    auto* dialog = window.form->findChild<QDialog*>(QStringLiteral("StopsDialog"));
    if (dialog == nullptr) {
        std::abort();
    }
    dialog->findChild<QComboBox*>(QStringLiteral("palette"))
        ->setCurrentIndex(static_cast<int>(run.range(1)) + 1);
    dialog->accept();
    window.text1()->setText(inputOf(length, u'ア'));
    expose(*window.form);
    window.text1()->setFocus();
    PaintCounter cells;
    for (QLabel* cell : window.form->controls().Label6) {
        cell->installEventFilter(&cells);
    }
    int flip = 0;
    const double nanoseconds = timedLoop(run, [&] { keystrokeAndPaint(window.text1(), flip); });
    run.SetItemsProcessed(run.iterations());
    run.counters["cell_paints"] = perIteration(cells.paints);
    if (bareNanoseconds(length) > 0) {
        run.counters["x_bare"] = nanoseconds / bareNanoseconds(length);
    }
}

void KeystrokesWithEachPalette() {
    for (const int length : {100, 255}) {
        for (int palette = 0; palette < static_cast<int>(Palettes().size()); ++palette) {
            const std::string name =
                "BM_KeystrokeWithPalette/" + std::string(Palettes()[palette].name);
            benchmark::RegisterBenchmark(name.c_str(), BM_KeystrokeWithPalette)
                ->ArgNames({"length", "palette"})
                ->Args({length, palette})
                ->Unit(benchmark::kMicrosecond);
        }
    }
}

void KeystrokesInEachFormat() {
    // Just past the strip's 30 cells, where every cell recolours, and full.
    for (const int length : {31, 255}) {
        for (const int options : {0, 1}) {
            for (int format = 0; format < static_cast<int>(std::size(kFormatItems)); ++format) {
                benchmark::RegisterBenchmark("BM_KeystrokeInFormat", BM_KeystrokeInFormat)
                    ->ArgNames({"length", "options", "format"})
                    ->Args({length, options, format})
                    ->Unit(benchmark::kMicrosecond);
            }
        }
    }
}
const bool formatsRegistered = (KeystrokesInEachFormat(), true);

// Each length: the bare edit, then the window plain and with every option,
// so that a run's load falls on all three alike.
void KeystrokesAtEachLength() {
    for (const int length : kLengths) {
        benchmark::RegisterBenchmark("BM_BareLineEditKeystroke", BM_BareLineEditKeystroke)
            ->ArgName("length")
            ->Arg(length)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_Keystroke", BM_Keystroke)
            ->ArgNames({"length", "options"})
            ->Args({length, 0})
            ->Args({length, 1})
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("BM_WindowFillingLineEditKeystroke",
                                 BM_WindowFillingLineEditKeystroke)
        ->Unit(benchmark::kMicrosecond);
}
const bool registered = (KeystrokesAtEachLength(), true);
// After the bare edit's lengths, so that each palette's time has a bare one
// to be set against.
const bool palettesRegistered = (KeystrokesWithEachPalette(), true);

// A program's assignment of a different 255-character text: one Change and
// its refresh, without painting.
void BM_AssignedText(benchmark::State& run) {
    Window window(run.range(0) != 0);
    const QString texts[] = {inputOf(255, u'ア'), inputOf(255, u'イ')};
    int flip = 0;
    for (auto _ : run) {
        window.text1()->setText(texts[flip]);
        flip ^= 1;
    }
    run.SetItemsProcessed(run.iterations());
    run.counters["output_chars"] = static_cast<double>(window.form->state().OutputText.size());
}
BENCHMARK(BM_AssignedText)->ArgName("options")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
