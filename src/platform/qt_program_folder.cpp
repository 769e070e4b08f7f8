#include "platform/qt_program_folder.h"

#include "platform_files/executable_folder.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

namespace honomitsu::platform {

QString QtProgramFolder::path() const {
    return QFile::decodeName(QByteArray::fromStdString(ExecutableFolder()));
}

bool QtProgramFolder::isOrdinaryFile(const QString& path) const {
    const QFileInfo info(path);
    // A symbolic link counts by what it points at; folders, devices and
    // hidden files do not count.
    return info.exists() && info.isFile() && !info.isHidden();
}

} // namespace honomitsu::platform
