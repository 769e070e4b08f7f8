#include "window/image_plugins.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>
#include <QStyleOption>
#include <QWidget>
#include <cstring>

using namespace Qt::StringLiterals;

namespace honomitsu::window {

QPixmap ReadPng(const QString& path) {
    QImageReader reader(path, "png");
    // Naming the format is not enough: with detection on, the reader may still try others. Off, a
    // file that is not a PNG simply fails to read.
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

namespace {

// Each byte of value in memory order as two hexadecimal digits, the low
// one first: how QPixmap writes the numbers of its file cache's keys.
template <typename T> QString nibbleHex(T value) {
    static constexpr char digits[] = "0123456789abcdef";
    unsigned char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    QString text;
    text.reserve(2 * sizeof value);
    for (const unsigned char byte : bytes) {
        text.append(QLatin1Char(digits[byte & 0xFU]));
        text.append(QLatin1Char(digits[byte >> 4U]));
    }
    return text;
}

} // namespace

QPixmap PrimeFusionGroupBoxFrame() {
    const QString path = QString::fromUtf16(kFusionGroupBoxFrame);
    const QFileInfo info(path);
    const QPixmap frame = ReadPng(path);
    if (frame.isNull()) {
        return frame;
    }
    // The pixel type of a pixmap made from a file: a plain pixmap, 0 (a
    // bitmap would be 1).
    constexpr unsigned int pixmapType = 0;
    QPixmapCache::insert(
        u"qt_pixmap"_s + info.absoluteFilePath() +
            nibbleHex(static_cast<unsigned int>(info.lastModified().toSecsSinceEpoch())) +
            nibbleHex(static_cast<quint64>(info.size())) + nibbleHex(pixmapType),
        frame);
    return frame;
}

namespace {

// An icon that asks the style for its images the first time it is drawn or
// measured. The style outlives it: it is the application's.
class DeferredStandardIcon final : public QIconEngine {
  public:
    DeferredStandardIcon(const QStyle* style, QStyle::StandardPixmap which, bool rightToLeft)
        : style_(style), which_(which), rightToLeft_(rightToLeft) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    // Not null before the first look: a null icon would hide the button's
    // arrow without asking.
    bool isNull() override { return false; }
    QIconEngine* clone() const override {
        auto* copy = new DeferredStandardIcon(style_, which_, rightToLeft_);
        copy->icon_ = icon_;
        return copy;
    }
    QString key() const override { return QStringLiteral("honomitsu-deferred"); }

  private:
    // made_ records that the style was asked, so a style that answers with a null icon is not
    // asked again at each paint.
    const QIcon& icon() {
        if (!made_) {
            QStyleOption option;
            option.direction = rightToLeft_ ? Qt::RightToLeft : Qt::LeftToRight;
            icon_ = style_->standardIcon(which_, &option);
            made_ = true;
        }
        return icon_;
    }

    const QStyle* style_;
    QStyle::StandardPixmap which_;
    bool rightToLeft_;
    bool made_ = false;
    QIcon icon_;
};

} // namespace

DeferredExtensionIconStyle::DeferredExtensionIconStyle(QStyle* base) : QProxyStyle(base) {}

QIcon DeferredExtensionIconStyle::standardIcon(StandardPixmap standardIcon,
                                               const QStyleOption* option,
                                               const QWidget* widget) const {
    if (standardIcon != SP_ToolBarHorizontalExtensionButton &&
        standardIcon != SP_ToolBarVerticalExtensionButton) {
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    }
    // Settled now, because option and widget may be gone by the first paint. The option's
    // direction wins over the widget's, and the widget's over the application's.
    const Qt::LayoutDirection direction =
        option != nullptr
            ? option->direction
            : (widget != nullptr ? widget->layoutDirection() : QApplication::layoutDirection());
    // The engine gets the base style, not this one: asked for the same icon, this style would
    // return another deferred icon, and drawing would never reach a real one. The QIcon owns the
    // engine.
    return QIcon(new DeferredStandardIcon(baseStyle(), standardIcon, direction == Qt::RightToLeft));
}

} // namespace honomitsu::window
