// What the output box and the swatches put on the screen.
#include "decorated_cells.h"
#include "fakes/paint_counter.h"
#include "form1_fixture.h"
#include "window/preview_cell.h"

#include <QImage>
#include <QScopeGuard>
#include <QScreen>
#include <cstdlib>
#include <functional>

namespace honomitsu::testing {
namespace {

using namespace Qt::StringLiterals;

// Grabs widgets as images and judges them by their pixels. One helper counts pixels with a grey
// value under 96, the other trims 4 pixels off each side before grabbing, so text can be measured
// without the frame. The tests type into the window, then compare the output box with a plain
// QLineEdit, with its own earlier grabs or with the screen, and sample single swatch pixels.
int darkPixels(const QImage& image) {
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            dark += qGray(image.pixel(x, y)) < 96 ? 1 : 0;
        }
    }
    return dark;
}

QImage inside(QWidget* widget) {
    // Leave out the frame, so that only the painted text counts.
    return widget->grab(widget->rect().adjusted(4, 4, -4, -4)).toImage();
}

using Painting = Form1Test;

TEST_F(Painting, TheOutputBoxShowsTheStartOfTheMarkup) {
    // An empty box must give exactly 0, or the counts below would include something other than
    // text.
    EXPECT_EQ(darkPixels(inside(text2())), 0);
    type(u"ABC"_s);
    const QImage start = inside(text2());
    EXPECT_GT(darkPixels(start), 50);
    // The same markup laid out by Qt itself, for comparison.
    QLineEdit reference(text2()->parentWidget());
    reference.setGeometry(text2()->geometry());
    reference.setFont(text2()->font());
    reference.setText(text2()->text());
    // setText leaves the cursor at the end, which would scroll a long text; 0 brings the start
    // into view, as in the box.
    reference.setCursorPosition(0);
    reference.show();
    // The two may differ by a fifth of the box's own count: with 500 dark pixels, by up to 100.
    EXPECT_NEAR(darkPixels(start), darkPixels(inside(&reference)), darkPixels(start) / 5);
}

TEST_F(Painting, TheOutputBoxFollowsItsCaretToTheEnd) {
    type(QString(40, u'a'));
    const QImage start = inside(text2());
    text2()->setFocus();
    QTest::keyClick(text2(), Qt::Key_End);
    const QImage end = inside(text2());
    EXPECT_NE(start, end);
    EXPECT_GT(darkPixels(end), 50);
    QTest::keyClick(text2(), Qt::Key_Home);
    // The first grab was made before the box had focus and this one with it, so nothing inside the
    // frame may depend on focus.
    EXPECT_EQ(inside(text2()), start);
}

// The box repaints only the part that changes; what the screen shows after
// each change must still be what a whole fresh paint of the box gives.
TEST_F(Painting, TheOutputBoxOnTheScreenIsAlwaysAWholeFreshPaint) {
    const auto expectScreenIsFresh = [this](const char* after) {
        // Pending updates have to be painted before the screen is read, or the grab would show the
        // state before the change.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        const QImage screen = form->screen()->grabWindow(form->winId()).toImage();
        const QImage shown =
            screen.copy(QRect(text2()->mapTo(form.get(), QPoint(0, 0)), text2()->size()));
        // QImage counts images of different formats as unequal, so the fresh paint is first
        // converted to the format of the screen grab.
        EXPECT_EQ(shown, text2()->grab().toImage().convertToFormat(shown.format())) << after;
    };
    type(u"ABC"_s);
    expectScreenIsFresh("typing");
    type(QString(200, u'あ'));
    expectScreenIsFresh("typing past the box's end");
    QTest::keyClick(text1(), Qt::Key_Backspace);
    expectScreenIsFresh("a backspace");
    text2()->setFocus();
    expectScreenIsFresh("focus");
    QTest::keyClick(text2(), Qt::Key_Home);
    expectScreenIsFresh("Home");
    QTest::keyClick(text2(), Qt::Key_Right, Qt::ShiftModifier);
    expectScreenIsFresh("Shift+Right");
    QTest::keyClick(text2(), Qt::Key_End, Qt::ShiftModifier);
    expectScreenIsFresh("Shift+End");
    text1()->setFocus();
    expectScreenIsFresh("focus leaving");
    check(u"Check1_1"_s)->setChecked(true);
    expectScreenIsFresh("bold");
}

// Given a new markup, the box repaints nothing when what it shows stays
// (the start of a long markup, as most keys leave it with every option on).
// The picture left on the screen must then be what a fresh box with the new
// markup paints; where something in view changed, the box repaints.
TEST_F(Painting, TheOutputBoxRepaintsOnlyWhenWhatItShowsChanges) {
    type(u"A"_s); // the box is greyed while the input is empty
    const QString head =
        u"<a href=\"https://example.com/top.html\"><font size=\"5\"><s><u><i><b>"_s;
    const QString long1 = head + QString(400, u'x');
    const QString long2 = head + QString(300, u'x') + QString(100, u'y');
    struct Case {
        const char* what;
        QString before;
        QString after;
        bool scrolled; // the user left the box showing its end
        bool repaints;
    };
    const Case cases[] = {
        {"the start stays, the far end changes", long1, long2, false, false},
        {"shorter, still past the box", long1, long1.first(300), false, false},
        {"a change in view", long1, u"<i>"_s + long1, false, true},
        {"a short text grows", u"<b>x</b>"_s, u"<b>x</b><b>y</b>"_s, false, true},
        {"a long text shrinks into the box", long1, head, false, true},
        {"the box was left showing its end", long1, long2, true, true},
    };
    const auto settle = [] {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        text2()->showText(c.before);
        if (c.scrolled) {
            text2()->setFocus();
            QTest::keyClick(text2(), Qt::Key_End);
            text1()->setFocus();
        }
        settle();
        PaintCounter counter;
        text2()->installEventFilter(&counter);
        text2()->showText(c.after);
        settle();
        text2()->removeEventFilter(&counter);
        EXPECT_EQ(counter.paints > 0, c.repaints);

        const QImage screen = form->screen()->grabWindow(form->winId()).toImage();
        const QImage shown =
            screen.copy(QRect(text2()->mapTo(form.get(), QPoint(0, 0)), text2()->size()));
        window::OutputBox fresh(text2()->parentWidget());
        fresh.setGeometry(text2()->geometry());
        fresh.setFont(text2()->font());
        fresh.showText(c.after);
        EXPECT_EQ(shown, fresh.grab().toImage().convertToFormat(shown.format()));
        EXPECT_EQ(text2()->cursorPosition(), 0);
    }
}

TEST_F(Painting, SwatchBordersAreButtonTextWhateverTheTextColour) {
    for (const QString& name : {u"Label4"_s, u"Label5"_s}) {
        QLabel* swatch = label(name);
        const QImage image = swatch->grab().toImage();
        const QColor border = QApplication::palette().color(QPalette::ButtonText);
        // Between them the four points touch all four sides of the border.
        for (const QPoint corner : {QPoint(0, 0), QPoint(image.width() - 1, image.height() - 1),
                                    QPoint(image.width() / 2, 0), QPoint(0, image.height() / 2)}) {
            EXPECT_EQ(image.pixelColor(corner), border) << name.toStdString();
        }
        // The pixel at 3, 3 must already be background, so the border may be at most 3 pixels wide
        // there.
        EXPECT_EQ(image.pixelColor(3, 3), BackgroundOf(swatch)) << name.toStdString();
    }
}

// A cell keeps its character laid out between paints; whatever changed
// since, it paints what a cell made afresh with its text, font, colours and
// size paints.
TEST_F(Painting, ACellPaintsAsAFreshCellAfterEachChange) {
    window::PreviewCell* shown = cell(1);
    const auto freshImage = [shown] {
        window::PreviewCell fresh(nullptr);
        fresh.setAlignment(shown->alignment());
        fresh.setFont(shown->font());
        fresh.setColours(shown->background(), shown->ink());
        fresh.setText(shown->text());
        fresh.resize(shown->size());
        return fresh.grab().toImage();
    };
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"a character", [this] { text1()->setText(u"あい"_s); }},
        {"another character", [this] { text1()->setText(u"Aい"_s); }},
        {"a character from a fallback font", [this] { text1()->setText(u"😀い"_s); }},
        {"bold", [this] { click(check(u"Check1_1"_s)); }},
        {"the size",
         [this] {
             QFont larger = cell(1)->font();
             larger.setPointSizeF(larger.pointSizeF() * 2);
             cell(1)->setFont(larger);
         }},
        {"a wider cell", [shown] { shown->resize(shown->width() + 9, shown->height()); }},
        {"back to the first character", [this] { text1()->setText(u"あい"_s); }},
    };
    for (const Step& step : steps) {
        (void)shown->grab(); // paints, and so lays out, before the change
        step.change();
        EXPECT_EQ(shown->grab().toImage(), freshImage()) << "after " << step.what;
    }
}

// A cell fills itself with its own background from edge to edge and draws
// its character in its own ink; a disabled cell greys the ink halfway to
// the background.
TEST_F(Painting, ACellShowsItsOwnBackgroundAndInk) {
    type(u"漢字"_s);
    window::PreviewCell* shown = cell(1);
    const auto mixed = [](const QColor& a, const QColor& b) {
        return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2,
                      (a.blue() + b.blue()) / 2);
    };
    struct Step {
        const char* what;
        std::function<void()> change;
        bool buttonFace; // the background the cell is expected to show
    };
    const Step steps[] = {
        {"no background", [] {}, true},
        {"a fixed background", [this] { click(check(u"Check3"_s)); }, false},
        {"the inverse background", [this] { click(option1(2)); }, false},
        {"disabled", [shown] { shown->setEnabled(false); }, false},
        {"the background off, disabled", [this] { click(check(u"Check3"_s)); }, true},
    };
    for (const Step& step : steps) {
        step.change();
        SCOPED_TRACE(step.what);
        ASSERT_EQ(shown->background() == ButtonFace(), step.buttonFace);
        const QColor ink =
            shown->isEnabled() ? shown->ink() : mixed(shown->ink(), shown->background());
        ASSERT_NE(ink, shown->background());
        const QImage image = shown->grab().toImage();
        for (const QPoint corner :
             {QPoint(0, 0), QPoint(image.width() - 1, 0), QPoint(0, image.height() - 1),
              QPoint(image.width() - 1, image.height() - 1)}) {
            EXPECT_EQ(image.pixelColor(corner), shown->background());
        }
        // Glyphs are smoothed: count the pixels nearer the ink than a
        // quarter of the way to the background.
        const auto distance = [](const QColor& a, const QColor& b) {
            return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                   std::abs(a.blue() - b.blue());
        };
        const auto pixelsNear = [&image, &distance](const QColor& colour, int near) {
            int count = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    count += distance(image.pixelColor(x, y), colour) <= near ? 1 : 0;
                }
            }
            return count;
        };
        EXPECT_GE(pixelsNear(ink, distance(ink, shown->background()) / 4), image.height())
            << "a stroke's worth of pixels in the ink";
        if (!shown->isEnabled()) {
            EXPECT_EQ(pixelsNear(shown->ink(), distance(shown->ink(), ink) / 4), 0)
                << "none in the ink of the enabled cell";
        }
    }
}

// Cells repaint themselves when a key, a switch or the background's
// switching off recolours them: what the screen shows of each is what a
// whole fresh paint of it gives.
TEST_F(Painting, TheCellsOnTheScreenAreAlwaysAWholeFreshPaint) {
    const auto expectScreenIsFresh = [this](const char* after) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        const QImage screen = form->screen()->grabWindow(form->winId()).toImage();
        for (int k = 1; k <= 30; ++k) {
            window::PreviewCell* each = cell(k);
            const QImage shown =
                screen.copy(QRect(each->mapTo(form.get(), QPoint(0, 0)), each->size()));
            EXPECT_EQ(shown, each->grab().toImage().convertToFormat(shown.format()))
                << "cell " << k << " after " << after;
        }
    };
    type(u"ABC"_s);
    expectScreenIsFresh("typing");
    type(QString(30, u'あ'));
    expectScreenIsFresh("typing past the strip's end");
    QTest::keyClick(text1(), Qt::Key_Backspace);
    expectScreenIsFresh("a backspace");
    click(check(u"Check3"_s));
    expectScreenIsFresh("the background on");
    click(option1(2));
    expectScreenIsFresh("the inverse background");
    click(check(u"Check3"_s));
    expectScreenIsFresh("the background off");
    text1()->setText(u"A"_s);
    expectScreenIsFresh("a shorter text");
}

// A cell that shows the button face shows the desktop's, also after the
// desktop's colours change (a switch to a dark theme); a cell's own
// background stays as it is.
TEST_F(Painting, CellsWithoutABackgroundFollowTheDesktopsButtonFace) {
    type(u"AB"_s);
    click(check(u"Check3"_s)); // black behind A and B, the button face beyond
    const QColor black(0, 0, 0);
    const QPalette before = QApplication::palette();
    const auto restore = qScopeGuard([&before] { QApplication::setPalette(before); });
    const auto desktopButtonFace = [&before](const QColor& face) {
        QPalette palette = before;
        palette.setColor(QPalette::Button, face);
        QApplication::setPalette(palette);
    };
    struct Step {
        const char* what;
        std::function<void()> change;
        int blackCells; // cells 1.. that show their own black; the rest the button face
    };
    const Step steps[] = {
        {"a dark desktop", [&] { desktopButtonFace(QColor(40, 44, 52)); }, 2},
        {"the background off", [this] { click(check(u"Check3"_s)); }, 0},
        {"a light desktop", [&] { desktopButtonFace(QColor(250, 240, 200)); }, 0},
        {"the background on", [this] { click(check(u"Check3"_s)); }, 2},
        {"typing", [this] { type(u"C"_s); }, 3},
        {"the desktop as it was", [&] { QApplication::setPalette(before); }, 3},
    };
    for (const Step& step : steps) {
        step.change();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        const QImage screen = form->screen()->grabWindow(form->winId()).toImage();
        for (int k = 1; k <= 30; ++k) {
            const QColor expected = k <= step.blackCells ? black : ButtonFace();
            EXPECT_EQ(cell(k)->background(), expected) << "cell " << k << " after " << step.what;
            EXPECT_EQ(screen.pixelColor(cell(k)->mapTo(form.get(), QPoint(0, 0))), expected)
                << "cell " << k << " on the screen after " << step.what;
        }
    }
}

TEST_F(DecoratedCells, EveryDecorationShowsUnderEveryKindOfCharacter) {
    expectEveryDecorationShows(1.0);
}

} // namespace
} // namespace honomitsu::testing
