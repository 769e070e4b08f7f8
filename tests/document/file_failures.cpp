#include "file_failures.h"

#include <QFile>
#include <QProcess>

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
    active_ = RunChattr(QStringLiteral("+i"), path_);
}

Immutable::~Immutable() {
    if (active_) {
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
