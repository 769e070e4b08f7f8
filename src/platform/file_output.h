#pragma once

#include <QByteArray>
#include <QString>

namespace honomitsu::platform {

/// Creates or replaces whole files.
class FileOutput {
  public:
    virtual ~FileOutput() = default;
    FileOutput(const FileOutput&) = delete;
    FileOutput& operator=(const FileOutput&) = delete;

    /// Makes bytes the whole content of the file at path. Returns an empty
    /// text on success, else the system's reason; on failure an earlier file
    /// at path is left as it was.
    virtual QString replaceFile(const QString& path, const QByteArray& bytes) = 0;

  protected:
    FileOutput() = default;
};

} // namespace honomitsu::platform
