#include "platform/no_settings_files.h"

#include <QSettings>

namespace honomitsu::platform {

using namespace Qt::StringLiterals;

void KeepNoSettingsFiles() {
    // Qt's dialogs keep their settings in the user scope's native files. A
    // folder under /dev/null can never exist, not even for root, so there is
    // no file to read and every write fails quietly, leaving nothing behind;
    // a real folder, even a temporary one, could outlive a killed run.
    const QString nowhere = u"/dev/null/honomitsu-keeps-no-settings"_s;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, nowhere);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, nowhere);
}

} // namespace honomitsu::platform
