#pragma once

#include "platform/program_folder.h"

namespace honomitsu::platform {

/// The folder of the running executable; lookups through QFileInfo.
class QtProgramFolder final : public ProgramFolder {
  public:
    QtProgramFolder() = default;
    [[nodiscard]] QString path() const override;
    [[nodiscard]] bool isOrdinaryFile(const QString& path) const override;
};

} // namespace honomitsu::platform
