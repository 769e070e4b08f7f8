#pragma once

#include "platform_files/file_output.h"

#include <QByteArray>
#include <QString>
#include <map>
#include <vector>

namespace honomitsu::testing {

/// Keeps "written" files in memory. A failure other than SaveResult::Done()
/// makes every write fail with it and leave the earlier content in place.
class FakeFileOutput final : public platform::FileOutput {
  public:
    std::map<QString, QByteArray> files;
    std::vector<QString> writes; // paths in call order
    platform::SaveResult failure;

    FakeFileOutput() = default;
    platform::SaveResult
    replaceFileStreaming(const QString& path,
                         const std::function<bool(platform::FileSink&)>& produce) override {
        writes.push_back(path);
        if (!failure.saved()) {
            return failure;
        }
        Collector content;
        if (!produce(content)) {
            return platform::SaveResult::Failed(platform::SaveProblem::Abandoned);
        }
        files[path] = content.bytes;
        return {};
    }

  private:
    struct Collector final : platform::FileSink {
        QByteArray bytes;
        bool write(const char* data, qsizetype size) override {
            bytes.append(data, size);
            return true;
        }
    };
};

} // namespace honomitsu::testing
