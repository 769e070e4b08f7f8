#pragma once

#include "platform/program_folder.h"

#include <QString>
#include <set>

namespace honomitsu::testing {

/// A program folder at folder with the ordinary files listed in files.
class FakeProgramFolder final : public platform::ProgramFolder {
  public:
    QString folder = QStringLiteral("/opt/honomitsu");
    std::set<QString> files;

    FakeProgramFolder() = default;
    [[nodiscard]] QString path() const override { return folder; }
    [[nodiscard]] bool isOrdinaryFile(const QString& path) const override {
        return files.count(path) != 0;
    }
};

} // namespace honomitsu::testing
