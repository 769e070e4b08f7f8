#pragma once

#include "platform/clipboard.h"

#include <QString>
#include <QValidator>
#include <functional>

class QLineEdit;

namespace honomitsu::window {

/// Gives box the text as one edit that a single undo (Ctrl+Z) takes back;
/// setText would clear the box's undo history. The edit is an undo step of
/// its own: typing after it starts a new one. Like setText it does nothing
/// when the text is the same, and the box's validator, which judges the
/// user's typing, does not judge it.
void ReplaceKeepingUndo(QLineEdit& box, const QString& text);

/// What a box's own paste does when the clipboard cannot be read, and when
/// its text does not fit in the box.
struct PasteTroubles {
    /// Runs when the clipboard cannot be read; the box keeps its text.
    std::function<void()> unreadable;
    /// Empty: a text longer than the room left in the box is cut to it.
    /// Otherwise such a text is refused whole, the box keeps its text, and
    /// this runs: a cut address would lead elsewhere.
    std::function<void()> tooLong;
};

/// Makes the box's own pastes read through clipboard, as Ctrl+V does: the
/// marked text pasted with the middle button, Shift+Insert, and the paste of
/// the box's context menu, which is the box's usual menu built without asking
/// the clipboard. The read takes in no more of the clipboard than the box
/// holds, however much an owner sends, and the window paints while it waits.
/// The text goes in at the caret as one undo step, made one line
/// (text::OneLine: a line edit holds one).
void RoutePastesThroughClipboard(QLineEdit& box, platform::Clipboard& clipboard,
                                 PasteTroubles troubles);

/// Enables or disables the link box Text3. Disabled, it shows only its own
/// fixed texts, and its font then searches no fallback fonts, which spares
/// start-up the search; enabled, the user types into it, and the font may
/// draw any character from other fonts.
void EnableLinkBox(QLineEdit& box, bool enabled);

/// The input's check of the user's edits. It refuses any edit that leaves
/// half a surrogate pair behind, as QLineEdit's length limit would when an
/// emoji is typed into the last free unit; and it makes a text that a drop
/// or an input method brought in with line breaks one line (text::OneLine),
/// so that the box holds what it shows and what the markup is made from.
class InputLineValidator final : public QValidator {
  public:
    explicit InputLineValidator(QObject* parent) : QValidator(parent) {}
    State validate(QString& input, int& position) const override;
};

} // namespace honomitsu::window
