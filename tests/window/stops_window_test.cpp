// グラデーション… and 色の入れ替え in the real window: the dialog driven by
// the keyboard, applied live, undone by Cancel; the swap and the swatches.
#include "form1_fixture.h"
#include "generator/colour_stops.h"
#include "generator/compose_output.h"
#include "generator/generator_host.h"
#include "generator/palettes.h"
#include "generator/stop_colours.h"
#include "window/swatch.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QInputMethodQueryEvent>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>

namespace honomitsu::testing {
namespace {

using namespace Qt::StringLiterals;
using window::ColourValueOf;

/// The window's markup as the generator writes it for the same input and
/// switches: a host with nothing to add.
class PlainHost final : public GeneratorHost {
  public:
    void setOutputEnabled(bool) override {}
    std::u16string backgroundCaption() const override { return u"背景色"; }
    std::u16string linkText() const override { return {}; }
    void outputStep(const std::u16string&) override {}
};

QString MarkupFor(const GeneratorState& window, const ColourStops& stops) {
    GeneratorState state = window;
    SetStops(state, stops);
    PlainHost host;
    Refresh(state, host);
    return QString::fromStdU16String(state.OutputText);
}

/// What `honomitsu --print` writes for a text, without its line end.
QString CommandLineMarkup(const QStringList& options, const QString& text) {
    QProcess program;
    program.start(QStringLiteral(HONOMITSU_PROGRAM), QStringList{u"--print"_s} + options << text);
    EXPECT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    QString markup = QString::fromUtf8(program.readAllStandardOutput());
    EXPECT_TRUE(markup.endsWith(u'\n'));
    markup.chop(1);
    return markup;
}

class StopsWindowTest : public Form1Test {
  protected:
    /// Opens グラデーション… from the keyboard: Alt+K, then G.
    QDialog* openDialog() {
        QApplication::setActiveWindow(form.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QTest::keyClick(form.get(), Qt::Key_K, Qt::AltModifier);
        auto* tools = form->findChild<QMenu*>(u"機能"_s);
        EXPECT_TRUE(QTest::qWaitFor([tools] { return tools->isVisible(); }, 1000));
        QTest::keyClick(tools, Qt::Key_G);
        QDialog* dialog = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                dialog = form->findChild<QDialog*>(u"StopsDialog"_s);
                return dialog != nullptr && dialog->isVisible();
            },
            1000));
        if (dialog != nullptr) {
            QApplication::setActiveWindow(dialog);
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        }
        return dialog;
    }

    /// Keys go where the focus is, as they would from the keyboard.
    static void keys(QDialog* dialog, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QWidget* target = dialog->focusWidget() != nullptr ? dialog->focusWidget() : dialog;
        QTest::keyClick(target, key, modifiers);
        // A button's access key presses it and clicks it a moment later.
        for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
            EXPECT_TRUE(QTest::qWaitFor([button] { return !button->isDown(); }, 1000));
        }
    }
    static void typeInDialog(QDialog* dialog, const QString& text) {
        typeInto(dialog->focusWidget(), text);
    }
    /// A middle stop from the keyboard: 追加 (Alt+A) focuses its colour box,
    /// 位置 (Alt+P) its position box.
    static void addStop(QDialog* dialog, const QString& colour, const QString& position) {
        keys(dialog, Qt::Key_A, Qt::AltModifier);
        typeInDialog(dialog, colour);
        keys(dialog, Qt::Key_P, Qt::AltModifier);
        typeInDialog(dialog, position);
    }
    static QPushButton* okButton(QDialog* dialog) {
        return dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    }
    static bool closed(QDialog* dialog) {
        return QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, 1000);
    }
};

// The colour and position boxes take hex digits and numbers as typed: an
// input method in kana mode would turn "ff" into "っｆ".
TEST_F(StopsWindowTest, TheColourAndPositionBoxesTakeKeysAsTyped) {
    type(u"あいう"_s);
    QDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    keys(dialog, Qt::Key_A, Qt::AltModifier); // 追加: a middle stop, its colour box focused
    const auto composesInFocus = [] {
        QInputMethodQueryEvent query(Qt::ImEnabled);
        QApplication::sendEvent(QGuiApplication::focusObject(), &query);
        return query.value(Qt::ImEnabled).toBool();
    };
    EXPECT_EQ(QGuiApplication::focusObject()->objectName(), u"stopColour"_s);
    EXPECT_FALSE(composesInFocus());
    keys(dialog, Qt::Key_P, Qt::AltModifier); // 位置
    EXPECT_EQ(QGuiApplication::focusObject()->objectName(), u"stopPosition"_s);
    EXPECT_FALSE(composesInFocus());
    keys(dialog, Qt::Key_Escape);
    EXPECT_TRUE(closed(dialog));
}

TEST_F(StopsWindowTest, TheKeyboardAloneSetsAStopAndTheSpace) {
    type(u"グラデーションの文字"_s);
    QDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    addStop(dialog, u"00ff00"_s, u"30"_s);
    keys(dialog, Qt::Key_S, Qt::AltModifier); // 色空間
    keys(dialog, Qt::Key_End);                // the last space, OKLCH
    keys(dialog, Qt::Key_Return);             // OK
    ASSERT_TRUE(closed(dialog));

    ColourStops expected;
    expected.mix.middle = {{{0, 255, 0}, 3000}};
    expected.mix.space = MixSpace::Oklch;
    EXPECT_EQ(StopsOf(state()), expected);
    EXPECT_EQ(output(), CommandLineMarkup({u"--via"_s, u"00FF00@30"_s, u"--mix"_s, u"oklch"_s},
                                          u"グラデーションの文字"_s));
    EXPECT_NE(output(), MarkupFor(state(), ColourStops{}));
}

TEST_F(StopsWindowTest, APaletteGivesTheCommandLinesMarkup) {
    type(u"パレットの色でグラデーション"_s);
    const std::span<const Palette> palettes = Palettes();
    ASSERT_FALSE(palettes.empty());
    QDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    auto* list = dialog->findChild<QComboBox*>(u"palette"_s);
    keys(dialog, Qt::Key_L, Qt::AltModifier);
    ASSERT_TRUE(list->hasFocus());
    for (const Palette& palette : palettes) {
        keys(dialog, Qt::Key_Down); // each palette is applied as it is reached
        EXPECT_EQ(list->currentText().toStdU16String(), palette.japanese);
        EXPECT_EQ(StopsOf(state()), palette.stops) << palette.name;
        EXPECT_EQ(output(), CommandLineMarkup({u"--palette"_s, QString::fromLatin1(palette.name)},
                                              u"パレットの色でグラデーション"_s))
            << palette.name;
        EXPECT_EQ(label(u"Label4"_s)->text().toStdU16String(), HexColourText(palette.stops.start));
        EXPECT_EQ(label(u"Label5"_s)->text().toStdU16String(), HexColourText(palette.stops.end));
    }
    // A change of the user's own leaves the palette behind.
    keys(dialog, Qt::Key_C, Qt::AltModifier);
    keys(dialog, Qt::Key_A, Qt::ControlModifier);
    typeInDialog(dialog, u"000000"_s);
    EXPECT_EQ(list->currentIndex(), 0);
    EXPECT_EQ(StopsOf(state()).start, (Rgb{0, 0, 0}));
    keys(dialog, Qt::Key_Return);
    ASSERT_TRUE(closed(dialog));
}

// At the limit of 255 characters the only keys are a delete and a type
// again, which alternate two lengths whose colours are kept; each palette,
// then a stop changed and a change cancelled while the lengths alternate,
// must still give the markup of the text as it stands.
TEST_F(StopsWindowTest, AtTheLengthLimitThePaletteGivesTheCommandLinesMarkup) {
    const QString letters = (u"グラデーションの文字 ABC"_s).repeated(12).left(250);
    const auto expectMarkup = [this](const QStringList& options, const char* after) {
        EXPECT_EQ(output(), CommandLineMarkup(options, text1()->text()))
            << after << " at " << text1()->text().size() << " characters, "
            << options.join(u' ').toStdString();
    };
    // Keys at the end of the text: to the limit, one refused, then deletes
    // and types again.
    const auto alternateLengths = [&](const QStringList& options) {
        text1()->setText(letters);
        expectMarkup(options, "setting the text");
        for (int i = 0; i < 6; ++i) {
            type(u"色"_s);
            expectMarkup(options, "typing");
        }
        for (const Qt::Key key : {Qt::Key_Backspace, Qt::Key_unknown, Qt::Key_Backspace,
                                  Qt::Key_Backspace, Qt::Key_unknown, Qt::Key_unknown}) {
            if (key == Qt::Key_unknown) {
                type(u"A"_s);
            } else {
                QTest::keyClick(text1(), key);
            }
            expectMarkup(options, key == Qt::Key_unknown ? "typing again" : "a backspace");
        }
    };
    const auto choosePalette = [this](const Palette& palette) {
        QDialog* dialog = openDialog();
        ASSERT_NE(dialog, nullptr);
        auto* list = dialog->findChild<QComboBox*>(u"palette"_s);
        keys(dialog, Qt::Key_L, Qt::AltModifier);
        for (int i = 0;
             i <= list->count() && list->currentText().toStdU16String() != palette.japanese; ++i) {
            keys(dialog, Qt::Key_Down);
        }
        ASSERT_EQ(list->currentText().toStdU16String(), palette.japanese);
        keys(dialog, Qt::Key_Return);
        ASSERT_TRUE(closed(dialog));
    };
    for (const Palette& palette : Palettes()) {
        choosePalette(palette);
        const QStringList options{u"--palette"_s, QString::fromLatin1(palette.name)};
        alternateLengths(options);

        // The start colour changed in the dialog while the text stands at the
        // limit, and then the change cancelled.
        QDialog* dialog = openDialog();
        ASSERT_NE(dialog, nullptr);
        keys(dialog, Qt::Key_C, Qt::AltModifier);
        keys(dialog, Qt::Key_A, Qt::ControlModifier);
        typeInDialog(dialog, u"123456"_s);
        ColourStops changed = palette.stops;
        changed.start = Rgb{0x12, 0x34, 0x56};
        ASSERT_EQ(StopsOf(state()), changed) << palette.name;
        GeneratorState fresh = state();
        fresh.StopColours = StopColourCache{};
        EXPECT_EQ(output(), MarkupFor(fresh, changed)) << palette.name;
        keys(dialog, Qt::Key_Escape);
        ASSERT_TRUE(closed(dialog));
        expectMarkup(options, "a change cancelled");
        QTest::keyClick(text1(), Qt::Key_Backspace);
        expectMarkup(options, "a backspace after the cancel");
        type(u"A"_s);
        expectMarkup(options, "typing after the cancel");
    }
}

TEST_F(StopsWindowTest, TheWindowFollowsAndCancelPutsEverythingBack) {
    type(u"ABCDE"_s);
    const QString before = output();
    const QString startCaption = label(u"Label4"_s)->text();
    const QColor startColour = BackgroundOf(label(u"Label4"_s));
    for (const Qt::Key closing : {Qt::Key_Escape, Qt::Key_unknown}) {
        QDialog* dialog = openDialog();
        ASSERT_NE(dialog, nullptr);
        // The start stop is selected first: a new colour shows at once in
        // the output and in its swatch.
        dialog->findChild<QLineEdit*>(u"stopColour"_s)->setFocus();
        keys(dialog, Qt::Key_A, Qt::ControlModifier);
        typeInDialog(dialog, u"00FF00"_s);
        keys(dialog, Qt::Key_A, Qt::AltModifier);
        keys(dialog, Qt::Key_S, Qt::AltModifier);
        keys(dialog, Qt::Key_Down); // HSL
        EXPECT_NE(output(), before);
        EXPECT_EQ(label(u"Label4"_s)->text(), u"00FF00"_s);
        EXPECT_EQ(BackgroundOf(label(u"Label4"_s)), QColor(0, 255, 0));
        if (closing == Qt::Key_Escape) {
            keys(dialog, Qt::Key_Escape);
        } else {
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
        }
        ASSERT_TRUE(closed(dialog));
        EXPECT_EQ(output(), before);
        EXPECT_EQ(StopsOf(state()), ColourStops{});
        EXPECT_EQ(label(u"Label4"_s)->text(), startCaption);
        EXPECT_EQ(BackgroundOf(label(u"Label4"_s)), startColour);
    }
}

TEST_F(StopsWindowTest, ABadPositionIsNamedAndNeverApplied) {
    type(u"ABCDE"_s);
    QDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    addStop(dialog, u"00FF00"_s, u"60"_s);
    auto* error = dialog->findChild<QLabel*>(u"stopsError"_s);
    // A second stop after the first, spread evenly, then at a position below
    // the first and past 100.
    keys(dialog, Qt::Key_A, Qt::AltModifier);
    keys(dialog, Qt::Key_P, Qt::AltModifier);
    const ColourStops applied = StopsOf(state());
    const QString markup = output();
    ASSERT_EQ(applied.mix.middle.size(), 2U);
    for (const QString& bad : {u"40"_s, u"120"_s}) {
        keys(dialog, Qt::Key_A, Qt::ControlModifier);
        typeInDialog(dialog, bad);
        EXPECT_FALSE(okButton(dialog)->isEnabled()) << bad.toStdString();
        EXPECT_TRUE(error->isVisible());
        EXPECT_TRUE(error->text().contains(u"中間色 2"_s)) << error->text().toStdString();
        EXPECT_TRUE(error->text().contains(bad)) << error->text().toStdString();
        EXPECT_EQ(StopsOf(state()), applied);
        EXPECT_EQ(output(), markup);
        keys(dialog, Qt::Key_Return); // OK is disabled: Return does nothing
        EXPECT_TRUE(dialog->isVisible());
    }
    keys(dialog, Qt::Key_A, Qt::ControlModifier);
    typeInDialog(dialog, u"60"_s); // equal to the one before is allowed
    EXPECT_TRUE(okButton(dialog)->isEnabled());
    EXPECT_FALSE(error->isVisible());
    keys(dialog, Qt::Key_Return);
    ASSERT_TRUE(closed(dialog));
    EXPECT_EQ(StopsOf(state()).mix.middle.at(1).position, 6000);
}

TEST_F(StopsWindowTest, EveryStopIsHeardWithItsColourAndPosition) {
    QDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    addStop(dialog, u"12abef"_s,
            u"12.5"_s); // the colour heard in capitals, as the markup writes it
    auto* list = dialog->findChild<QListWidget*>(u"stopList"_s);
    ASSERT_EQ(list->count(), 3);
    const QString heard[] = {u"開始色、色 FF0000、位置 0 %"_s,
                             u"中間色 1、色 12ABEF、位置 12.5 %"_s,
                             u"終了色、色 0000FF、位置 100 %"_s};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(list->item(row)->data(Qt::AccessibleTextRole).toString(), heard[row]);
    }
    keys(dialog, Qt::Key_Escape);
}

TEST_F(StopsWindowTest, TheHueDirectionIsForSpacesWithAHue) {
    QDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    auto* space = dialog->findChild<QComboBox*>(u"mixSpace"_s);
    auto* hue = dialog->findChild<QComboBox*>(u"hueDirection"_s);
    for (const MixSpace each :
         {MixSpace::Rgb, MixSpace::Hsl, MixSpace::Hsv, MixSpace::Oklab, MixSpace::Oklch}) {
        space->setCurrentIndex(static_cast<int>(each));
        EXPECT_EQ(hue->isEnabled(), HasHue(each)) << MixSpaceName(each);
        EXPECT_EQ(StopsOf(state()).mix.space, each);
    }
    hue->setCurrentIndex(1);
    EXPECT_EQ(StopsOf(state()).mix.hue, HueDirection::Longer);
    keys(dialog, Qt::Key_Escape);
}

TEST_F(StopsWindowTest, AStopsColourButtonOpensTheColourDialogOnIt) {
    QDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    keys(dialog, Qt::Key_A, Qt::AltModifier);
    typeInDialog(dialog, u"102030"_s);
    platform.commonDialog.colourAnswers = {std::nullopt, ColourValueOf(Rgb{0xAB, 0xCD, 0xEF})};
    for (int attempt = 0; attempt < 2; ++attempt) {
        keys(dialog, Qt::Key_O, Qt::AltModifier);
        ASSERT_EQ(platform.commonDialog.colourOpenings.size(),
                  static_cast<std::size_t>(attempt + 1));
        EXPECT_EQ(platform.commonDialog.colourOpenings.back().color,
                  ColourValueOf(Rgb{0x10, 0x20, 0x30}));
        EXPECT_EQ(platform.commonDialog.colourOpenings.back().flags, 1);
    }
    EXPECT_EQ(dialog->findChild<QLineEdit*>(u"stopColour"_s)->text(), u"ABCDEF"_s);
    EXPECT_EQ(StopsOf(state()).mix.middle.at(0).colour, (Rgb{0xAB, 0xCD, 0xEF}));
    keys(dialog, Qt::Key_Return);
    ASSERT_TRUE(closed(dialog));
    // 開始色 still opens on red, whatever the stops are.
    platform.commonDialog.colourAnswers = {std::nullopt};
    action(u"開始色"_s)->trigger();
    EXPECT_EQ(platform.commonDialog.colourOpenings.back().color, ColourValueOf(kStartUpStart));
}

TEST_F(StopsWindowTest, MiddleStopsMoveAndGo) {
    QDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    for (const QString& colour : {u"111111"_s, u"222222"_s}) {
        keys(dialog, Qt::Key_A, Qt::AltModifier);
        typeInDialog(dialog, colour);
    }
    keys(dialog, Qt::Key_P, Qt::AltModifier);
    typeInDialog(dialog, u"70"_s);
    const auto middle = [this] { return StopsOf(state()).mix.middle; };
    ASSERT_EQ(middle(), (std::vector<MiddleStop>{{{0x11, 0x11, 0x11}, std::nullopt},
                                                 {{0x22, 0x22, 0x22}, 7000}}));
    keys(dialog, Qt::Key_U, Qt::AltModifier); // the colour moves up, the positions stay
    EXPECT_EQ(middle(), (std::vector<MiddleStop>{{{0x22, 0x22, 0x22}, std::nullopt},
                                                 {{0x11, 0x11, 0x11}, 7000}}));
    auto* up = dialog->findChild<QPushButton*>(u"moveUp"_s);
    EXPECT_FALSE(up->isEnabled()); // the first middle stop cannot pass the start
    keys(dialog, Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(middle().at(1).colour, (Rgb{0x22, 0x22, 0x22}));
    keys(dialog, Qt::Key_R, Qt::AltModifier);
    EXPECT_EQ(middle(), (std::vector<MiddleStop>{{{0x11, 0x11, 0x11}, std::nullopt}}));
    auto* list = dialog->findChild<QListWidget*>(u"stopList"_s);
    list->setCurrentRow(0);
    EXPECT_FALSE(dialog->findChild<QPushButton*>(u"removeStop"_s)->isEnabled());
    EXPECT_FALSE(dialog->findChild<QLineEdit*>(u"stopPosition"_s)->isEnabled());
    keys(dialog, Qt::Key_Escape);
}

TEST_F(StopsWindowTest, SwappingTwiceGivesTheOriginal) {
    type(u"ABCDEFG"_s);
    QDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    addStop(dialog, u"00FF00"_s, u"25"_s);
    keys(dialog, Qt::Key_Return);
    ASSERT_TRUE(closed(dialog));
    const ColourStops original = StopsOf(state());
    const QString markup = output();

    action(u"色の入れ替え"_s)->trigger();
    ColourStops swapped = original;
    swapped.start = kStartUpEnd;
    swapped.end = kStartUpStart;
    swapped.mix.middle = {{{0, 255, 0}, 7500}};
    EXPECT_EQ(StopsOf(state()), swapped);
    EXPECT_EQ(output(), MarkupFor(state(), swapped));
    // The swatches show the first and the last stop, as a colour choice does.
    EXPECT_EQ(label(u"Label4"_s)->text(), u"0000FF"_s);
    EXPECT_EQ(BackgroundOf(label(u"Label4"_s)), QColor(0, 0, 255));
    EXPECT_EQ(TextColourOf(label(u"Label4"_s)), QColor(255, 255, 0));
    EXPECT_EQ(label(u"Label5"_s)->text(), u"FF0000"_s);
    EXPECT_EQ(BackgroundOf(label(u"Label5"_s)), QColor(255, 0, 0));

    action(u"色の入れ替え"_s)->trigger();
    EXPECT_EQ(StopsOf(state()), original);
    EXPECT_EQ(output(), markup);
    EXPECT_EQ(label(u"Label4"_s)->text(), u"FF0000"_s);
    EXPECT_EQ(BackgroundOf(label(u"Label4"_s)), QColor(255, 0, 0));
}

} // namespace
} // namespace honomitsu::testing
