#pragma once

#include "window/output_box_view.h"

#include <QBasicTimer>
#include <QPixmap>
#include <QString>
#include <QStyle>
#include <QWidget>
#include <optional>

class QMenu;
class QStyleOptionFrame;

namespace honomitsu::window {

/// The read-only output box Text2: one line of markup that the user can
/// select (mouse, keyboard), copy from its context menu and hand to X11's
/// PRIMARY selection, framed and coloured as a line edit. The markup of a
/// full input runs to some 15,000 characters, so the box lays out and paints
/// only the part it shows: a slice from the first character in view, never
/// the whole text.
class OutputBox final : public QWidget {
  public:
    explicit OutputBox(QWidget* parent);

    [[nodiscard]] QString text() const { return text_; }
    /// Replaces the text; the caret goes to its end, the selection is gone.
    /// Assistive technology hears of it within a frame, of all the changes
    /// of that frame at once (tellPendingChange).
    void setText(const QString& text);
    /// Replaces the text and shows it from its start, the caret before its
    /// first character, as setText and setCursorPosition(0) do; when nothing
    /// in view changes (a long markup whose start stays), nothing is
    /// repainted.
    void showText(const QString& text);
    /// Tells assistive technology now what the text's changes since it was
    /// last told have done. Whatever reads the box for a reader calls it
    /// first, so that no reader reads a text its events have not reached.
    void tellPendingChange();

    [[nodiscard]] int cursorPosition() const { return static_cast<int>(caret_); }
    void setCursorPosition(int position);
    /// Selects length characters from start; the caret ends at the far end.
    void setSelection(int start, int length);
    void selectAll();
    [[nodiscard]] bool hasSelectedText() const { return anchor_ != caret_; }
    [[nodiscard]] QString selectedText() const;
    [[nodiscard]] int selectionStart() const;
    [[nodiscard]] int selectionEnd() const;
    /// Puts the selection on the clipboard.
    void copy() const;
    /// The context menu: コピー and すべて選択. The caller owns it.
    [[nodiscard]] QMenu* createContextMenu();

    /// Where the character at offset is drawn, in the box's coordinates; an
    /// empty rectangle for a character out of view.
    [[nodiscard]] QRect characterRect(int offset) const;
    /// The offset of the character under point, or -1 off the text in view.
    [[nodiscard]] int offsetAt(QPoint point) const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QRect textArea() const;
    /// The style's frame and panel, drawn from the kept picture of them.
    void drawPanel(QPainter& painter, const QStyleOptionFrame& option);
    /// The part in view, scrolled to the caret and laid out.
    const OutputBoxView& view() const;
    qsizetype positionAtX(qreal x) const;
    /// Moves the caret; with keepAnchor the selection stretches to it.
    void moveCaret(qsizetype position, bool keepAnchor);
    qsizetype nextPosition(qsizetype from, int direction, bool byWord) const;
    void selectionChanged();
    void showCaret(bool on);
    /// Tells assistive technology where the caret is, with the selection
    /// when one was or is there.
    void tellCaret(bool withSelection);
    /// The caret or the selection has moved: told now, or after the change
    /// that waits to be told.
    void caretMoved(bool withSelection);
    /// Keeps the text readers were last told, for the change about to be made.
    void keepToldText();

    QString text_;
    qsizetype caret_ = 0;
    qsizetype anchor_ = 0;
    mutable OutputBoxView view_; // laid out when asked, so a burst of changes costs one layout
    bool caretOn_ = false;       // the blinking caret's phase
    bool selecting_ = false;     // a mouse drag in progress
    QBasicTimer blink_;
    // What assistive technology was last told the text is, while a change
    // waits to be told; the timer tells it. At machine speed (a paste, a
    // held key, a switch that refreshes twice) many changes go as one, and
    // the key's paint never waits for the announcement.
    std::optional<QString> told_;
    QBasicTimer tell_;
    // A caret move made while a change waits, told after it (its positions
    // are in the new text); true when a selection was or is there.
    std::optional<bool> caretToTell_;
    // The frame and panel as the style drew them last, and for what: its
    // antialiased frame costs more than the text, and rarely changes.
    struct PanelLook {
        QSize size;
        QStyle::State state;
        qint64 palette = 0;
        qreal pixelRatio = 0;
        bool operator==(const PanelLook&) const = default;
    };
    QPixmap panel_;
    PanelLook panelLook_;
};

} // namespace honomitsu::window
