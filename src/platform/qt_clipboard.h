#pragma once

#include "platform/clipboard.h"

namespace honomitsu::platform {

/// The system clipboard through QGuiApplication::clipboard(). Another
/// program's text on X11 is read over a connection of its own, under one
/// deadline and a bound on its size, while the window goes on painting.
class QtClipboard final : public Clipboard {
  public:
    QtClipboard() = default;
    bool clear() override;
    bool setMarkup(const QString& markup) override;
    bool setPlainText(const QString& text) override;
    std::optional<QString> text() override;
    std::optional<QString> textForInput(int maxUnits, PasteSource source) override;
};

} // namespace honomitsu::platform
