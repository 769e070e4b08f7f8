#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QLabel>
#include <QList>

namespace honomitsu::window {

/// One cell of the preview strip: a label that paints its character itself,
/// so that each decoration of its font shows inside the cell for any
/// character. The cell is as tall as the font, and a font's own underline
/// lies below it (kana, Latin) or inside it (an emoji from a taller fallback
/// font) by chance of metrics; a fallback font may also have no bold or
/// italic face. Here the underline and strike-through are lines kept inside
/// the cell, bold is the glyph drawn twice a pixel apart and italic a slant,
/// the same for every glyph. The font keeps its attributes as set.
class PreviewCell final : public QLabel {
  public:
    explicit PreviewCell(QWidget* parent) : QLabel(parent) {}

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    /// The character laid out in the cell, and where its lines go. Kept
    /// while the text, the font, the cell's size and its scale stay: most
    /// keys only recolour the cells, and laying the character out again
    /// was a third of each cell's paint.
    struct Shape {
        QString text;
        QFont font; // without its decorations, which the paint draws itself
        QSize size;
        qreal scale = 0;
        QList<QGlyphRun> glyphs;
        QPointF origin;
        qreal advance = 0;
        qreal baseline = 0;
        qreal boldOffset = 0;
        qreal thickness = 0;
        qreal underlineY = 0;
        qreal strikeOutY = 0;
    };
    const Shape& shape(const QString& shown, const QFont& plain);

    Shape shape_;
};

} // namespace honomitsu::window
