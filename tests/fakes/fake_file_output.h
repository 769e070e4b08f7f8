#pragma once

#include "platform/file_output.h"

#include <QByteArray>
#include <QString>
#include <map>
#include <vector>

namespace honomitsu::testing {

/// Keeps "written" files in memory. A non-empty failure text makes every
/// write fail with that reason and leave the earlier content in place.
class FakeFileOutput final : public platform::FileOutput {
  public:
    std::map<QString, QByteArray> files;
    std::vector<QString> writes; // paths in call order
    QString failure;

    FakeFileOutput() = default;
    QString replaceFile(const QString& path, const QByteArray& bytes) override {
        writes.push_back(path);
        if (!failure.isEmpty()) {
            return failure;
        }
        files[path] = bytes;
        return {};
    }
};

} // namespace honomitsu::testing
