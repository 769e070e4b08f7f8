/*
 * Stops an input method from composing in a widget by answering its queries before the widget can.
 * The filter is a child of the box, so one call lasts as long as the box does.
 */
#include "window/input_method_refusal.h"

#include <QEvent>
#include <QInputMethodQueryEvent>
#include <QWidget>

namespace honomitsu::window {

namespace {

// Answers an input method's questions as the box itself would, but "no"
// to whether it may compose.
class InputMethodRefusal final : public QObject {
  public:
    explicit InputMethodRefusal(QWidget& box) : QObject(&box) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::InputMethodQuery) {
            return false;
        }
        auto* query = static_cast<QInputMethodQueryEvent*>(event);
        const auto* box = static_cast<const QWidget*>(watched);
        // One event may ask several questions, one per bit. Asked for ImEnabled (1) and
        // ImCursorRectangle (2), the value is 3: the first gets false, the second the box's own
        // rectangle.
        const auto asked = static_cast<unsigned>(query->queries().toInt());
        for (unsigned bit = 0; bit < 32; ++bit) {
            if ((asked & (1U << bit)) != 0) {
                const auto one = static_cast<Qt::InputMethodQuery>(1U << bit);
                query->setValue(one, one == Qt::ImEnabled ? QVariant(false)
                                                          : box->inputMethodQuery(one));
            }
        }
        query->accept();
        // Passed on, the event would reach the box, whose own answer would replace the false.
        return true;
    }
};

} // namespace

void RefuseInputMethod(QWidget& box) {
    box.setAttribute(Qt::WA_InputMethodEnabled, false);
    box.installEventFilter(new InputMethodRefusal(box));
}

} // namespace honomitsu::window
