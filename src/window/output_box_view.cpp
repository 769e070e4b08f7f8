#include "window/output_box_view.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QTextLine>
#include <algorithm>
#include <cmath>

namespace honomitsu::window {

namespace {

// Characters laid out at a time: some twice what the box shows of the
// markup's ASCII, which is mostly what it shows; doubled while a slice is
// still narrower than the box.
constexpr qsizetype kSlice = 128;

void layOut(QTextLayout& layout, const QString& text, const QFont& font) {
    layout.setText(text);
    layout.setFont(font);
    layout.setCacheEnabled(true);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e7);
    // Where QPainter::drawText puts a single line: below the font's leading.
    line.setPosition(QPointF(0, std::ceil(QFontMetricsF(font).leading())));
    layout.endLayout();
}

} // namespace

void OutputBoxView::layOutSlice(const QString& text, const QFont& font, qreal width) {
    if (valid_) {
        return;
    }
    const qreal wanted = width + QFontMetricsF(font).height();
    for (qsizetype length = kSlice;; length *= 2) {
        qsizetype end = std::min(text.size(), first_ + length);
        if (end < text.size() && text.at(end).isLowSurrogate()) {
            ++end;
        }
        layOut(slice_, text.sliced(first_, end - first_), font);
        sliceIsTail_ = end == text.size();
        if (sliceIsTail_ || slice_.lineAt(0).naturalTextWidth() > wanted) {
            break;
        }
    }
    valid_ = true;
}

bool OutputBoxView::keepFor(const QString& text) {
    const QString& shown = slice_.text();
    const qsizetype end = shown.size();
    // The slice was cut where it was wide enough: the same characters up to
    // there, and no second half of a surrogate pair right after them, cut
    // the new text at the same place.
    const bool same =
        valid_ && first_ == 0 && QStringView(text).startsWith(shown) &&
        (sliceIsTail_ ? text.size() == end : text.size() == end || !text.at(end).isLowSurrogate());
    if (!same) {
        reset();
    }
    return same;
}

void OutputBoxView::follow(const QString& text, qsizetype caret, const QFont& font,
                           const QRect& area) {
    if (caret < first_ || first_ > text.size()) {
        first_ = std::min(caret, text.size());
        valid_ = false;
    }
    const qreal width = area.width();
    if (valid_) {
        const qsizetype inView = caret - first_;
        if (inView <= sliceLength() && slice_.lineAt(0).cursorToX(int(inView)) <= width) {
            return;
        }
    }
    // Whether the caret is past the right edge is told by the text just
    // before it, from the first character in view at most. If it is, scroll
    // until the caret stands at that edge. Then the slice is laid out once.
    QTextLayout before;
    for (qsizetype length = kSlice;; length *= 2) {
        qsizetype start = std::max(first_, caret - length);
        if (start > first_ && text.at(start).isLowSurrogate()) {
            --start;
        }
        layOut(before, text.sliced(start, caret - start), font);
        const QTextLine line = before.lineAt(0);
        const qreal total = line.naturalTextWidth();
        if (total > width) {
            int position = line.xToCursor(total - width, QTextLine::CursorOnCharacter);
            if (line.cursorToX(position) < total - width) {
                position = before.nextCursorPosition(position);
            }
            first_ = start + position;
            valid_ = false;
            break;
        }
        if (start == first_) {
            break;
        }
    }
    layOutSlice(text, font, width);
}

QPointF OutputBoxView::origin(const QRect& area) const {
    const QTextLine line = slice_.lineAt(0);
    const qreal height = line.y() + line.ascent() + line.descent();
    return {qreal(area.x()), area.y() + (area.height() - height) / 2};
}

qsizetype OutputBoxView::positionAt(const QRect& area, qreal x,
                                    QTextLine::CursorPosition how) const {
    return first_ + slice_.lineAt(0).xToCursor(x - origin(area).x(), how);
}

QRect OutputBoxView::characterRect(const QRect& area, qsizetype position) const {
    const qsizetype inView = position - first_;
    if (inView < 0 || inView >= sliceLength()) {
        return {};
    }
    const QTextLine line = slice_.lineAt(0);
    const QPointF at = origin(area);
    // Where the character's glyphs are: in right-to-left text, and where the
    // direction changes, not between the caret positions around it.
    const int from = int(inView);
    QRectF glyphs;
    for (const QGlyphRun& run : slice_.glyphRuns(from, slice_.nextCursorPosition(from) - from)) {
        glyphs |= run.boundingRect();
    }
    const QRectF rect(at.x() + glyphs.left(), at.y() + line.y(), glyphs.width(),
                      line.ascent() + line.descent());
    return rect.toAlignedRect().intersected(area);
}

} // namespace honomitsu::window
