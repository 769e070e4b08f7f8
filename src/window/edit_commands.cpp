// The edit commands of the menu "編集(&E)": cut, cut with line break, copy,
// paste and delete, on the system clipboard.
//
// A clipboard that refuses (another program holding it, no display) stops
// the command at that step with a short message. Nothing after the refused
// step runs, so a cut whose markup never reached the clipboard leaves the
// user's input and output where they were.
#include "window/form1.h"
#include "window/input_text.h"

#include <QLineEdit>
#include <algorithm>

namespace honomitsu::window {

using namespace Qt::StringLiterals;

void Form1::reportClipboardFailure() {
    platform_.messageBoxes.show(this, u"クリップボードを使えませんでした。"_s,
                                platform::MessageIcon::Error);
}

void Form1::Cut_Click() {
    ui_.Text1->setFocus(Qt::OtherFocusReason);
    platform::Clipboard& clipboard = platform_.clipboard;
    if (!clipboard.clear() || !clipboard.setText(ui_.Text2->text())) {
        reportClipboardFailure();
        return;
    }
    emptyInputAndOutput();
}

void Form1::CutWithBreak_Click() {
    ui_.Text1->setFocus(Qt::OtherFocusReason);
    platform::Clipboard& clipboard = platform_.clipboard;
    const std::optional<QString> previous = clipboard.text();
    if (!previous) {
        // Writing without the earlier text would throw away what was gathered.
        reportClipboardFailure();
        return;
    }
    state_->ScratchText = previous->toStdU16String();
    const QString gathered =
        QString::fromStdU16String(state_->ScratchText) + u"<br>"_s + ui_.Text2->text();
    if (!clipboard.clear() || !clipboard.setText(gathered)) {
        reportClipboardFailure();
        return;
    }
    emptyInputAndOutput();
}

void Form1::Copy_Click() {
    moveCaretToEnd();
    platform::Clipboard& clipboard = platform_.clipboard;
    if (!clipboard.clear() || !clipboard.setText(ui_.Text2->text())) {
        reportClipboardFailure();
    }
}

void Form1::Paste_Click() {
    const std::optional<QString> pasted = platform_.clipboard.text();
    if (!pasted) {
        reportClipboardFailure(); // the input stays; an empty clipboard would empty it
        return;
    }
    assignInput(*pasted); // the Change of Text1 runs when the text differs
    moveCaretToEnd();
    // Counted in characters as the user sees them, as the Change of Text1 counts.
    state_->TextLength = static_cast<int>(
        std::min<std::size_t>(CharactersOf(ui_.Text1->text()).size(), kMaxPositions));
}

void Form1::Erase_Click() {
    ui_.Text1->setFocus(Qt::OtherFocusReason);
    emptyInputAndOutput();
}

void Form1::emptyInputAndOutput() {
    ui_.Text2->setText(QString());
    // The Change of Text1 runs when it held text; Ctrl+Z brings the text back.
    ReplaceKeepingUndo(*ui_.Text1, QString());
    state_->TextLength = 0;
    runRefresh();
}

} // namespace honomitsu::window
