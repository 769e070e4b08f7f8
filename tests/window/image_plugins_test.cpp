// The window's style draws group-box frames as Fusion does, without Fusion's
// own image read (which loads every image-format plugin).
#include "window/image_plugins.h"

#include <QGroupBox>
#include <QImage>
#include <QStyleFactory>
#include <gtest/gtest.h>
#include <memory>

namespace honomitsu::testing {
namespace {

QImage drawn(QStyle* style, const QString& title, bool checkable) {
    QGroupBox box(title);
    box.setStyle(style);
    box.setCheckable(checkable);
    box.resize(200, 80);
    return box.grab().toImage();
}

TEST(GroupBoxFrame, IsFusionsOwnForEveryKindOfBox) {
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("fusion")));
    window::DeferredExtensionIconStyle ours(QStyleFactory::create(QStringLiteral("fusion")));
    struct Case {
        const char* title;
        bool checkable;
    };
    for (const Case& c : {Case{"背景色設定", false}, Case{"", false}, Case{"", true}}) {
        const QString title = QString::fromUtf8(c.title);
        SCOPED_TRACE(c.title);
        SCOPED_TRACE(c.checkable);
        const QImage expected = drawn(fusion.get(), title, c.checkable);
        EXPECT_EQ(drawn(&ours, title, c.checkable), expected);
    }
}

} // namespace
} // namespace honomitsu::testing
