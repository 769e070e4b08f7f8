#include "window/preview_cell.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace honomitsu::window {

namespace {

// The slant of the italic, as the usual synthetic oblique of about 12 degrees.
constexpr qreal kItalicSlant = 0.2;

} // namespace

void PreviewCell::paintEvent(QPaintEvent* /*event*/) {
    // The background is the widget's own fill (autoFillBackground).
    const QString shown = text();
    if (shown.isEmpty()) {
        return;
    }
    const QFont decorated = font();
    QFont plain = decorated;
    plain.setBold(false);
    plain.setItalic(false);
    plain.setUnderline(false);
    plain.setStrikeOut(false);

    // Laid out as the label lays out its caption: one line, centred, its
    // height that of the fonts the character actually comes from.
    QTextLayout layout(shown, plain, this);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(width());
    layout.endLayout();
    const qreal advance = line.naturalTextWidth();
    const QPointF origin((width() - advance) / 2, (height() - line.height()) / 2);
    const qreal baseline = origin.y() + line.ascent();

    const qreal pixel = 1.0 / devicePixelRatioF(); // one device pixel in logical units
    const auto toDevicePixels = [pixel](qreal length) {
        return std::max(pixel, std::round(length / pixel) * pixel);
    };
    QPainter painter(this);
    const QColor ink = palette().color(foregroundRole());
    painter.setPen(ink);
    painter.save();
    if (decorated.italic()) {
        // Slant about the baseline, so the glyph keeps its place on the line.
        painter.translate(0, baseline);
        painter.shear(-kItalicSlant, 0);
        painter.translate(0, -baseline);
    }
    line.draw(&painter, origin);
    if (decorated.bold()) {
        // About the stem a bold face adds: a sixteenth of the size.
        line.draw(&painter,
                  origin + QPointF(toDevicePixels(QFontInfo(plain).pixelSize() / 16.0), 0));
    }
    painter.restore();

    const QFontMetricsF metrics(plain, this);
    const qreal thickness = toDevicePixels(metrics.lineWidth());
    const qreal bottom = height() - thickness;
    if (decorated.underline()) {
        const qreal y = std::min(baseline + std::max(metrics.underlinePos(), pixel), bottom);
        painter.fillRect(QRectF(origin.x(), y, advance, thickness), ink);
    }
    if (decorated.strikeOut()) {
        const qreal y = std::clamp(baseline - metrics.strikeOutPos(), 0.0, bottom);
        painter.fillRect(QRectF(origin.x(), y, advance, thickness), ink);
    }
}

} // namespace honomitsu::window
