#pragma once

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QLabel>
#include <QList>
#include <optional>

namespace honomitsu::window {

/// One cell of the preview strip: a label that paints its character itself,
/// so that each decoration of its font shows inside the cell for any
/// character. The cell is as tall as the font, and a font's own underline
/// lies below it (kana, Latin) or inside it (an emoji from a taller fallback
/// font) by chance of metrics; a fallback font may also have no bold or
/// italic face. Here the underline and strike-through are lines kept inside
/// the cell, bold is the glyph drawn twice a pixel apart and italic a slant,
/// the same for every glyph. The font keeps its attributes as set.
///
/// Its two colours are its own, not its palette's: most keys recolour many
/// cells, and a new palette per cell cost more than everything else the
/// cell does. A new cell shows the button face and the button text colour.
/// The button face is the desktop's, not a copy of it: a cell that shows it
/// follows it when the desktop's colours change.
class PreviewCell final : public QLabel {
  public:
    /// A colour of the cell's own, or none for the desktop's button face.
    using Background = std::optional<QColor>;

    explicit PreviewCell(QWidget* parent);

    /// The colour behind the character and the character's own; the cell
    /// repaints only when one differs from what it shows.
    void setColours(const Background& background, const QColor& ink);
    void setBackground(const Background& background) { setColours(background, ink_); }
    void setInk(const QColor& ink) { setColours(background_, ink); }

    /// The colour the cell shows behind its character now.
    [[nodiscard]] QColor background() const;
    /// The background as set: empty while the cell shows the button face.
    [[nodiscard]] const Background& backgroundAsSet() const { return background_; }
    [[nodiscard]] const QColor& ink() const { return ink_; }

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
    Background background_;
    QColor ink_;
};

} // namespace honomitsu::window
