#include "window/output_box.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <limits>

namespace honomitsu::window {

namespace {

// More characters than the widest box can show of the markup's narrowest
// characters; painting measures no further than this past the first one.
constexpr qsizetype kPaintedCharacters = 400;

// What assistive technology reads of the box: an editable-text role, read
// only, whose value is the whole markup. Qt's own line-edit interface would
// call a box without echo a password field and read nothing.
class OutputBoxAccessible final : public QAccessibleWidget {
  public:
    explicit OutputBoxAccessible(OutputBox* box)
        : QAccessibleWidget(box, QAccessible::EditableText) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) {
            return static_cast<const OutputBox*>(widget())->text();
        }
        return QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.passwordEdit = false;
        return state;
    }
};

QAccessibleInterface* accessibleOutputBox(const QString& /*className*/, QObject* object) {
    auto* box = dynamic_cast<OutputBox*>(object);
    return box != nullptr ? new OutputBoxAccessible(box) : nullptr;
}

} // namespace

OutputBox::OutputBox(QWidget* parent) : QLineEdit(parent) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(accessibleOutputBox);
        return true;
    }();
    (void)factoryInstalled;
    setReadOnly(true);
    // The markup of a full input inside a long link runs past the line
    // edit's default 32767 characters; copy, cut, save and preview read it
    // from here, so the box must never cut it.
    setMaxLength(std::numeric_limits<int>::max());
    // The line edit keeps the text but shows (and so lays out) none of it;
    // paintEvent draws the visible part.
    setEchoMode(QLineEdit::NoEcho);
}

QRect OutputBox::textArea() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    const QMargins margins = textMargins();
    area = area.marginsRemoved(margins);
    return area.adjusted(2, 0, -2, 0); // the line edit's own horizontal margin
}

void OutputBox::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event); // the frame and panel; NoEcho draws no text

    const QString content = text();
    const QRect area = textArea();
    const QFontMetrics metrics(font());
    const qsizetype caret = std::min<qsizetype>(cursorPosition(), content.size());
    // Scroll just enough to keep the caret in view, as QLineEdit does.
    firstShown_ = std::min(firstShown_, caret);
    while (firstShown_ < caret &&
           metrics.horizontalAdvance(
               QStringView(content).mid(firstShown_, caret - firstShown_).toString()) >
               area.width()) {
        firstShown_ += std::max<qsizetype>(1, (caret - firstShown_) / 8);
    }
    if (firstShown_ > 0 && firstShown_ < content.size() &&
        content.at(firstShown_).isLowSurrogate()) {
        ++firstShown_;
    }

    QPainter painter(this);
    painter.setClipRect(area);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     content.mid(firstShown_, kPaintedCharacters));
}

void OutputBox::contextMenuEvent(QContextMenuEvent* event) {
    // The line edit's own menu would offer nothing for text it does not show;
    // the edit commands live in the window's menu.
    event->ignore();
}

} // namespace honomitsu::window
