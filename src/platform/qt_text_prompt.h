#pragma once

#include "platform/text_prompt.h"

namespace honomitsu::platform {

/// QInputDialog::getText with an empty entry field.
class QtTextPrompt final : public TextPrompt {
  public:
    QtTextPrompt() = default;
    QString ask(QWidget* owner, const QString& caption, const QString& message) override;
};

} // namespace honomitsu::platform
