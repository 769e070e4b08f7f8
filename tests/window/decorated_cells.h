#pragma once
// Shared by the painting tests at scale 1 and 2: each decoration the markup
// carries shows in a preview cell whatever character the cell holds.
#include "form1_fixture.h"

#include <QImage>

namespace honomitsu::testing {

/// One decoration as the user turns it on: a check box, and for the
/// inverse background the second mode button after it.
struct CellDecoration {
    const char* what;
    const char16_t* box;
    bool inverse;
    /// Where in the cell it must show: rows of the cell, top to bottom, as
    /// fractions of its height (a line under the text shows low down).
    double fromRow;
    double toRow;
};

inline const CellDecoration kCellDecorations[] = {
    {"bold", u"Check1_1", false, 0.0, 1.0},
    {"italic", u"Check1_2", false, 0.0, 1.0},
    {"underline", u"Check1_3", false, 2.0 / 3.0, 1.0}, // under the text: the lowest third
    {"strike-through", u"Check1_4", false, 1.0 / 3.0, 2.0 / 3.0}, // through it: the middle
    {"fixed background", u"Check3", false, 0.0, 1.0},
    {"inverse background", u"Check3", true, 0.0, 1.0},
};

class DecoratedCells : public Form1Test {
  protected:
    static QImage image(QLabel* cell) { return cell->grab().toImage(); }

    /// Pixels that differ between two grabs of one cell within rows
    /// [fromRow, toRow) of its height.
    static int differing(const QImage& a, const QImage& b, double fromRow, double toRow) {
        int count = 0;
        const int first = static_cast<int>(fromRow * a.height());
        const int last = static_cast<int>(toRow * a.height());
        for (int y = first; y < last; ++y) {
            for (int x = 0; x < a.width(); ++x) {
                count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
            }
        }
        return count;
    }

    /// For each character alone in the input and each decoration: the cell
    /// painted with the decoration differs from the cell without it in at
    /// least a line's worth of device pixels where the decoration belongs.
    void expectEveryDecorationShows(qreal scale) {
        const QString characters[] = {QStringLiteral("あ"), QStringLiteral("A"),
                                      QStringLiteral("g"),  QStringLiteral("漢"),
                                      QStringLiteral("ﾎ"),  QStringLiteral("😀")};
        for (const QString& character : characters) {
            text1()->setText(character);
            QLabel* shown = cell(1);
            ASSERT_EQ(shown->text(), character);
            // A line one device pixel thick under at least a third of the cell.
            const int line = static_cast<int>(shown->width() * scale / 3);
            for (const CellDecoration& decoration : kCellDecorations) {
                SCOPED_TRACE(std::string(decoration.what) + " under " + character.toStdString());
                const QImage plain = image(shown);
                ASSERT_DOUBLE_EQ(plain.devicePixelRatio(), scale);
                click(check(QString::fromUtf16(decoration.box)));
                if (decoration.inverse) {
                    click(option1(2));
                }
                const QImage decorated = image(shown);
                click(check(QString::fromUtf16(decoration.box)));
                EXPECT_EQ(image(shown), plain) << "turning it off again restores the cell";
                EXPECT_GE(differing(plain, decorated, decoration.fromRow, decoration.toRow), line);
            }
        }
    }
};

} // namespace honomitsu::testing
