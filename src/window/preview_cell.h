#pragma once

#include <QLabel>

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
};

} // namespace honomitsu::window
