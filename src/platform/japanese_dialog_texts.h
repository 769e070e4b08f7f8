#pragma once

namespace honomitsu::platform {

/// Loads Qt's own Japanese texts, once, so that the standard dialogs (the
/// colour and save dialogs, the title prompt, the message boxes) speak the
/// window's language whatever the desktop's locale is: "キャンセル", not
/// "Cancel". Called just before the first dialog is shown, which keeps the
/// loading out of start-up. Without the translation files (Debian's
/// qt6-translations-l10n) the dialogs keep Qt's English texts.
void UseJapaneseDialogTexts();

} // namespace honomitsu::platform
