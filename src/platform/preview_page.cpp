#include "platform/preview_page.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace honomitsu::platform {

namespace {

constexpr qint64 kPageLifetimeSeconds = 24 * 60 * 60;
constexpr qsizetype kKeptPages = 16; // the new page plus the pages of earlier previews

QString SystemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// The pages may show what the user typed, so the folder must be ours alone:
// a folder someone else made in a shared temp directory is refused.
QString EnsurePrivateFolder(const QString& folder) {
    const QByteArray native = QFile::encodeName(folder);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
        return QStringLiteral("%1: %2").arg(folder, SystemReason(errno));
    }
    struct stat info {};
    if (::lstat(native.constData(), &info) != 0) {
        return QStringLiteral("%1: %2").arg(folder, SystemReason(errno));
    }
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() || (info.st_mode & 077) != 0) {
        return QStringLiteral("%1: 自分専用のフォルダではありません").arg(folder);
    }
    return {};
}

// A browser opens the page it was handed within moments, so a page from a
// day ago has surely been read, and so has every page but the last few.
// Without the limit on the count, a session of many previews would leave one
// page behind for each preview.
void RemoveOldPages(const QString& folder) {
    const QDateTime oldest = QDateTime::currentDateTimeUtc().addSecs(-kPageLifetimeSeconds);
    const QFileInfoList pages = QDir(folder).entryInfoList(
        {QStringLiteral("preview-*.html")}, QDir::Files | QDir::Hidden, QDir::Time); // newest first
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i >= kKeptPages - 1 || pages[i].lastModified().toUTC() < oldest) {
            QFile::remove(pages[i].filePath()); // a page left behind is harmless, so no report
        }
    }
}

QByteArray PageBytes(const QString& markup) {
    return QByteArrayLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n") +
           QStringLiteral("<title>ホノミツ プレビュー</title>\n").toUtf8() +
           QByteArrayLiteral("</head>\n<body>\n") + markup.toUtf8() +
           QByteArrayLiteral("\n</body>\n</html>\n");
}

} // namespace

QString DefaultPreviewFolder() {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty()) {
        return runtime + QStringLiteral("/honomitsu-preview");
    }
    return QDir::tempPath() + QStringLiteral("/honomitsu-preview-%1").arg(::geteuid());
}

PreviewPage WritePreviewPage(const QString& folder, const QString& markup) {
    if (QString error = EnsurePrivateFolder(folder); !error.isEmpty()) {
        return {{}, error};
    }
    RemoveOldPages(folder);

    QTemporaryFile page(folder + QStringLiteral("/preview-XXXXXX.html"));
    page.setAutoRemove(false); // the browser reads it after we return
    if (!page.open()) {
        return {{}, page.errorString()};
    }
    // QTemporaryFile creates 0600 already; say so explicitly all the same.
    page.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray bytes = PageBytes(markup);
    if (page.write(bytes) != bytes.size() || !page.flush()) {
        const QString reason = page.errorString();
        page.remove();
        return {{}, reason};
    }
    const QString path = page.fileName();
    page.close();
    return {path, {}};
}

} // namespace honomitsu::platform
