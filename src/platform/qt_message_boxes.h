#pragma once

#include "platform/message_boxes.h"

namespace honomitsu::platform {

/// QMessageBox captioned ホノミツ with one OK button.
class QtMessageBoxes final : public MessageBoxes {
  public:
    QtMessageBoxes() = default;
    void show(QWidget* owner, const QString& text, MessageIcon icon) override;
};

} // namespace honomitsu::platform
