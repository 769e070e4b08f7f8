#pragma once

#include <QString>

class QWidget;

namespace honomitsu::platform {

enum class MessageIcon { Error, Information };

/// Modal message boxes with an OK button, captioned ホノミツ.
class MessageBoxes {
  public:
    virtual ~MessageBoxes() = default;
    MessageBoxes(const MessageBoxes&) = delete;
    MessageBoxes& operator=(const MessageBoxes&) = delete;

    /// Shows text with the icon and returns when the user has closed the box.
    virtual void show(QWidget* owner, const QString& text, MessageIcon icon) = 0;

  protected:
    MessageBoxes() = default;
};

} // namespace honomitsu::platform
