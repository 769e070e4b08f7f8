// Form1 on a screen with twice the pixel density (QT_SCALE_FACTOR=2, set by
// this program's main before Qt starts): the layout keeps its size in twips,
// every device pixel is drawn, and the window icon has real pixels at the
// doubled sizes instead of a 32 x 32 image blown up.
#include "window/decorated_cells.h"
#include "window/form1_fixture.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

namespace honomitsu::testing {
namespace {

constexpr qreal kScale = 2.0;

using HiDpiTest = Form1Test;

TEST_F(HiDpiTest, LayoutKeepsItsTwipsAndIsDrawnAtTwiceThePixels) {
    ASSERT_DOUBLE_EQ(form->devicePixelRatio(), kScale);
    // 6300 x 3645 twips at 15 twips a pixel, whatever the density.
    const QWidget* client = find(QStringLiteral("client"));
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->width(), 420);
    EXPECT_EQ(client->height(), 243);
    // Text1 at 135, 120, 6030 x 375 twips.
    const QRect text1Place = text1()->geometry();
    EXPECT_EQ(text1Place.x(), 9);
    EXPECT_EQ(text1Place.y(), 8);
    EXPECT_EQ(text1Place.width(), 402);
    EXPECT_EQ(text1Place.height(), 25);

    const QPixmap shot = form->grab();
    EXPECT_DOUBLE_EQ(shot.devicePixelRatio(), kScale);
    EXPECT_EQ(shot.width(), form->width() * 2);
    EXPECT_EQ(shot.height(), form->height() * 2);
}

TEST_F(HiDpiTest, WindowIconHasItsOwnPixelsAtEverySize) {
    const QIcon icon = form->windowIcon();
    ASSERT_FALSE(icon.isNull());
    for (const int logical : {16, 24, 32, 48, 64}) {
        SCOPED_TRACE(logical);
        // QIcon never enlarges an image: a pixmap as large as asked for
        // means the icon carries one of at least that size.
        const QPixmap pixmap = icon.pixmap(QSize(logical, logical), kScale);
        EXPECT_EQ(pixmap.width(), logical * 2);
        EXPECT_EQ(pixmap.height(), logical * 2);
    }
}

TEST_F(DecoratedCells, EveryDecorationShowsAtTwiceThePixels) {
    ASSERT_DOUBLE_EQ(form->devicePixelRatio(), kScale);
    expectEveryDecorationShows(kScale);
}

} // namespace
} // namespace honomitsu::testing

int main(int argc, char** argv) {
    qputenv("QT_SCALE_FACTOR", "2");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
