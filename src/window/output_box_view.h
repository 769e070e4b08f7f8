#pragma once

#include <QFont>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QTextLayout>

namespace honomitsu::window {

/// The part of one long line that a box shows: a slice of the text laid out
/// from the first character in view, scrolled as a line edit scrolls to keep
/// its caret in view. Nothing beyond the slice is laid out or measured, so
/// a line of 15,000 characters costs what its visible part costs.
class OutputBoxView {
  public:
    /// The text, font or width changed: lay out again when next asked.
    void invalidate() { valid_ = false; }
    /// A new text: the view starts at its beginning again.
    void reset() {
        first_ = 0;
        valid_ = false;
    }
    /// A new text shown from its beginning. True when the view already
    /// showed the old one from there and the new one begins with the same
    /// characters as far as the slice reaches (and ends where it ended, if
    /// the slice took the whole text): the slice would be laid out the same,
    /// so it is kept and nothing in view changes. Otherwise as reset().
    bool keepFor(const QString& text);
    /// Scrolls, if need be, so that caret is in view in area, and lays out.
    void follow(const QString& text, qsizetype caret, const QFont& font, const QRect& area);

    /// The first character in view, and the slice of the text from it.
    [[nodiscard]] qsizetype first() const { return first_; }
    [[nodiscard]] const QTextLayout& slice() const { return slice_; }
    [[nodiscard]] qsizetype sliceLength() const { return slice_.text().size(); }
    /// Where the slice is drawn in area: as QPainter::drawText puts a single
    /// line, at the left and centred from top to bottom.
    [[nodiscard]] QPointF origin(const QRect& area) const;
    /// The position nearest to x (the box's coordinates) within the slice.
    [[nodiscard]] qsizetype positionAt(const QRect& area, qreal x,
                                       QTextLine::CursorPosition how) const;
    /// The character at position, where it is drawn in area; empty when out
    /// of the slice.
    [[nodiscard]] QRect characterRect(const QRect& area, qsizetype position) const;

  private:
    void layOutSlice(const QString& text, const QFont& font, qreal width);

    qsizetype first_ = 0;
    QTextLayout slice_;
    bool valid_ = false;
    bool sliceIsTail_ = false; // the slice runs to the end of the text
};

} // namespace honomitsu::window
