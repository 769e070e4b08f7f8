#pragma once

#include <QString>

namespace honomitsu::platform {

/// The folder that holds the program file, and ordinary-file lookups.
class ProgramFolder {
  public:
    virtual ~ProgramFolder() = default;
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    /// The program's own folder, without a trailing separator.
    [[nodiscard]] virtual QString path() const = 0;
    /// True when path names a regular file that is not hidden.
    [[nodiscard]] virtual bool isOrdinaryFile(const QString& path) const = 0;

  protected:
    ProgramFolder() = default;
};

} // namespace honomitsu::platform
