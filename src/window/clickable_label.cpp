#include "window/clickable_label.h"

#include "window/swatch.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>

namespace honomitsu::window {

namespace {

// A swatch runs a command when pressed, so a screen reader calls it a
// button and offers its press action, which is the Click.
class SwatchAccessible final : public QAccessibleWidget {
  public:
    explicit SwatchAccessible(ClickableLabel* swatch)
        : QAccessibleWidget(swatch, QAccessible::Button) {}

    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == pressAction()) {
            static_cast<ClickableLabel*>(widget())->activate();
            return;
        }
        QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface* accessibleSwatch(const QString& /*className*/, QObject* object) {
    auto* swatch = dynamic_cast<ClickableLabel*>(object);
    return swatch != nullptr ? new SwatchAccessible(swatch) : nullptr;
}

} // namespace

ClickableLabel::ClickableLabel(QWidget* parent) : QLabel(parent) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(accessibleSwatch);
        return true;
    }();
    (void)factoryInstalled;
    setFocusPolicy(Qt::TabFocus);
}

template <typename Step> auto ClickableLabel::withoutTextDocument(Step step) {
    const Qt::FocusPolicy policy = focusPolicy();
    setFocusPolicy(Qt::NoFocus);
    const auto result = step();
    setFocusPolicy(policy);
    return result;
}

void ClickableLabel::setCaption(const QString& caption) {
    withoutTextDocument([&] {
        setText(caption);
        return true;
    });
}

bool ClickableLabel::event(QEvent* event) {
    if (event->type() == QEvent::Polish) {
        return withoutTextDocument([&] { return QLabel::event(event); });
    }
    return QLabel::event(event);
}

void ClickableLabel::activate() {
    if (isEnabled() && isVisible() && onClick) {
        onClick();
    }
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        activate();
    }
}

void ClickableLabel::keyPressEvent(QKeyEvent* event) {
    const bool press = event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
                       event->key() == Qt::Key_Enter;
    if (!press || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QLabel::keyPressEvent(event);
        return;
    }
    event->accept();
    if (!event->isAutoRepeat()) { // a held key opens the dialog once
        activate();
    }
}

void ClickableLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    // QFrame would draw the border in the text colour, cyan on the red swatch.
    // Four filled edges cover the frame's line exactly at any device scale.
    QPainter painter(this);
    const QColor border = ButtonTextColour();
    const int w = width();
    const int h = height();
    painter.fillRect(0, 0, w, 1, border);
    painter.fillRect(0, h - 1, w, 1, border);
    painter.fillRect(0, 0, 1, h, border);
    painter.fillRect(w - 1, 0, 1, h, border);
    if (hasFocus()) {
        // The keyboard's place: a dotted line inside the border in the
        // caption's colour, the inverse of the swatch, so it shows on any.
        painter.setPen(QPen(LabelTextColour(*this), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(3, 3, -4, -4));
    }
}

} // namespace honomitsu::window
