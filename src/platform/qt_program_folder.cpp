#include "platform/qt_program_folder.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace honomitsu::platform {

QString QtProgramFolder::path() const {
    QString folder = QCoreApplication::applicationDirPath();
    while (folder.size() > 1 && folder.endsWith(u'/')) {
        folder.chop(1);
    }
    return folder;
}

bool QtProgramFolder::isOrdinaryFile(const QString& path) const {
    const QFileInfo info(path);
    // A symbolic link counts by what it points at; folders, devices and
    // hidden files do not count.
    return info.exists() && info.isFile() && !info.isHidden();
}

} // namespace honomitsu::platform
