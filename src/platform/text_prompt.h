#pragma once

#include <QString>

class QWidget;

namespace honomitsu::platform {

/// A one-line text prompt with OK and Cancel.
class TextPrompt {
  public:
    virtual ~TextPrompt() = default;
    TextPrompt(const TextPrompt&) = delete;
    TextPrompt& operator=(const TextPrompt&) = delete;

    /// Shows message under caption with an empty entry field; the typed text,
    /// or empty text on Cancel.
    virtual QString ask(QWidget* owner, const QString& caption, const QString& message) = 0;

  protected:
    TextPrompt() = default;
};

} // namespace honomitsu::platform
