#pragma once

#include "platform/file_output.h"

namespace honomitsu::platform {

/// Replaces files atomically with QSaveFile: the bytes go to a temporary file
/// beside the target, which is renamed over it only once every byte is
/// written. An existing file keeps its permissions.
class QtFileOutput final : public FileOutput {
public:
    QtFileOutput() = default;
    QString replaceFile(const QString& path, const QByteArray& bytes) override;
};

} // namespace honomitsu::platform
