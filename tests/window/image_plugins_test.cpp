// The window's style hands out the menu bar's extension icons unread, and
// they are the base style's own once drawn.
#include "window/image_plugins.h"

#include <QImage>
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

} // namespace
} // namespace honomitsu::testing
