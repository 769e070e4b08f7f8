/*
 * Takes write access away from a path for the lifetime of an object and gives it back at the end,
 * by file mode or, for root, by chattr, and reads and writes whole files for the tests.
 */
#include "file_failures.h"

#include <QFile>
#include <QProcess>
#include <sys/stat.h>
#include <unistd.h>

namespace honomitsu::testing {

namespace {
bool RunChattr(const QString& flag, const QString& path) {
    QProcess chattr;
    chattr.start(QStringLiteral("chattr"), {flag, path});
    return chattr.waitForFinished() && chattr.exitStatus() == QProcess::NormalExit &&
           chattr.exitCode() == 0;
}
} // namespace

Immutable::Immutable(QString path) : path_(std::move(path)) {
    if (::geteuid() == 0) {
        active_ = RunChattr(QStringLiteral("+i"), path_);
        return;
    }
    struct stat info {};
    const QByteArray native = QFile::encodeName(path_);
    // The mask 07555 clears the three write bits and keeps the rest, so 0644 becomes 0444 while
    // 0644 is kept for the destructor. A failed call leaves savedMode_ at -1, and nothing is
    // restored.
    if (::stat(native.constData(), &info) == 0 &&
        ::chmod(native.constData(), info.st_mode & 07555) == 0) {
        savedMode_ = static_cast<int>(info.st_mode & 07777);
        active_ = true;
    }
}

Immutable::~Immutable() {
    if (savedMode_ >= 0) {
        ::chmod(QFile::encodeName(path_).constData(), static_cast<mode_t>(savedMode_));
    } else if (active_) {
        RunChattr(QStringLiteral("-i"), path_);
    }
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(bytes);
    }
}

} // namespace honomitsu::testing
