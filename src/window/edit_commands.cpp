// The edit commands of the menu "編集(&E)": cut, cut with line break, copy,
// paste and delete, on the system clipboard.
//
// A clipboard that refuses (another program holding it, no display) stops
// the command at that step with a short message. Nothing after the refused
// step runs, so a cut whose markup never reached the clipboard leaves the
// user's input and output where they were.
#include "window/edit_commands.h"

#include "generator/generator_state.h"
#include "generator/link_limit.h"
#include "text/input_characters.h"
#include "text/line_breaks.h"
#include "text/utf16_text.h"
#include "window/input_text.h"

#include <QLineEdit>
#include <algorithm>

namespace honomitsu::window {

using namespace Qt::StringLiterals;

void EditCommands::reportClipboardFailure() {
    services_.messageBoxes.show(host_.dialogOwner(), u"クリップボードを使えませんでした。"_s,
                                platform::MessageIcon::Error);
}

void EditCommands::reportLinkTooLong() {
    services_.messageBoxes.show(
        host_.dialogOwner(),
        u"貼り付ける文字が長すぎます。URLは%1文字までです。"_s.arg(kMaxLinkUnits),
        platform::MessageIcon::Error);
}

void EditCommands::Cut_Click() {
    Text1_.setFocus(Qt::OtherFocusReason);
    platform::Clipboard& clipboard = services_.clipboard;
    if (!clipboard.clear() || !putOnClipboard(host_.text2())) {
        reportClipboardFailure();
        return;
    }
    emptyInputAndOutput();
}

void EditCommands::CutWithBreak_Click() {
    Text1_.setFocus(Qt::OtherFocusReason);
    platform::Clipboard& clipboard = services_.clipboard;
    const std::optional<QString> previous = clipboard.text();
    if (!previous) {
        // Writing without the earlier text would throw away what was gathered.
        reportClipboardFailure();
        return;
    }
    state_.ScratchText = previous->toStdU16String();
    // A line break as the format reads one: HTML's tag, or a line feed.
    const QString lineBreak = TraitsOf(state_.Output.format).html ? u"<br>"_s : u"\n"_s;
    const QString gathered = text::QStringOf(state_.ScratchText) + lineBreak + host_.text2();
    if (!clipboard.clear() || !putOnClipboard(gathered)) {
        reportClipboardFailure();
        return;
    }
    emptyInputAndOutput();
}

void EditCommands::Copy_Click() {
    moveCaretToEnd();
    platform::Clipboard& clipboard = services_.clipboard;
    if (!clipboard.clear() || !putOnClipboard(host_.text2())) {
        reportClipboardFailure();
    }
}

void EditCommands::Paste_Click() {
    const std::optional<QString> pasted = services_.clipboard.textForInput(
        text::UnitsToReadForOneLine(text::kInputLimitUnits), platform::PasteSource::Clipboard);
    if (!pasted) {
        reportClipboardFailure(); // the input stays; an empty clipboard would empty it
        return;
    }
    // One line, as the markup must be, and as Text1 shows it; the Change of
    // Text1 runs when the text differs.
    ReplaceKeepingUndo(Text1_, text::InputLineOf(*pasted));
    moveCaretToEnd();
    // Counted in characters as the user sees them, as the Change of Text1 counts.
    state_.TextLength = static_cast<int>(
        std::min<std::size_t>(text::CharactersOf(Text1_.text()).size(), kMaxPositions));
}

void EditCommands::Erase_Click() {
    Text1_.setFocus(Qt::OtherFocusReason);
    emptyInputAndOutput();
}

bool EditCommands::putOnClipboard(const QString& output) {
    // HTML beside the text only for the HTML formats: an editor that took
    // BBCode or MiniMessage as HTML would show it as plain words anyway, and
    // some would drop the "<#RRGGBB>" tags as unknown elements.
    platform::Clipboard& clipboard = services_.clipboard;
    return TraitsOf(state_.Output.format).html ? clipboard.setMarkup(output)
                                               : clipboard.setPlainText(output);
}

void EditCommands::emptyInputAndOutput() {
    host_.emptyText2();
    // The Change of Text1 runs when it held text; Ctrl+Z brings the text back.
    ReplaceKeepingUndo(Text1_, QString());
    state_.TextLength = 0;
    host_.refresh();
}

void EditCommands::moveCaretToEnd() {
    // The insertion point after the last character, nothing selected, focus unmoved.
    Text1_.setCursorPosition(static_cast<int>(Text1_.text().size()));
}

} // namespace honomitsu::window
