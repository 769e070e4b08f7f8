#pragma once

#include <QString>
#include <QValidator>

class QLineEdit;

namespace honomitsu::window {

/// Gives box the text as one edit that a single undo (Ctrl+Z) takes back;
/// setText would clear the box's undo history. Like setText it does nothing
/// when the text is the same, and the box's validator, which judges the
/// user's typing, does not judge it.
void ReplaceKeepingUndo(QLineEdit& box, const QString& text);

/// Enables or disables the link box Text3. Disabled, it shows only its own
/// fixed texts, and its font then searches no fallback fonts, which spares
/// start-up the search; enabled, the user types into it, and the font may
/// draw any character from other fonts.
void EnableLinkBox(QLineEdit& box, bool enabled);

/// Refuses any edit that leaves half a surrogate pair behind, as QLineEdit's
/// length limit would when an emoji is typed into the last free unit.
class WholeCharacterValidator final : public QValidator {
  public:
    explicit WholeCharacterValidator(QObject* parent) : QValidator(parent) {}
    State validate(QString& input, int& position) const override;
};

} // namespace honomitsu::window
