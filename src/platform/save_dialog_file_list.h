#pragma once

#include <QString>
#include <QtGlobal>

class QFileDialog;

namespace honomitsu::platform {

/// A file's size as Japanese file managers write it: "46 バイト" below a
/// kilobyte, then the size in KB, MB, GB … (of 1,024) with one decimal,
/// "12.9 KB", never "1024.0 KB".
QString JapaneseFileSize(qint64 bytes);

/// The save dialog's file list as the window writes it: sizes by
/// JapaneseFileSize, and each column at least as wide as its header and as
/// its longest size or date. Qt sizes the columns for English ("128.88 GB",
/// "10/29/81 02:02PM"), and the Japanese headers and "バイト" did not fit
/// ("46…イト"). Call once Qt's own dialog has been asked for.
void ShowTheFileListInJapanese(QFileDialog& dialog);

} // namespace honomitsu::platform
