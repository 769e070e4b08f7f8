#include "window/output_box.h"

#include "window/output_box_accessible.h"

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <optional>

namespace honomitsu::window {

using namespace Qt::StringLiterals;

namespace {

// The line edit's own margin between its frame's contents and the text.
constexpr int kHorizontalMargin = 2;
// How long a change waits to be told to assistive technology: about one
// frame of a 60 Hz screen, as browsers gather theirs. A typist's keys come
// further apart, so each is still told on its own.
constexpr int kTellAfterMs = 16;
// Boundaries are looked for this far around a position: farther than any
// character of an input of 255 units can reach.
constexpr qsizetype kBoundaryReach = 512;

// textArea(), paintEvent() and sizeHint() all start from this option, so the frame drawn, the room
// inside it and the size asked for agree.
QStyleOptionFrame frameOption(const QWidget* box) {
    QStyleOptionFrame option;
    option.initFrom(box);
    option.rect = box->contentsRect();
    option.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken | QStyle::State_ReadOnly;
    option.features = QStyleOptionFrame::None;
    return option;
}

// A key that moves the caret: whole characters or words, or to an end of the
// line. A line edit has no other keys that move: Ctrl+Home and Ctrl+End, Up
// and Down do nothing in it, so they do nothing here either.
struct Motion {
    QKeySequence::StandardKey key;
    // 1 towards the end of the text, -1 towards its start.
    int direction;
    bool byWord;
    // Goes straight to the end that direction names; byWord then plays no part.
    bool toEnd;
    // Keeps the anchor, so the selection grows or shrinks from there.
    bool select;
};
constexpr Motion kMotions[] = {
    {QKeySequence::MoveToNextChar, 1, false, false, false},
    {QKeySequence::SelectNextChar, 1, false, false, true},
    {QKeySequence::MoveToPreviousChar, -1, false, false, false},
    {QKeySequence::SelectPreviousChar, -1, false, false, true},
    {QKeySequence::MoveToNextWord, 1, true, false, false},
    {QKeySequence::SelectNextWord, 1, true, false, true},
    {QKeySequence::MoveToPreviousWord, -1, true, false, false},
    {QKeySequence::SelectPreviousWord, -1, true, false, true},
    {QKeySequence::MoveToStartOfLine, -1, false, true, false},
    {QKeySequence::SelectStartOfLine, -1, false, true, true},
    {QKeySequence::MoveToEndOfLine, 1, false, true, false},
    {QKeySequence::SelectEndOfLine, 1, false, true, true},
};

// Both event() and keyPressEvent() ask here, so a movement key claimed from the shortcuts is also
// one the box acts on.
std::optional<Motion> motionOf(const QKeyEvent* key) {
    for (const Motion& motion : kMotions) {
        if (key->matches(motion.key)) {
            return motion;
        }
    }
    return std::nullopt;
}

} // namespace

OutputBox::OutputBox(QWidget* parent) : QWidget(parent) {
    InstallOutputBoxAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));
    setBackgroundRole(QPalette::Base);
    setCursor(Qt::IBeamCursor);
}

void OutputBox::keepToldText() {
    if (!told_.has_value() && QAccessible::isActive()) {
        told_ = text_;
        tell_.start(kTellAfterMs, Qt::PreciseTimer, this);
    }
}

void OutputBox::setText(const QString& text) {
    keepToldText();
    text_ = text;
    caret_ = anchor_ = text_.size();
    view_.reset();
    update(textArea());
}

void OutputBox::showText(const QString& text) {
    if (hasFocus() || hasSelectedText()) {
        // The caret or the highlight is drawn, and moves.
        setText(text);
        setCursorPosition(0);
        return;
    }
    keepToldText();
    text_ = text;
    caret_ = anchor_ = 0;
    if (!view_.keepFor(text_)) {
        update(textArea());
    }
    if (told_.has_value()) {
        caretToTell_ = caretToTell_.value_or(false);
    } else if (QAccessible::isActive()) {
        tellCaret(false);
    }
}

void OutputBox::tellPendingChange() {
    tell_.stop();
    if (!told_.has_value()) {
        return;
    }
    const QString before = std::move(*told_);
    told_.reset();
    AnnounceTextChange(this, before, text_);
    if (caretToTell_.has_value()) {
        const bool withSelection = *caretToTell_;
        caretToTell_.reset();
        tellCaret(withSelection);
    }
}

void OutputBox::tellCaret(bool withSelection) {
    // In characters, as readers count (CharactersIn).
    const int caret = CharactersIn(text_, caret_);
    if (withSelection) {
        QAccessibleTextSelectionEvent selection(this, CharactersIn(text_, selectionStart()),
                                                CharactersIn(text_, selectionEnd()));
        selection.setCursorPosition(caret);
        QAccessible::updateAccessibility(&selection);
    }
    // Qt's AT-SPI bridge makes no caret event of a selection's, and a reader
    // that follows the caret would stay where the selection began; a line
    // edit sends both.
    QAccessibleTextCursorEvent moved(this, caret);
    QAccessible::updateAccessibility(&moved);
}

void OutputBox::setCursorPosition(int position) {
    moveCaret(std::clamp<qsizetype>(position, 0, text_.size()), false);
}

// Both ends are clamped: in a text of 10 units, start 8 with length 5 selects 8 to 10. A negative
// length puts the caret before the anchor: start 8 with length -3 selects 5 to 8.
void OutputBox::setSelection(int start, int length) {
    const qsizetype from = std::clamp<qsizetype>(start, 0, text_.size());
    const qsizetype to = std::clamp<qsizetype>(qsizetype{start} + length, 0, text_.size());
    anchor_ = from;
    moveCaret(to, true);
}

void OutputBox::selectAll() {
    setSelection(0, static_cast<int>(text_.size()));
}

QString OutputBox::selectedText() const {
    return text_.sliced(selectionStart(), selectionEnd() - selectionStart());
}

int OutputBox::selectionStart() const {
    return static_cast<int>(std::min(anchor_, caret_));
}

int OutputBox::selectionEnd() const {
    return static_cast<int>(std::max(anchor_, caret_));
}

// With nothing selected the clipboard keeps what it has.
void OutputBox::copy() const {
    if (hasSelectedText()) {
        QGuiApplication::clipboard()->setText(selectedText());
    }
}

// The menu is a child of the box and would otherwise live as long as the box, so whoever shows it
// should have it deleted on closing, as contextMenuEvent() does.
QMenu* OutputBox::createContextMenu() {
    auto* menu = new QMenu(this);
    QAction* copyAction = menu->addAction(u"コピー"_s, this, &OutputBox::copy);
    copyAction->setEnabled(hasSelectedText());
    // The text after the tab only shows the key in the menu; the key itself is answered in
    // keyPressEvent().
    QAction* all = menu->addAction(
        u"すべて選択"_s + u'\t' +
            QKeySequence(QKeySequence::SelectAll).toString(QKeySequence::NativeText),
        this, [this] {
            selectAll();
            selectionChanged();
        });
    all->setEnabled(!text_.isEmpty());
    return menu;
}

QRect OutputBox::textArea() const {
    const QStyleOptionFrame option = frameOption(this);
    const QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    return area.adjusted(kHorizontalMargin, 0, -kHorizontalMargin, 0);
}

// Hands view_ the present text, caret, font and area before each use, so setText() and moveCaret()
// need no layout of their own. Read the view through here, not from view_ directly.
const OutputBoxView& OutputBox::view() const {
    view_.follow(text_, caret_, font(), textArea());
    return view_;
}

qsizetype OutputBox::positionAtX(qreal x) const {
    const OutputBoxView& shown = view();
    const QRect area = textArea();
    // Left of the part in view lies the text before it, a character's width
    // at a time, so that a drag past the left edge scrolls back as one past
    // the right edge scrolls on.
    if (x < area.left() && shown.first() > 0) {
        const QFontMetricsF metrics(font());
        qsizetype position = shown.first();
        // With characters 10 pixels wide, the area's left at 4 and x at -12, left goes 4, -6, -16,
        // and the result is two characters before first(). Each step moves back by at least one
        // unit, so the loop ends.
        for (qreal left = area.left(); left > x && position > 0;) {
            const qsizetype before = nextPosition(position, -1, false);
            left -= metrics.horizontalAdvance(text_.sliced(before, position - before));
            position = before;
        }
        return position;
    }
    // A caret belongs between characters, so the nearest gap is wanted here, not the character
    // under the pointer as in offsetAt().
    const qsizetype position = shown.positionAt(area, x, QTextLine::CursorBetweenCharacters);
    return std::min(position, text_.size());
}

QRect OutputBox::characterRect(int offset) const {
    return view().characterRect(textArea(), offset);
}

int OutputBox::offsetAt(QPoint point) const {
    if (!textArea().contains(point)) {
        return -1;
    }
    const qsizetype offset = view().positionAt(textArea(), point.x(), QTextLine::CursorOnCharacter);
    // An offset equal to the size lies past the last character, so it counts as no character, like
    // a point outside the area.
    return offset < text_.size() ? static_cast<int>(offset) : -1;
}

qsizetype OutputBox::nextPosition(qsizetype from, int direction, bool byWord) const {
    if (byWord) {
        // Words as a line edit finds them, by Qt's own rule: a run of letters,
        // or a run of marks such as < = " /, and the spaces after it. Over the
        // whole text, since a link's address is one word of any length; only
        // the characters' properties are looked up, nothing is laid out.
        const QTextLayout words(text_);
        const int at = static_cast<int>(from);
        return direction > 0 ? words.nextCursorPosition(at, QTextLayout::SkipWords)
                             : words.previousCursorPosition(at, QTextLayout::SkipWords);
    }
    const qsizetype start = std::max<qsizetype>(0, from - kBoundaryReach);
    const qsizetype end = std::min(text_.size(), from + kBoundaryReach);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text_.constData() + start,
                               end - start);
    finder.setPosition(from - start);
    const qsizetype next = direction > 0 ? finder.toNextBoundary() : finder.toPreviousBoundary();
    if (next < 0) {
        return direction > 0 ? end : start;
    }
    return start + next;
}

void OutputBox::moveCaret(qsizetype position, bool keepAnchor) {
    const bool hadSelection = hasSelectedText();
    caret_ = position;
    if (!keepAnchor) {
        anchor_ = position;
    }
    showCaret(hasFocus());
    update(textArea());
    caretMoved(hadSelection || hasSelectedText());
}

void OutputBox::caretMoved(bool withSelection) {
    if (told_.has_value()) {
        caretToTell_ = caretToTell_.value_or(false) || withSelection;
    } else if (QAccessible::isActive()) {
        tellCaret(withSelection);
    }
}

// Called after selections made by key, mouse or menu, but not by setSelection() or on focus, so
// those leave the marked text of other programs in place.
void OutputBox::selectionChanged() {
    // What the user selects goes to X11's PRIMARY selection, for a middle click.
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (hasSelectedText() && clipboard->supportsSelection()) {
        clipboard->setText(selectedText(), QClipboard::Selection);
    }
}

// The flash time covers one full cycle, on and off, so the timer runs at half of it: 1000 ms turns
// the caret over every 500 ms. At 0 or below the caret stays on without a timer. Callers repaint
// afterwards.
void OutputBox::showCaret(bool on) {
    caretOn_ = on;
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    if (on && flashTime > 0) {
        blink_.start(flashTime / 2, this);
    } else {
        blink_.stop();
    }
}

bool OutputBox::event(QEvent* event) {
    // The box answers its own selection and movement keys; the window's
    // shortcuts (Ctrl+C copies the whole output) are left to the window.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::SelectAll) || motionOf(key).has_value()) {
            // An accepted override makes Qt deliver the key as an ordinary press, which then
            // reaches keyPressEvent().
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

// Keeps the frame as a picture, so a blinking caret or a growing selection does not have the style
// draw it again.
void OutputBox::drawPanel(QPainter& painter, const QStyleOptionFrame& option) {
    const PanelLook look{option.rect.size(), option.state, option.palette.cacheKey(),
                         devicePixelRatioF()};
    if (panel_.isNull() || look != panelLook_) {
        // Sized in device pixels: a frame of 200 by 24 at ratio 1.5 needs 300 by 36. Setting the
        // ratio lets the style go on drawing in logical units.
        panel_ = QPixmap(option.rect.size() * look.pixelRatio);
        panel_.setDevicePixelRatio(look.pixelRatio);
        // A new pixmap holds undefined pixels, which would show wherever the style leaves the
        // frame's corners undrawn.
        panel_.fill(Qt::transparent);
        QPainter picture(&panel_);
        QStyleOptionFrame atOrigin = option;
        // The picture starts at its own corner; drawPixmap() below puts it back at the frame's
        // place.
        atOrigin.rect.moveTopLeft(QPoint(0, 0));
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &atOrigin, &picture, this);
        panelLook_ = look;
    }
    painter.drawPixmap(option.rect.topLeft(), panel_);
}

void OutputBox::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    drawPanel(painter, frameOption(this));
    const bool caretShown = hasFocus() && caretOn_;
    // An empty box without a caret needs only its frame, so no layout is asked for.
    if (text_.isEmpty() && !caretShown) {
        return;
    }
    const OutputBoxView& shown = view();
    const QRect area = textArea();
    painter.setClipRect(area);
    // The inactive group is not used, so the selection keeps its colours when the window loses
    // focus.
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    painter.setPen(palette().color(group, QPalette::Text));
    QList<QTextLayout::FormatRange> selections;
    const qsizetype first = shown.first();
    // The layout holds only the slice in view, so the selection is shifted and cut to it. With
    // first at 100, a slice of 60 and a selection from 90 to 130, from is 0 and to is 30. A
    // selection wholly outside gives from >= to and is not drawn.
    const qsizetype from = std::max<qsizetype>(selectionStart(), first) - first;
    const qsizetype to = std::min<qsizetype>(selectionEnd() - first, shown.sliceLength());
    if (hasSelectedText() && from < to) {
        QTextLayout::FormatRange range;
        range.start = int(from);
        range.length = int(to - from);
        range.format.setBackground(palette().brush(group, QPalette::Highlight));
        range.format.setForeground(palette().brush(group, QPalette::HighlightedText));
        selections.append(range);
    }
    const QPointF origin = shown.origin(area);
    shown.slice().draw(&painter, origin, selections, area);
    if (caretShown && caret_ - first <= shown.sliceLength()) {
        shown.slice().drawCursor(&painter, origin, int(caret_ - first),
                                 style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this));
    }
}

void OutputBox::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        selectionChanged();
        return;
    }
    const std::optional<Motion> motion = motionOf(event);
    if (!motion.has_value()) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Every move starts from the caret: an arrow without Shift ends a
    // selection one character past the caret, not at the selection's edge,
    // as in a line edit.
    const qsizetype to = motion->toEnd ? (motion->direction > 0 ? text_.size() : 0)
                                       : nextPosition(caret_, motion->direction, motion->byWord);
    moveCaret(to, motion->select);
    if (motion->select) {
        selectionChanged();
    }
}

void OutputBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    selecting_ = true;
    // With Shift the anchor stays and the click extends the selection; without it a new one starts
    // here.
    moveCaret(positionAtX(event->position().x()), event->modifiers().testFlag(Qt::ShiftModifier));
}

void OutputBox::mouseMoveEvent(QMouseEvent* event) {
    if (selecting_ && event->buttons().testFlag(Qt::LeftButton)) {
        moveCaret(positionAtX(event->position().x()), true);
    }
}

// The marked text is set once, at the end of the drag, not at each move.
void OutputBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && selecting_) {
        selecting_ = false;
        selectionChanged();
    }
}

void OutputBox::mouseDoubleClickEvent(QMouseEvent* event) {
    // An empty text has no last character for the limit below: its size less one would be -1.
    if (event->button() != Qt::LeftButton || text_.isEmpty()) {
        return;
    }
    // The word under the pointer: on the right half of a word's last letter
    // the nearest caret position is already past the word.
    const qsizetype at =
        std::min(view().positionAt(textArea(), event->position().x(), QTextLine::CursorOnCharacter),
                 text_.size() - 1);
    // Over the whole text: a link may hold a word longer than any reach.
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, text_);
    words.setPosition(at);
    // In "one two" with the pointer on 5, the anchor goes to 4 and the caret to 7. On a boundary
    // the position itself is the start; stepping back from there would take in the item before.
    anchor_ = words.isAtBoundary() ? at : words.toPreviousBoundary();
    words.setPosition(at);
    const qsizetype next = words.toNextBoundary();
    moveCaret(next < 0 ? text_.size() : next, true);
    // While this is false, moves and the release after the double click change nothing, so the
    // word stays selected and is offered to the middle click here.
    selecting_ = false;
    selectionChanged();
}

void OutputBox::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createContextMenu();
    // popup() returns at once, so the menu has to outlive this call and delete itself when closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void OutputBox::focusInEvent(QFocusEvent* event) {
    // Reached with Tab, the whole output is selected, as in a line edit.
    if ((event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) &&
        !hasSelectedText()) {
        anchor_ = 0;
        caret_ = text_.size();
        caretMoved(true); // a reader hears the selection, as of any other
    }
    showCaret(true);
    update();
    QWidget::focusInEvent(event);
}

void OutputBox::focusOutEvent(QFocusEvent* event) {
    // Left for another control, the selection goes, as in a line edit; a
    // popup such as the context menu, or another window, keeps it.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason) {
        moveCaret(caret_, false);
    }
    showCaret(false);
    update();
    QWidget::focusOutEvent(event);
}

void OutputBox::timerEvent(QTimerEvent* event) {
    if (event->timerId() == tell_.timerId()) {
        tellPendingChange();
        return;
    }
    if (event->timerId() != blink_.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    caretOn_ = !caretOn_;
    update(textArea());
}

void OutputBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        view_.invalidate();
    }
    if (event->type() == QEvent::StyleChange) {
        // The look that drawPanel() compares does not include the style, so a picture from the old
        // style could still match.
        panel_ = QPixmap();
    }
    QWidget::changeEvent(event);
}

void OutputBox::resizeEvent(QResizeEvent* event) {
    view_.invalidate();
    QWidget::resizeEvent(event);
}

// Room for 17 letters x plus the margins, and at least 14 pixels of text height. With an x 7 wide
// and a font 12 high this gives 123 by 16 before the style adds its frame.
QSize OutputBox::sizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    const QStyleOptionFrame option = frameOption(this);
    const QSize text(metrics.horizontalAdvance(u'x') * 17 + 2 * kHorizontalMargin,
                     std::max(metrics.height(), 14) + 2);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, this);
}

QSize OutputBox::minimumSizeHint() const {
    return sizeHint();
}

} // namespace honomitsu::window
