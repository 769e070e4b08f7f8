#pragma once

#include <QString>

namespace honomitsu::platform {

/// The caption of every message box and of the title prompt.
inline QString ApplicationTitle() {
    return QStringLiteral("ホノミツ");
}

} // namespace honomitsu::platform
