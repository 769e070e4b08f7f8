#pragma once

#include "platform/clipboard.h"

namespace honomitsu::platform {

/// The system clipboard through QGuiApplication::clipboard(), plain text.
class QtClipboard final : public Clipboard {
  public:
    QtClipboard() = default;
    bool clear() override;
    bool setText(const QString& text) override;
    std::optional<QString> text() override;
};

} // namespace honomitsu::platform
