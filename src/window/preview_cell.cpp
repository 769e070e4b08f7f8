#include "window/preview_cell.h"

#include "window/swatch.h"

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

PreviewCell::PreviewCell(QWidget* parent) : QLabel(parent), ink_(ButtonTextColour()) {
    // The paint fills the whole cell, so Qt need not paint what lies under it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QColor PreviewCell::background() const {
    return background_.value_or(ButtonFaceColour());
}

void PreviewCell::setColours(const Background& background, const QColor& ink) {
    if (background == background_ && ink == ink_) {
        return;
    }
    background_ = background;
    ink_ = ink;
    update();
}

const PreviewCell::Shape& PreviewCell::shape(const QString& shown, const QFont& plain) {
    const qreal scale = devicePixelRatioF();
    if (shape_.text == shown && shape_.size == size() && shape_.scale == scale &&
        shape_.font == plain) {
        return shape_;
    }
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

    Shape shape{shown, plain, size(), scale, line.glyphRuns(), {}, line.naturalTextWidth()};
    shape.origin = QPointF((width() - shape.advance) / 2, (height() - line.height()) / 2);
    shape.baseline = shape.origin.y() + line.ascent();

    const qreal pixel = 1.0 / scale; // one device pixel in logical units
    const auto toDevicePixels = [pixel](qreal length) {
        return std::max(pixel, std::round(length / pixel) * pixel);
    };
    // About the stem a bold face adds: a sixteenth of the size.
    shape.boldOffset = toDevicePixels(QFontInfo(plain).pixelSize() / 16.0);
    const QFontMetricsF metrics(plain, this);
    shape.thickness = toDevicePixels(metrics.lineWidth());
    const qreal bottom = height() - shape.thickness;
    shape.underlineY = std::min(shape.baseline + std::max(metrics.underlinePos(), pixel), bottom);
    shape.strikeOutY = std::clamp(shape.baseline - metrics.strikeOutPos(), 0.0, bottom);
    shape_ = std::move(shape);
    return shape_;
}

void PreviewCell::paintEvent(QPaintEvent* /*event*/) {
    // A change of the desktop's colours repaints every widget that has no
    // palette of its own, and so a cell that shows the button face.
    const QColor background = this->background();
    QPainter painter(this);
    painter.fillRect(rect(), background);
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
    const Shape& laid = shape(shown, plain);

    // A disabled cell shows its character greyed: halfway to the background.
    const QColor ink = isEnabled() ? ink_
                                   : QColor((ink_.red() + background.red()) / 2,
                                            (ink_.green() + background.green()) / 2,
                                            (ink_.blue() + background.blue()) / 2);
    painter.setPen(ink);
    const auto drawGlyphs = [&](QPointF at) {
        for (const QGlyphRun& run : laid.glyphs) {
            painter.drawGlyphRun(at, run);
        }
    };
    painter.save();
    if (decorated.italic()) {
        // Slant about the baseline, so the glyph keeps its place on the line.
        painter.translate(0, laid.baseline);
        painter.shear(-kItalicSlant, 0);
        painter.translate(0, -laid.baseline);
    }
    drawGlyphs(laid.origin);
    if (decorated.bold()) {
        drawGlyphs(laid.origin + QPointF(laid.boldOffset, 0));
    }
    painter.restore();

    if (decorated.underline()) {
        painter.fillRect(QRectF(laid.origin.x(), laid.underlineY, laid.advance, laid.thickness),
                         ink);
    }
    if (decorated.strikeOut()) {
        painter.fillRect(QRectF(laid.origin.x(), laid.strikeOutY, laid.advance, laid.thickness),
                         ink);
    }
}

} // namespace honomitsu::window
