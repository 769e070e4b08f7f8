/*
 * Presents the output box to screen readers through Qt's accessible text interface, and tells them
 * of changes to its text. Qt obtains the interface from a factory installed once; it keeps no text
 * of its own and asks the widget each time. The widget counts in UTF-16 units and readers in
 * characters, so offsets are converted on the way in and on the way out. Queries for text, caret
 * and selection first flush the change that waits to be told, so the events precede the answer.
 */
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

    // The static_cast matters: the text interface is the second base, so its address differs from
    // this, and a void pointer cannot be adjusted later.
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
        // With no selection, or an index other than 0, both ends stay 0.
        if (index == 0 && current()->hasSelectedText()) {
            *start = characters(box()->selectionStart());
            *end = characters(box()->selectionEnd());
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
            // Both ends are converted before subtracting, since a length in characters is not one
            // in units: in "a😀b", characters 1 to 2 are units 1 to 3, length 2.
            const auto from = static_cast<int>(units(start));
            box()->setSelection(from, static_cast<int>(units(end)) - from);
        }
    }
    int cursorPosition() const override { return characters(current()->cursorPosition()); }
    void setCursorPosition(int position) override {
        box()->setCursorPosition(static_cast<int>(units(position)));
    }
    QString text(int start, int end) const override {
        const QString all = current()->text();
        const qsizetype from = UnitsOf(all, std::max(start, 0));
        // An end before start gives an empty string, as the inner max keeps the length from going
        // negative.
        return all.sliced(from, std::max(from, UnitsOf(all, std::max(end, 0))) - from);
    }
    int characterCount() const override {
        const QString all = current()->text();
        return CharactersIn(all, all.size());
    }
    // Qt's own word and line boundaries, found in units and told in characters.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                             int* end) const override {
        // The finder is called by its qualified name; a virtual call would come back to this
        // override without end.
        return inCharacters(offset, start, end, [&](int at, int* from, int* to) {
            return QAccessibleTextInterface::textBeforeOffset(at, type, from, to);
        });
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                            int* end) const override {
        return inCharacters(offset, start, end, [&](int at, int* from, int* to) {
            return QAccessibleTextInterface::textAfterOffset(at, type, from, to);
        });
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                         int* end) const override {
        return inCharacters(offset, start, end, [&](int at, int* from, int* to) {
            return QAccessibleTextInterface::textAtOffset(at, type, from, to);
        });
    }
    QRect characterRect(int offset) const override {
        const QRect rect = current()->characterRect(static_cast<int>(units(offset)));
        return rect.isEmpty() ? QRect() : QRect(box()->mapToGlobal(rect.topLeft()), rect.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        const int offset = current()->offsetAt(box()->mapFromGlobal(point));
        // A miss is passed on as it is; the conversion would clamp -1 to 0, the first character.
        return offset < 0 ? offset : characters(offset);
    }
    // Moves the user's caret. The view follows the caret, so the last move decides: start is in
    // view even when the range is wider than the box.
    void scrollToSubstring(int start, int end) override {
        box()->setCursorPosition(static_cast<int>(units(end)));
        box()->setCursorPosition(static_cast<int>(units(start)));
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
    int characters(int units) const { return CharactersIn(box()->text(), units); }
    qsizetype units(int characters) const { return UnitsOf(box()->text(), characters); }
    // The text interface's own boundary finder reads the whole text in units.
    template <typename Find>
    QString inCharacters(int offset, int* start, int* end, Find find) const {
        current();
        // Negative offsets are left for Qt's finder to interpret, and negative bounds stay
        // negative, since converting either would turn it into position 0.
        QString found = find(offset < 0 ? offset : static_cast<int>(units(offset)), start, end);
        *start = *start < 0 ? *start : characters(*start);
        *end = *end < 0 ? *end : characters(*end);
        return found;
    }
};

// Returning null for other objects lets Qt try its remaining factories. Qt's accessibility cache
// owns the interface returned.
QAccessibleInterface* accessibleOutputBox(const QString& /*className*/, QObject* object) {
    auto* box = dynamic_cast<OutputBox*>(object);
    return box != nullptr ? new OutputBoxAccessible(box) : nullptr;
}

} // namespace

void InstallOutputBoxAccessibility() {
    // The static's initialiser runs on the first call only, so later calls add no second factory.
    static const bool installed = [] {
        QAccessible::installFactory(accessibleOutputBox);
        return true;
    }();
    (void)installed;
}

void AnnounceTextChange(OutputBox* box, const QString& before, const QString& after) {
    QString text = before; // as the steps so far have left it
    for (const TextEdit& edit : TextEditsBetween(before, after)) {
        // Qt's AT-SPI bridge sends one event for each, at one position.
        const int position = CharactersIn(text, edit.position);
        if (!edit.removed.isEmpty()) {
            QAccessibleTextRemoveEvent removed(box, position, edit.removed);
            QAccessible::updateAccessibility(&removed);
        } else {
            QAccessibleTextInsertEvent inserted(box, position, edit.inserted);
            QAccessible::updateAccessibility(&inserted);
        }
        // Applied only after its event, so that the next position is counted in the text it refers
        // to. After "😀" goes in before "abc", unit 3 is character 2; counted in the old text it
        // would be 3.
        text.replace(edit.position, edit.removed.size(), edit.inserted);
    }
}

// Starts from the unit count and takes one off for each surrogate pair wholly inside it. In "a😀b",
// 3 units are 2 characters; 2 units, which cut the pair, are also 2. A lone surrogate counts as
// one.
int CharactersIn(QStringView text, qsizetype units) {
    units = std::clamp<qsizetype>(units, 0, text.size());
    qsizetype characters = units;
    for (qsizetype i = 1; i < units; ++i) {
        if (text[i].isLowSurrogate() && text[i - 1].isHighSurrogate()) {
            --characters;
        }
    }
    return static_cast<int>(characters);
}

// Steps over whole pairs, so the result never falls inside one: 2 characters of "a😀b" are 3 units.
// Zero or negative counts give 0.
qsizetype UnitsOf(QStringView text, int characters) {
    qsizetype at = 0;
    for (int i = 0; i < characters && at < text.size(); ++i) {
        at += text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate()
                  ? 2
                  : 1;
    }
    return at;
}

} // namespace honomitsu::window
