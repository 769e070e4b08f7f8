#pragma once

namespace honomitsu::platform {

/// Installs Qt's own Japanese texts for the whole program, once, so that
/// what Qt itself writes speaks the window's language whatever the desktop's
/// locale is: the context menus of the input boxes ("コピー", not "Copy"),
/// the colour and save dialogs, the title prompt and the message boxes
/// ("キャンセル", not "Cancel"). Called at start-up, before the window is
/// made. Without the translation files (Debian's qt6-translations-l10n) Qt
/// keeps its English texts.
void InstallJapaneseTexts();

} // namespace honomitsu::platform
