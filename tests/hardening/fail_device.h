#pragma once

#include "platform_files/file_output.h"

#include <QBuffer>
#include <cerrno>
#include <optional>

namespace honomitsu::testing {

/// A device that takes failAfter bytes and then fails, the way a dying disk
/// does: the write that crosses the limit stops short, the next one fails
/// with a reason.
class FailDevice final : public QBuffer {
  public:
    explicit FailDevice(qint64 failAfter) : failAfter_(failAfter) {}

  protected:
    qint64 writeData(const char* data, qint64 length) override {
        const qint64 room = failAfter_ - pos();
        if (room <= 0) {
            setErrorString(QStringLiteral("入出力エラー (the device stopped answering)"));
            return -1;
        }
        return QBuffer::writeData(data, qMin(length, room));
    }

  private:
    qint64 failAfter_;
};

/// The program's file output, or in its place a failing device: while
/// failAfter holds a count, every save goes to a FailDevice of that size and
/// fails there, and no file is touched.
class FaultableFileOutput final : public platform::FileOutput {
  public:
    explicit FaultableFileOutput(platform::FileOutput& real) : real_(real) {}

    std::optional<qint64> failAfter;

    platform::SaveResult
    replaceFileStreaming(const QString& path,
                         const std::function<bool(platform::FileSink&)>& produce) override {
        if (!failAfter) {
            return real_.replaceFileStreaming(path, produce);
        }
        DeviceSink sink(*failAfter);
        if (!produce(sink)) {
            return platform::SaveResult::Failed(platform::SaveProblem::System, EIO);
        }
        return {};
    }

  private:
    // Pieces go to a FailDevice, as a file's would go to the disk.
    struct DeviceSink final : platform::FileSink {
        explicit DeviceSink(qint64 failAfter) : device(failAfter) {
            device.open(QIODevice::WriteOnly);
        }
        bool write(const char* data, qsizetype size) override {
            qint64 done = 0;
            while (done < size) {
                const qint64 written = device.write(data + done, size - done);
                if (written <= 0) {
                    return false;
                }
                done += written;
            }
            return true;
        }
        FailDevice device;
    };

    platform::FileOutput& real_;
};

} // namespace honomitsu::testing
