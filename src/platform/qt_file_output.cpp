#include "platform/qt_file_output.h"

#include <QSaveFile>

namespace honomitsu::platform {

QString QtFileOutput::replaceFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // Writing in place would leave a half file behind on failure.
    file.setDirectWriteFallback(false);
    // Unbuffered, so that every write() reports what reached the file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return file.errorString();
    }
    // A write that stops short (a full disk, a size limit) sets no error, and
    // commit() would then keep a truncated file; write the rest again until
    // the system says why it cannot.
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0) {
            const QString reason = file.error() != QFileDevice::NoError
                                       ? file.errorString()
                                       : QStringLiteral("書き込みが途中で止まりました");
            file.cancelWriting();
            return reason;
        }
        done += written;
    }
    if (!file.commit()) {
        return file.errorString();
    }
    return {};
}

} // namespace honomitsu::platform
