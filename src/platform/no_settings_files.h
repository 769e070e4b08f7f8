#pragma once

namespace honomitsu::platform {

/// Keeps Qt's own dialogs from reading or writing settings files in the
/// user's home: the save dialog's history, last folder and column widths,
/// and the colour dialog's custom colours would otherwise go to
/// ~/.config/QtProject.conf, shared with every other Qt program, and come
/// back in the next run. The window keeps no settings between runs. The save
/// dialog still opens in the folder of the last save for the rest of the run:
/// Qt keeps its last folder in memory, and the dialog is handed the file
/// name it last gave. Call it before the first dialog is made.
void KeepNoSettingsFiles();

} // namespace honomitsu::platform
