#pragma once

#include <QString>

class QWidget;

namespace honomitsu {

/// What the document commands may see of the window: the input box Text1, the
/// output box Text2 and the widget that owns their dialogs. Form1 implements
/// it; tests fake it.
class DocumentHost {
  public:
    virtual ~DocumentHost() = default;
    DocumentHost(const DocumentHost&) = delete;
    DocumentHost& operator=(const DocumentHost&) = delete;

    /// Sets the selection start of Text1 to the length of its text: the
    /// insertion point after the last character, nothing selected, focus kept.
    virtual void moveText1CaretToEnd() = 0;
    /// The text of the output box Text2.
    [[nodiscard]] virtual QString text2() const = 0;
    /// The window the prompt, the dialogs and the message boxes belong to.
    [[nodiscard]] virtual QWidget* dialogOwner() const = 0;

  protected:
    DocumentHost() = default;
};

} // namespace honomitsu
