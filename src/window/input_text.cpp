#include "window/input_text.h"

#include "text/line_breaks.h"
#include "window/window_fonts.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QStyleHints>
#include <limits>

namespace honomitsu::window {

namespace {

// QLineEdit starts a new undo step when the caret moves; typing next to the
// caret adds to the step before. Moving it away and back ends the step
// without changing what the user sees.
void EndUndoStep(QLineEdit& box) {
    const int caret = box.cursorPosition();
    box.setCursorPosition(caret > 0 ? 0 : static_cast<int>(box.text().size()));
    box.setCursorPosition(caret);
}

// The box's own pastes, read through the program's clipboard.
class PasteRouter final : public QObject {
  public:
    PasteRouter(QLineEdit& box, platform::Clipboard& clipboard, PasteTroubles troubles)
        : QObject(&box), box_(box), clipboard_(clipboard), troubles_(std::move(troubles)) {
        box.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &box_ || box_.isReadOnly()) {
            return false;
        }
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
            QGuiApplication::clipboard()->supportsSelection()) {
            // The press has put the caret where the user clicked, as always.
            box_.deselect();
            paste(platform::PasteSource::MarkedText);
            return true;
        }
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
            // Shift+Insert (and the paste key): the line edit's own paste
            // would ask Qt, which waits 5 s per question and takes in all the
            // owner sends.
            paste(platform::PasteSource::Clipboard);
            return true;
        }
        if (event->type() == QEvent::ContextMenu) {
            showMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        return false;
    }

  private:
    void paste(platform::PasteSource source) {
        const int maxLength = box_.maxLength();
        const std::optional<QString> text = clipboard_.textForInput(
            maxLength < std::numeric_limits<int>::max() / 2 ? text::UnitsToReadForOneLine(maxLength)
                                                            : maxLength,
            source);
        if (!text) {
            troubles_.unreadable();
            return;
        }
        if (text->isEmpty() && !box_.hasSelectedText()) {
            return;
        }
        // The pasted text made one line, as much as the box has room for, in
        // whole characters.
        const auto room = maxLength - box_.text().size() + box_.selectedText().size();
        const QString line = text::OneLine(*text);
        if (line.size() > room && troubles_.tooLong) {
            troubles_.tooLong();
            return;
        }
        QString fitting = line.left(std::max<qsizetype>(room, 0));
        if (!fitting.isEmpty() && fitting.back().isHighSurrogate()) {
            fitting.chop(1);
        }
        if (!box_.hasSelectedText()) {
            EndUndoStep(box_); // a selection's removal starts a step by itself
        }
        box_.insert(fitting);
        EndUndoStep(box_);
    }

    // The line edit's own menu, with the same entries, but built without
    // asking the clipboard whether it holds text, which a clipboard owner
    // that never answers would make a wait of seconds.
    void showMenu(const QPoint& where) {
        QMenu menu(&box_);
        const bool selected = box_.hasSelectedText();
        const bool normalEcho = box_.echoMode() == QLineEdit::Normal;
        add(menu, QLineEdit::tr("&Undo"), QKeySequence::Undo, box_.isUndoAvailable(),
            [this] { box_.undo(); });
        add(menu, QLineEdit::tr("&Redo"), QKeySequence::Redo, box_.isRedoAvailable(),
            [this] { box_.redo(); });
        menu.addSeparator();
        add(menu, QLineEdit::tr("Cu&t"), QKeySequence::Cut, selected && normalEcho,
            [this] { box_.cut(); });
        add(menu, QLineEdit::tr("&Copy"), QKeySequence::Copy, selected && normalEcho,
            [this] { box_.copy(); });
        add(menu, QLineEdit::tr("&Paste"), QKeySequence::Paste, true,
            [this] { paste(platform::PasteSource::Clipboard); });
        add(menu, QLineEdit::tr("Delete"), QKeySequence::UnknownKey, selected,
            [this] { box_.del(); });
        menu.addSeparator();
        add(menu, QLineEdit::tr("Select All"), QKeySequence::SelectAll,
            !box_.text().isEmpty() && box_.selectedText() != box_.text(),
            [this] { box_.selectAll(); });
        menu.exec(where);
    }

    static void add(QMenu& menu, const QString& caption, QKeySequence::StandardKey key,
                    bool enabled, const std::function<void()>& run) {
        QString text = caption;
        if (key != QKeySequence::UnknownKey &&
            QGuiApplication::styleHints()->showShortcutsInContextMenus()) {
            text += u'\t' + QKeySequence(key).toString(QKeySequence::NativeText);
        }
        QAction* action = menu.addAction(text);
        action->setEnabled(enabled);
        QObject::connect(action, &QAction::triggered, &menu, run);
    }

    QLineEdit& box_;
    platform::Clipboard& clipboard_;
    PasteTroubles troubles_;
};

} // namespace

void ReplaceKeepingUndo(QLineEdit& box, const QString& text) {
    if (box.text() == text) {
        return; // no change, so no Change handler, as with setText
    }
    if (text.isEmpty()) {
        box.clear(); // undoable, and a step of its own
        return;
    }
    // insert() validates; the program's own text is taken as it is.
    const QValidator* validator = box.validator();
    box.setValidator(nullptr);
    box.selectAll();
    box.insert(text); // one textChanged, and an undo step back to the old text
    box.setValidator(validator);
    EndUndoStep(box);
}

void RoutePastesThroughClipboard(QLineEdit& box, platform::Clipboard& clipboard,
                                 PasteTroubles troubles) {
    new PasteRouter(box, clipboard, std::move(troubles)); // the box owns it
}

void EnableLinkBox(QLineEdit& box, bool enabled) {
    box.setFont(FontOf(MinchoFace(), 9.75, enabled ? FontUse::UserText : FontUse::Caption));
    box.setEnabled(enabled);
}

QValidator::State InputLineValidator::validate(QString& input, int& position) const {
    if (text::HasLineBreak(input)) {
        // The caret stays after what it was after.
        const qsizetype before = text::BreaksToSpaces(input.left(std::max(position, 0))).size();
        input = text::OneLine(input);
        position = static_cast<int>(std::min(before, input.size()));
    }
    for (qsizetype i = 0; i < input.size(); ++i) {
        const QChar unit = input.at(i);
        if (unit.isHighSurrogate()) {
            if (i + 1 >= input.size() || !input.at(i + 1).isLowSurrogate()) {
                return Invalid;
            }
            ++i;
        } else if (unit.isLowSurrogate()) {
            return Invalid;
        }
    }
    return Acceptable;
}

} // namespace honomitsu::window
