#pragma once

#include "platform_files/save_result.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace honomitsu::platform {

/// Where a streamed save writes its pieces, in order.
class FileSink {
  public:
    virtual ~FileSink() = default;
    /// False when the bytes could not be written; the save then fails.
    virtual bool write(const char* data, qsizetype size) = 0;

  protected:
    FileSink() = default;
    FileSink(const FileSink&) = default;
    FileSink& operator=(const FileSink&) = default;
};

/// Creates or replaces whole files.
class FileOutput {
  public:
    virtual ~FileOutput() = default;
    FileOutput(const FileOutput&) = delete;
    FileOutput& operator=(const FileOutput&) = delete;

    /// As replaceFile, with the content written piece by piece by produce;
    /// the file is replaced only when produce returns true and every piece
    /// went down. A produce that gives up (returns false after every piece
    /// it wrote went down) ends the save as SaveProblem::Abandoned.
    virtual SaveResult replaceFileStreaming(const QString& path,
                                            const std::function<bool(FileSink&)>& produce) = 0;

    /// Makes bytes the whole content of the file at path. On failure an
    /// earlier file at path is left as it was, and the result says why.
    SaveResult replaceFile(const QString& path, const QByteArray& bytes) {
        return replaceFileStreaming(
            path, [&bytes](FileSink& sink) { return sink.write(bytes.constData(), bytes.size()); });
    }

  protected:
    FileOutput() = default;
};

} // namespace honomitsu::platform
