// The window's style hands out the menu bar's extension icons unread, and
// they are the base style's own once drawn; Fusion's group-box frame, put in
// the pixmap cache beforehand, is found there and draws the same.
#include "window/image_plugins.h"

#include <QGroupBox>
#include <QImage>
#include <QPixmapCache>
#include <QStyleFactory>
#include <gtest/gtest.h>
#include <memory>

namespace honomitsu::testing {
namespace {

TEST(DeferredExtensionIcon, DrawsTheBaseStylesIcon) {
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("fusion")));
    window::DeferredExtensionIconStyle ours(QStyleFactory::create(QStringLiteral("fusion")));
    for (const auto which :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        SCOPED_TRACE(which);
        const QIcon deferred = static_cast<const QStyle&>(ours).standardIcon(which);
        EXPECT_FALSE(deferred.isNull());
        EXPECT_EQ(deferred.pixmap(16).toImage(), fusion->standardIcon(which).pixmap(16).toImage());
    }
}

// Fusion's group-box frame drawn with Fusion's own reading of its picture
// and with the picture put in the cache beforehand, at scale 1 and 2.
QImage groupBoxAt(qreal scale) {
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("fusion")));
    QGroupBox box(QStringLiteral("出力"));
    box.setStyle(fusion.get());
    box.resize(160, 90);
    QImage image(box.size() * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    box.render(&image);
    return image;
}

TEST(FusionGroupBoxFrame, FusionDrawsThePrimedPictureAndTheSameFrame) {
    const QString path = QString::fromUtf16(window::kFusionGroupBoxFrame);
    for (const qreal scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        QPixmapCache::clear();
        const QImage pictureAsFusionReadsIt = QPixmap(path).toImage();
        const QImage readByFusion = groupBoxAt(scale);
        QPixmapCache::clear();
        const QPixmap primed = window::PrimeFusionGroupBoxFrame();
        ASSERT_FALSE(primed.isNull());
        // Found in the cache, not read again: Qt's key is the one built.
        EXPECT_EQ(QPixmap(path).cacheKey(), primed.cacheKey());
        EXPECT_EQ(primed.toImage(), pictureAsFusionReadsIt);
        EXPECT_EQ(groupBoxAt(scale), readByFusion);
    }
}

} // namespace
} // namespace honomitsu::testing
