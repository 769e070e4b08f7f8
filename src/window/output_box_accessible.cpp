#include "window/output_box_accessible.h"

#include "window/output_box.h"
#include "window/text_change.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <algorithm>

namespace honomitsu::window {

namespace {

// An editable-text role, read only, whose value and text are the whole
// markup; a screen reader reads it, its selection and its caret.
class OutputBoxAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit OutputBoxAccessible(OutputBox* box)
        : QAccessibleWidget(box, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) {
            return current()->text();
        }
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.editable = false;
        state.passwordEdit = false;
        state.selectableText = true;
        return state;
    }

    // The Text interface.
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index == 0 && current()->hasSelectedText()) {
            *start = box()->selectionStart();
            *end = box()->selectionEnd();
        }
    }
    int selectionCount() const override { return current()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0) {
            box()->setCursorPosition(box()->cursorPosition());
        }
    }
    void setSelection(int index, int start, int end) override {
        if (index == 0) {
            box()->setSelection(start, end - start);
        }
    }
    int cursorPosition() const override { return current()->cursorPosition(); }
    void setCursorPosition(int position) override { box()->setCursorPosition(position); }
    QString text(int start, int end) const override {
        const QString all = current()->text();
        start = std::clamp(start, 0, static_cast<int>(all.size()));
        end = std::clamp(end, start, static_cast<int>(all.size()));
        return all.sliced(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(current()->text().size()); }
    QRect characterRect(int offset) const override {
        const QRect rect = current()->characterRect(offset);
        return rect.isEmpty() ? QRect() : QRect(box()->mapToGlobal(rect.topLeft()), rect.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return current()->offsetAt(box()->mapFromGlobal(point));
    }
    void scrollToSubstring(int start, int end) override {
        box()->setCursorPosition(end);
        box()->setCursorPosition(start);
    }
    QString attributes(int /*offset*/, int* start, int* end) const override {
        // One font and colour for the whole line.
        *start = 0;
        *end = characterCount();
        return {};
    }

  private:
    OutputBox* box() const { return static_cast<OutputBox*>(widget()); }
    // The box, once a change that waits to be told has been: what a reader
    // asks for then matches the events it has heard.
    OutputBox* current() const {
        box()->tellPendingChange();
        return box();
    }
};

QAccessibleInterface* accessibleOutputBox(const QString& /*className*/, QObject* object) {
    auto* box = dynamic_cast<OutputBox*>(object);
    return box != nullptr ? new OutputBoxAccessible(box) : nullptr;
}

} // namespace

void InstallOutputBoxAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(accessibleOutputBox);
        return true;
    }();
    (void)installed;
}

void AnnounceTextChange(OutputBox* box, const QString& before, const QString& after) {
    for (const TextEdit& edit : TextEditsBetween(before, after)) {
        // Qt's AT-SPI bridge sends one event for each, at one position.
        const int position = static_cast<int>(edit.position);
        if (!edit.removed.isEmpty()) {
            QAccessibleTextRemoveEvent removed(box, position, edit.removed);
            QAccessible::updateAccessibility(&removed);
        } else {
            QAccessibleTextInsertEvent inserted(box, position, edit.inserted);
            QAccessible::updateAccessibility(&inserted);
        }
    }
}

} // namespace honomitsu::window
