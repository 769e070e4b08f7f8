// The window's whole work for one keystroke at 255 characters: the Change of
// Text1, the refresh, the preview strip and Text2, on the offscreen platform.
#include "fakes/fake_platform.h"
#include "window/form1.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace honomitsu;

struct Window {
    testing::FakePlatform platform;
    std::unique_ptr<window::Form1> form;

    explicit Window(bool everyOption) : form(std::make_unique<window::Form1>(platform.services)) {
        form->load();
        form->activateWindow();
        QApplication::setActiveWindow(form.get());
        if (everyOption) {
            const window::Form1Controls& ui = form->controls();
            for (QCheckBox* box : ui.Check1) {
                box->setChecked(true);
            }
            ui.Check3->setChecked(true);
            ui.Option1[1]->setChecked(true); // inverse: a background per cell
            ui.Check2->setChecked(true);
            ui.Text3->setText(QStringLiteral("https://example.com/top.html"));
        }
    }
    QLineEdit* text1() const { return form->controls().Text1; }
};

QString fullInput(QChar last) {
    QString text;
    for (int i = 0; i < 254; ++i) {
        text += QChar(u'あ' + i % 80);
    }
    return text + last;
}

// A program's assignment of a different 255-character text: one Change.
void BM_AssignedText(benchmark::State& run) {
    Window window(run.range(0) != 0);
    const QString texts[] = {fullInput(u'ア'), fullInput(u'イ')};
    int flip = 0;
    for (auto _ : run) {
        window.text1()->setText(texts[flip]);
        flip ^= 1;
    }
    run.SetItemsProcessed(run.iterations());
    run.counters["output_chars"] = static_cast<double>(window.form->state().OutputText.size());
}
BENCHMARK(BM_AssignedText)->ArgName("options")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Keys through QTest at the end of a full input: Backspace, then a letter,
// each one keystroke with its Change.
void BM_TypedKey(benchmark::State& run) {
    Window window(run.range(0) != 0);
    window.text1()->setText(fullInput(u'ア'));
    window.text1()->setFocus();
    for (auto _ : run) {
        QTest::keyClick(window.text1(), Qt::Key_Backspace);
        QTest::keyClick(window.text1(), 'a');
    }
    run.SetItemsProcessed(2 * run.iterations());
    run.counters["per_keystroke_us"] = benchmark::Counter(
        2.0 * static_cast<double>(run.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_TypedKey)->ArgName("options")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same keystroke and then the repaint of the whole window, as the user
// would see it on the screen.
void BM_TypedKeyAndRepaint(benchmark::State& run) {
    Window window(run.range(0) != 0);
    window.text1()->setText(fullInput(u'ア'));
    window.text1()->setFocus();
    int flip = 0;
    for (auto _ : run) {
        if (flip != 0) {
            QTest::keyClick(window.text1(), 'a');
        } else {
            QTest::keyClick(window.text1(), Qt::Key_Backspace);
        }
        flip ^= 1;
        window.form->repaint();
    }
    run.SetItemsProcessed(run.iterations());
}
BENCHMARK(BM_TypedKeyAndRepaint)->ArgName("options")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
